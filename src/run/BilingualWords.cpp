/*
 * Looks up interface words by their text in either language, and picks a word by index and
 * language.
 */
#include "run/BilingualWords.hpp"

#include <cstddef>

namespace tesmora::run {

int WordIndex(BilingualWords words, std::string_view text) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first match wins, so a text found in two entries gets the earlier index.
        if (text == words[i].English || text == words[i].Hungarian) return static_cast<int>(i);
    }
    return -1;
}

std::string_view WordOf(BilingualWords words, int index, bool english) {
    // Precondition: index lies within words; WordIndex's -1 must not be passed.
    const BilingualWord& word = words[static_cast<std::size_t>(index)];
    return english ? word.English : word.Hungarian;
}

}  // namespace tesmora::run
