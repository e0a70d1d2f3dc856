/*
 * Fills a list box from a slash-separated text, and tests whether a text is one of its items by
 * exact comparison.
 */
#include "table/ListBoxTexts.hpp"

#include <algorithm>

#include "ui/Controls.hpp"

namespace tesmora::table {

bool ListBoxHasItem(const std::string& text, const ui::ListBox& list) {
    return std::find(list.Items.begin(), list.Items.end(), text) != list.Items.end();
}

void SplitSlashList(std::string_view text, ui::ListBox& list) {
    list.Clear();
    // "a//b" gives "a", "" and "b"; "a/" gives only "a".
    for (std::size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/')) {
        list.Add(std::string(text.substr(0, slash)));
        text.remove_prefix(slash + 1);
    }
    if (!text.empty()) list.Add(std::string(text));
}

}  // namespace tesmora::table
