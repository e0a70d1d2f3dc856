#pragma once
// Text by the Hungarian rules: case folding with the accented letters, and the article before
// a name.

#include <string>
#include <string_view>

namespace tesmora::table {

// Case folding of A-Z and of the Hungarian accented letters Á É Í Ó Ő Ö Ú Ű Ü; every other
// character stays as it is.
std::string LowerCaseHu(std::string_view text);
std::string UpperCaseHu(std::string_view text);

// "a"/"A" with the Hungarian article's "z" before a vowel sound, and a blank: `letter` is 'a'
// or 'A'. HunArticleName puts the name after it.
std::string HunArticle(std::string_view name, char letter);
std::string HunArticleName(std::string_view name, char letter);

// The characters from the 1-based position `start` on lower-cased as LowerCaseHu does.
std::string LowerCaseFrom(std::string_view text, int start);

}  // namespace tesmora::table
