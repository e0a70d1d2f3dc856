#pragma once
// The items of a list box: a slash-separated list put into it, and whether it holds a text.

#include <string>
#include <string_view>

namespace tesmora::ui {
class ListBox;
}

namespace tesmora::table {

bool ListBoxHasItem(const std::string& text, const ui::ListBox& list);
// The list holds the pieces of the text that end at a "/" (empty ones too), and a last piece
// without "/" when it is not empty.
void SplitSlashList(std::string_view text, ui::ListBox& list);

}  // namespace tesmora::table
