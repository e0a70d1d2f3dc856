#pragma once
// The web questionnaire of the current table: which variable gets which field, the HTML form
// and the PHP script that appends every submitted form to the collection's data files.
//
// The script is written with everything that decides where and what it writes fixed inside
// it: the data folder, the collection and backlog names, and per column the field it reads,
// the longest value it keeps and the codes a drop-down list accepts. The posted fields supply
// cell values only. Texts taken from the table are escaped for HTML, and every text baked into
// the script is a PHP single-quoted literal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::ui {
class CellTable;
}

namespace tesmora::datamgmt {

// A collection or backlog name: 1 to 64 characters, each a letter A-Z or a-z, a digit, "_" or "-".
bool IsCollectionName(std::string_view name);
// The data folder as the script reaches it: a relative path whose parts are ".." or names as
// above, separated by "/"; it is given back with a final "/". Nothing for any other text.
std::optional<std::string> DataFolderPath(std::string_view folder);
// The data folder offered for a collection: "../<name>_data/".
std::string DefaultDataFolder(std::string_view collection);
// A web address ends with "/" (an empty one stays empty).
std::string WithFinalSlash(std::string_view address);

// The longest text-area answer the script keeps, in bytes.
inline constexpr int TextAreaCellLength = 4000;
// The longest sender name (the form's field) and e-mail address the log keeps.
inline constexpr int SenderNameLength = 40;
inline constexpr int SenderMailLength = 254;

enum class CollectFieldKind { Select, Heading, Text, TextArea };

struct CollectField {
    int Row = 0;  // the variable's row: the field is "d_<Row>", the cell its column
    CollectFieldKind Kind = CollectFieldKind::Heading;
    std::string Question;
    std::vector<std::string> Options;  // the "code=label" entries of a drop-down list
    int Width = 0;                     // size and maximum length of a text field
};

struct CollectPlan {
    std::string Flags;  // "x" and one flag per variable row: "1" with a field or heading
    std::vector<CollectField> Fields;
};

// The fields of the ticked variables (ticked[i - 1] for row i of the definition grid).
CollectPlan PlanCollectForm(const ui::CellTable& vars, const std::vector<bool>& ticked);

struct CollectNames {
    std::string Collection;
    std::string Backlog;
    std::string NotifyAddress;
    std::string DataFolder = "../";  // as DataFolderPath gives it
};

// The lines of the HTML form; its action is the script's address.
std::vector<std::string> CollectHtmlFormLines(const CollectPlan& plan, std::string_view actionUrl,
                                              const CollectNames& names, bool english);
// The lines of the PHP script.
std::vector<std::string> CollectPhpScriptLines(const CollectPlan& plan, const CollectNames& names, bool english);
// A PHP single-quoted literal holding the text.
std::string PhpLiteral(std::string_view text);

// The agent text: the value part of every "<name>=<e-mail>;" entry of the list, each followed by
// ","; entries without "=" (plain long names) are no agents.
std::string AgentMailText(const std::vector<std::string>& agents);

}  // namespace tesmora::datamgmt
