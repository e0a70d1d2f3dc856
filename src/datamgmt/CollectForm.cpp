/*
 * Turns the variable grid into an online data collection. PlanCollectForm walks the variable rows
 * and keeps the ticked ones as fields, along with a flags string that has one character per row.
 * CollectHtmlFormLines and CollectPhpScriptLines then both read that same plan: the HTML page
 * posts each answer under "d_<row>", and the PHP script reads those names back, checks and trims
 * each value and appends it as one tab-separated case line. The path helpers check the folder and
 * collection names that the script is given.
 */
#include "datamgmt/CollectForm.hpp"

#include <algorithm>

#include "datamgmt/WholeNumber.hpp"
#include "io/TextCodec.hpp"
#include "run/ReportWriter.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::datamgmt {
namespace {

// Only ASCII letters, digits, "_" and "-" pass. Every byte of a multi-byte UTF-8 character falls
// outside these ranges whether char is signed or not, so such a character is refused.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The label entries as the variable panel lists them: the pieces that end at a "/", and a last
// piece without one when it is not empty.
std::vector<std::string> LabelEntries(std::string_view labels) {
    // Empty pieces between slashes are kept, but an empty last piece is not: "a//b/" gives "a",
    // "", "b", and an empty text gives no entries.
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (std::size_t slash = labels.find('/'); slash != std::string_view::npos; slash = labels.find('/', start)) {
        entries.emplace_back(labels.substr(start, slash - start));
        start = slash + 1;
    }
    if (start < labels.size()) entries.emplace_back(labels.substr(start));
    return entries;
}

// The width of a text field: the characters of the variable's maximum ("8" when it is "0"); a
// string variable with a length uses its length. Width 0 asks for a text area.
int FieldWidth(std::string_view typeString) {
    // A numeric maximum of "100" gives width 3. A string type with a missing or negative length is
    // clamped to 0, and so are all other types, so they get a text area.
    const std::string key = table::GetKeyPart(typeString);
    const std::string value = table::GetValuePart(typeString);
    if (key == "string") return std::max(ReadWholeNumber(value).value_or(0), 0);
    if (key != "num") return 0;
    const std::string maximum = table::SplitTypeLimits(value).Max;
    return maximum == "0" ? 8 : static_cast<int>(maximum.size());
}

// Used only inside double-quoted attribute values, so the escaped text cannot end the attribute
// early.
std::string Attribute(std::string_view text) { return run::HtmlEscape(text); }

// What the script does with a posted value before it compares it with the codes: the text
// before the first "=", as the drop-down entries post "code=label".
std::string CodeOf(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

}  // namespace

// Between 1 and 64 characters, each a name character. Dots, blanks and slashes are therefore never
// part of a name.
bool IsCollectionName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!IsNameCharacter(c)) return false;
    return true;
}

std::optional<std::string> DataFolderPath(std::string_view folder) {
    // Only one trailing slash is dropped. Each slash-separated part must be ".." or a collection
    // name, so a leading slash, a doubled slash or "." yields nothing. Example: "../proj_data"
    // gives "../proj_data/", and "a/" gives "a/".
    if (folder.ends_with('/')) folder.remove_suffix(1);
    if (folder.empty()) return std::nullopt;
    std::size_t start = 0;
    while (start <= folder.size()) {
        std::size_t end = folder.find('/', start);
        if (end == std::string_view::npos) end = folder.size();
        const std::string_view part = folder.substr(start, end - start);
        if (part != ".." && !IsCollectionName(part)) return std::nullopt;
        start = end + 1;
    }
    return std::string(folder) + "/";
}

// "survey" gives "../survey_data/", which DataFolderPath accepts whenever the collection is a
// valid name.
std::string DefaultDataFolder(std::string_view collection) { return "../" + std::string(collection) + "_data/"; }

std::string WithFinalSlash(std::string_view address) {
    // An empty address stays empty rather than becoming "/".
    std::string result(address);
    if (!result.empty() && !result.ends_with('/')) result += '/';
    return result;
}

CollectPlan PlanCollectForm(const ui::CellTable& vars, const std::vector<bool>& ticked) {
    // The leading "x" makes character i of Flags stand for variable row i. The script's COLUMNS is
    // therefore Flags.size() - 1, the number of variable rows.
    CollectPlan plan;
    plan.Flags = "x";
    for (int row = 1; row < vars.RowCount(); ++row) {
        const std::string shortName = vars.Cell(table::VarShortName, row);
        const std::string longName = vars.Cell(table::VarLongName, row);
        // A row whose short name begins with "sep_" is a heading: its "|" characters become blanks
        // and it gets no number.
        const bool heading = shortName.starts_with("sep_");
        std::string question = longName;
        if (heading)
            std::replace(question.begin(), question.end(), '|', ' ');
        else
            question = std::to_string(row) + ". " + longName;
        // ticked[0] belongs to row 1, and rows beyond the vector count as unticked. Every row
        // still adds one flag character, so positions stay aligned.
        const bool chosen = static_cast<std::size_t>(row - 1) < ticked.size() && ticked[static_cast<std::size_t>(row - 1)];
        // Only a heading can be empty here, since every other question carries its "N. " prefix.
        if (!chosen || question.empty()) {
            plan.Flags += '0';
            continue;
        }
        plan.Flags += '1';
        CollectField field{.Row = row, .Question = std::move(question)};
        // The codes group is checked before the heading test, so a "sep_" row with codes still
        // becomes a drop-down list.
        if (table::GroupTypeOf(vars.Cell(table::VarGroupKind, row)) == table::GroupKind::Codes) {
            field.Kind = CollectFieldKind::Select;
            field.Options = LabelEntries(vars.Cell(table::VarLabels, row));
        } else if (heading) {
            field.Kind = CollectFieldKind::Heading;
        } else {
            field.Width = FieldWidth(vars.Cell(table::VarType, row));
            field.Kind = field.Width == 0 ? CollectFieldKind::TextArea : CollectFieldKind::Text;
        }
        plan.Fields.push_back(std::move(field));
    }
    return plan;
}

std::vector<std::string> CollectHtmlFormLines(const CollectPlan& plan, std::string_view actionUrl,
                                              const CollectNames& names, bool english) {
    std::vector<std::string> lines = {
        "<HTML><HEAD><!-- Created with Tesmora -->",
        // The page is written in Windows-1250 like the data files, so the answers arrive in it.
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">",
        "<TITLE></TITLE>",
        "</HEAD><BODY>",
        // A server may name another charset for the page; the form posts in Windows-1250 all the same.
        "<FORM enctype=\"multipart/form-data\" accept-charset=\"windows-1250\" ACTION=\"" + Attribute(actionUrl) +
            "\" METHOD=\"POST\">",
        "Megadhatja nevét (nem kötelező, a vizsgálat anonim): <INPUT TYPE=\"text\" NAME=\"felado_neve\" SIZE=\"40\" "
        "MAXLENGTH=\"40\"><P>",
        "Email címét (ez sem kötelező): <INPUT TYPE=\"text\" NAME=\"felado_mail\" SIZE=\"40\"><P>",
        "<P>"};
    for (const CollectField& field : plan.Fields) {
        // The script reads each answer under this same name, taking the row as the case line's
        // column.
        const std::string name = "d_" + std::to_string(field.Row);
        lines.push_back("<P>" + run::HtmlEscape(field.Question));
        switch (field.Kind) {
            case CollectFieldKind::Select:
                lines.push_back("<SELECT NAME=\"" + name + "\">");
                // The first option is preselected, so a list always posts something. Options have
                // no VALUE, so the browser posts the option text "code=label", which the script
                // cuts at "=".
                for (std::size_t i = 0; i < field.Options.size(); ++i)
                    lines.push_back((i == 0 ? "<OPTION SELECTED>" : "<OPTION>") + run::HtmlEscape(field.Options[i]));
                lines.push_back("</SELECT>");
                break;
            // A heading shows only its question text and posts nothing.
            case CollectFieldKind::Heading: break;
            case CollectFieldKind::TextArea:
                lines.push_back("<BR><TEXTAREA NAME=\"" + name + "\" COLS=50 ROWS=4></TEXTAREA>");
                break;
            case CollectFieldKind::Text: {
                const std::string width = std::to_string(field.Width);
                lines.push_back("<INPUT TYPE=\"text\" NAME=\"" + name + "\" SIZE=\"" + width + "\" MAXLENGTH=\"" + width +
                                "\">");
                break;
            }
        }
    }
    // The flags travel with the form; SIZE is simply their length.
    lines.push_back("<P><INPUT TYPE=\"hidden\" NAME=\"szuro\" SIZE=\"" + std::to_string(plan.Flags.size()) +
                    "\" VALUE=\"" + plan.Flags + "\">");
    // Only the values are escaped; the field names are fixed texts.
    const auto hidden = [&](std::string_view field, std::string_view value) {
        lines.push_back("<P><INPUT TYPE=\"hidden\" NAME=\"" + std::string(field) + "\" VALUE=\"" + Attribute(value) +
                        "\">");
    };
    hidden("ertesitendo", names.NotifyAddress);
    hidden("proj", names.Collection);
    hidden("tart", names.Backlog);
    lines.push_back(std::string("<P><INPUT TYPE=\"submit\" VALUE=\"") + (english ? "Send" : "Elküldöm") + "\">");
    lines.push_back("</FORM><P></BODY></HTML>");
    return lines;
}

namespace {

// A PHP double-quoted literal of the bytes, each as a hex escape.
std::string PhpByteLiteral(std::string_view bytes) {
    // Every byte, ASCII or not, becomes a "\xHH" escape: byte 0x8A gives "\x8A". The literal is
    // thus pure ASCII whatever the page encoding.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string literal = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        literal += "\\x";
        literal += kHex[byte >> 4];
        literal += kHex[byte & 0xF];
    }
    return literal + "\"";
}

// The script's table from each character of Windows-1250 beyond ASCII, in UTF-8, to its byte.
std::string Utf8ToCp1250Table() {
    // One entry for each byte from 0x80 to 0xFF that has a character, keyed by that character's
    // UTF-8 bytes. The script's from_utf8 looks characters up here and writes "?" for any that are
    // missing.
    std::string table = "const UTF8_TO_CP1250 = [";
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string cp1250(1, static_cast<char>(byte));
        const std::string utf8 = io::Cp1250ToUtf8(cp1250);
        // Bytes that Windows-1250 leaves undefined have no character.
        if (utf8 == "\uFFFD") continue;
        table += PhpByteLiteral(utf8) + " => " + PhpByteLiteral(cp1250) + ", ";
    }
    return table + "];";
}

}  // namespace

std::string PhpLiteral(std::string_view text) {
    // Only backslash and quote are escaped, the only two escapes a PHP single-quoted string knows,
    // so the text reads back unchanged: it's becomes 'it\'s'.
    std::string literal = "'";
    for (char c : text) {
        if (c == '\\' || c == '\'') literal += '\\';
        literal += c;
    }
    return literal + "'";
}

std::vector<std::string> CollectPhpScriptLines(const CollectPlan& plan, const CollectNames& names, bool english) {
    const std::string success = english ? "Data processing is successful.<br>Thank you for your cooperation!"
                                        : "Az adatfeldolgozás sikerült.<br>Köszönjük az együttműködést!";
    // The two lines of a failure answer are joined by CR LF in the script.
    const std::string lineBreak = " . \"\\r\\n\" . ";
    const std::string englishFailure = PhpLiteral("Data processing fail!") + lineBreak +
                                       PhpLiteral(" Click the \"prew\" button and try again to send!");
    const std::string hungarianFailure = PhpLiteral("Az űrlap feldolgozása nem sikerült!") + lineBreak +
                                         PhpLiteral(" Kattintson a \"vissza\" gombra, majd próbálja újra!");
    const std::string failure = english ? englishFailure : hungarianFailure;
    // The header is sent first so that the script's answer is read as Windows-1250. COLUMNS is 0
    // only for an empty Flags, which PlanCollectForm never produces.
    std::vector<std::string> lines = {
        "<?php",
        english ? "// Appends every submitted form as one case line to the collection's data files."
                : "// A beküldött űrlapokat egy-egy esetsorként hozzáfűzi a gyűjtés adatfájljaihoz.",
        english ? "// The files and the columns are fixed here; the posted fields give cell values only."
                : "// A fájlok és az oszlopok itt rögzítettek; a beküldött mezők csak cellaértékeket adnak.",
        "header('Content-Type: text/html; charset=windows-1250');",
        "const DATA_FOLDER = " + PhpLiteral(names.DataFolder) + ";",
        "const COLLECTION = " + PhpLiteral(names.Collection) + ";",
        "const BACKLOG = " + PhpLiteral(names.Backlog) + ";",
        "const COLUMNS = " + std::to_string(plan.Flags.empty() ? 0 : plan.Flags.size() - 1) + ";",
        english ? "// column => [longest value in bytes, the codes a drop-down list accepts or null]"
                : "// oszlop => [leghosszabb érték bájtban, a legördülő lista elfogadott kódjai vagy null]",
        "const FIELDS = ["};
    // Headings get no entry, and their columns stay blank. A text field's length is its width and
    // a text area's is TextAreaCellLength. A list's length is its longest code in bytes, so
    // options "1=yes" and "12=no" give [2, ['1', '12', ]], which is valid PHP with the trailing
    // comma.
    for (const CollectField& field : plan.Fields) {
        if (field.Kind == CollectFieldKind::Heading) continue;
        std::string codes = "null";
        int length = field.Kind == CollectFieldKind::Text ? field.Width : TextAreaCellLength;
        if (field.Kind == CollectFieldKind::Select) {
            codes = "[";
            length = 0;
            for (const std::string& option : field.Options) {
                const std::string code = CodeOf(option);
                codes += PhpLiteral(code) + ", ";
                length = std::max(length, static_cast<int>(code.size()));
            }
            codes += "]";
        }
        lines.push_back("    " + std::to_string(field.Row) + " => [" + std::to_string(length) + ", " + codes + "],");
    }
    // The script runs in this order. Anything but POST ends with 405. A non-empty body that
    // arrived without fields answers in both languages. Cells 1..COLUMNS start blank and the
    // fields fill theirs. A posted value is cut at "=", cleaned, cut to its length, and emptied
    // when a list does not know it. Nothing is written unless the counter file opens and locks.
    // The counter and log advance only when the whole line reached the data file, while the
    // backlog file gets the line either way.
    const std::vector<std::string> body = {
        "];",
        "const SUCCESS = " + PhpLiteral(success) + ";",
        "const FAILURE = " + failure + ";",
        "const FAILURE_BOTH_LANGUAGES = " + englishFailure + lineBreak + hungarianFailure + ";",
        english ? "// A form posted in UTF-8 (its page served as UTF-8) is stored in Windows-1250, as the data"
                : "// Az UTF-8 kódolással beküldött űrlap (UTF-8-ként kiszolgált oldalról) Windows-1250 kódolással",
        english ? "// files are written; a character that Windows-1250 lacks becomes \"?\"."
                : "// kerül az adatfájlokba; a Windows-1250-ben nem szereplő karakterből \"?\" lesz.",
        Utf8ToCp1250Table(),
        "",
        "function post_is_utf8(): bool {",
        "    foreach ($_POST as $value)",
        "        if (is_string($value) && preg_match('//u', $value) !== 1) return false;",
        "    return true;",
        "}",
        "",
        "function from_utf8(string $value): string {",
        "    return preg_replace_callback('/[^\\x00-\\x7F]/u', fn(array $c): string => UTF8_TO_CP1250[$c[0]] ?? '?', $value);",
        "}",
        "",
        "function posted(string $name): string {",
        "    $value = $_POST[$name] ?? '';",
        "    if (!is_string($value)) return '';",
        "    return POST_IS_UTF8 ? from_utf8($value) : $value;",
        "}",
        "",
        "// Line breaks become \". \", other control characters blanks; the text is cut to its length.",
        "function cell_text(string $value, int $length): string {",
        "    $value = preg_replace('/\\r\\n|\\r|\\n/', '. ', $value);",
        "    $value = preg_replace('/[\\x00-\\x1F\\x7F]/', ' ', $value);",
        "    return substr($value, 0, $length);",
        "}",
        "",
        "function answer_value(int $column, int $length, ?array $codes): string {",
        "    $value = posted('d_' . $column);",
        "    $equals = strpos($value, '=');",
        "    if ($equals !== false) $value = substr($value, 0, $equals);",
        "    $value = cell_text($value, $length);",
        "    if ($codes !== null && !in_array($value, $codes, true)) return '';",
        "    return $value;",
        "}",
        "",
        "if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {",
        "    http_response_code(405);",
        "    exit;",
        "}",
        english ? "// A body larger than the server takes arrives without fields: nothing is stored."
                : "// A kiszolgáló által elfogadottnál nagyobb törzs mezők nélkül érkezik: semmit sem tárolunk.",
        "if ((int) ($_SERVER['CONTENT_LENGTH'] ?? 0) > 0 && count($_POST) === 0) {",
        "    echo FAILURE_BOTH_LANGUAGES;",
        "    exit;",
        "}",
        "define('POST_IS_UTF8', post_is_utf8());",
        "$cells = COLUMNS > 0 ? array_fill(1, COLUMNS, '') : [];",
        "foreach (FIELDS as $column => [$length, $codes]) $cells[$column] = answer_value($column, $length, $codes);",
        "$line = implode(\"\\t\", $cells) . \"\\r\\n\";",
        "$name = htmlspecialchars(cell_text(posted('felado_neve'), " + std::to_string(SenderNameLength) +
            "), ENT_QUOTES, 'ISO-8859-1');",
        "$mail = htmlspecialchars(cell_text(posted('felado_mail'), " + std::to_string(SenderMailLength) +
            "), ENT_QUOTES, 'ISO-8859-1');",
        "",
        "$folder = __DIR__ . '/' . DATA_FOLDER;",
        "$done = false;",
        "// One writer at a time: the counter file is locked while the data files, the counter and",
        "// the log change.",
        "$counter = @fopen($folder . COLLECTION . '.szam', 'c+');",
        "if ($counter !== false && flock($counter, LOCK_EX)) {",
        "    if (@file_put_contents($folder . COLLECTION . '.kvd', $line, FILE_APPEND) === strlen($line)) {",
        "        $count = (int) trim((string) stream_get_contents($counter)) + 1;",
        "        ftruncate($counter, 0);",
        "        rewind($counter);",
        "        fwrite($counter, $count . \"\\r\\n\");",
        "        fflush($counter);",
        "        @file_put_contents($folder . COLLECTION . '_log.html', $name . ' -> ' . $mail . ' -> ' . $count . "
        "\".<br>\\r\\n\", FILE_APPEND);",
        "        $done = true;",
        "    }",
        "    @file_put_contents($folder . BACKLOG . '.kvd', $line, FILE_APPEND);",
        "    flock($counter, LOCK_UN);",
        "}",
        "if ($counter !== false) fclose($counter);",
        "echo $done ? SUCCESS : FAILURE;"};
    // The fixed script body follows the FIELDS entries, which close with its "];".
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

std::string AgentMailText(const std::vector<std::string>& agents) {
    // Only entries containing "=" contribute, each as its value part followed by a comma:
    // "name=value" gives "value,". The trailing comma is kept, and no agents give an empty text.
    std::string text;
    for (const std::string& agent : agents)
        if (agent.find('=') != std::string::npos) text += table::GetValuePart(agent) + ",";
    return text;
}

}  // namespace tesmora::datamgmt
