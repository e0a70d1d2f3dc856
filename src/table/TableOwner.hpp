#pragma once
// What the table's routines need of the program that owns the table: the table itself, the
// interface language, the locale's decimal separator and a way to tell the user.

#include <string>
#include <string_view>

#include "table/DataTable.hpp"
#include "table/TableState.hpp"
#include "ui/Host.hpp"

namespace tesmora::table {

class TableOwner {
public:
    virtual ~TableOwner() = default;

    // The cases and variable definitions; constructed before anything that views them.
    DataTable Data;
    TableState Table;

    virtual ui::Host& Host() = 0;
    virtual bool UiEnglish() const = 0;
    virtual char DecimalSep() const = 0;
    // The text of the interface language, and a message box in it.
    virtual std::string Text(std::string_view english, std::string_view hungarian) const = 0;
    virtual void Message(std::string_view english, std::string_view hungarian,
                         ui::MessageKind kind = ui::MessageKind::Information) = 0;
};

}  // namespace tesmora::table
