#pragma once
// The pattern analyses count cases, variables and clusters with int; their tables are indexed
// with std::size_t.

#include <cstddef>

namespace tesmora::pattern {

// The table position of an int count or index, which is never negative there.
inline std::size_t At(int index) { return static_cast<std::size_t>(index); }

}  // namespace tesmora::pattern
