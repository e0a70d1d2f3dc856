#pragma once
// Words of the interface in both languages, such as the scale types and the switches' words.

#include <span>
#include <string_view>

namespace tesmora::run {

// A word of the interface in both languages, such as a scale type.
struct BilingualWord {
    std::string_view English;
    std::string_view Hungarian;
};
using BilingualWords = std::span<const BilingualWord>;
// The place of a text among the words in either language; -1 when it is none of them.
int WordIndex(BilingualWords words, std::string_view text);
// Word `index` in the language.
std::string_view WordOf(BilingualWords words, int index, bool english);

}  // namespace tesmora::run
