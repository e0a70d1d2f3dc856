/*
 * Turns a table of names, gender codes and per-question choice lists into sociometric results.
 * SociometryReport::Run reads the rows into a SociometryInput. AnalyseSociometry builds a 0/1
 * choice matrix per question and, for two to four questions, their union, then derives person and
 * class indices from the last matrix. Run then writes, in order, the matrices, a *.soc sociogram
 * file beside the table's document, the person indices and the class indices into the open report.
 * Persons whose name ends in '?' stay in every matrix but are left out of N0, the divisor of all
 * percentages.
 */
#include "relations/Sociometry.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "io/FileIo.hpp"
#include "run/Program.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/Strings.hpp"

namespace tesmora::relations {

namespace {

constexpr std::size_t kCellLetters = 40;

std::string Trimmed(std::string_view text) {
    // Only blanks and NUL characters are trimmed; tabs and line breaks stay.
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Names and titles go into one line of the sociogram file.
std::string OneLine(std::string text) {
    // Replaces carriage returns, line feeds and tabs with blanks, so a name or title cannot split
    // its line of the sociogram file.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return text;
}

// Gives no value when the denominator is zero; the report prints such a value as ".".
std::optional<double> Ratio(double numerator, double denominator, double scale) {
    if (denominator == 0) return std::nullopt;
    return scale * numerator / denominator;
}

// 100 x (girls' mean - boys' mean) / (sum of the means); none without boys or girls.
std::optional<double> GirlDominance(double boysSum, int boys, double girlsSum, int girls) {
    // Example: a boys' sum of 10 over 5 boys and a girls' sum of 12 over 4 girls give means 2 and
    // 3, and 100 x 1 / 5 = 20. Positive values mean the girls' mean is higher. When both means are
    // zero there is no value.
    if (boys == 0 || girls == 0) return std::nullopt;
    const double b = boysSum / boys;
    const double g = girlsSum / girls;
    return Ratio(g - b, b + g, 100);
}

}  // namespace

std::string TidySociometryCell(std::string_view text, bool choiceColumn) {
    // Example: " 3, 5 " in a choice column becomes "3,5". Choice cells lose every blank, not just
    // the outer ones, and the result is capped at 40 characters.
    std::string tidy = Trimmed(text);
    for (const char mark : {'"', '\'', '"'})
        if (!tidy.empty() && tidy.front() == mark) tidy.erase(0, 1);
    if (choiceColumn) std::erase(tidy, ' ');
    return table::Utf8Prefix(tidy, kCellLetters);
}

// A trailing '?' marks a listed person who did not answer. Such a person can still be chosen but
// counts neither in N0 nor in the respondent sums.
bool Respondent(std::string_view name) { return !name.ends_with('?'); }

// Splits on any of , . ; / and keeps each piece that is a whole integer from 1 to persons; every
// other non-empty piece goes to bad. Example: "3,,5;" gives 3 and 5, "3a" and "0" land in bad, and
// a number repeated in the cell is returned twice.
std::vector<int> ParseChoices(std::string_view cell, int persons, std::vector<std::string>& bad) {
    std::vector<int> chosen;
    std::size_t start = 0;
    // The <= allows one more pass after the last separator so the final piece is read. An empty
    // cell gives a single empty piece and no choice.
    while (start <= cell.size()) {
        std::size_t end = cell.find_first_of(",.;/", start);
        if (end == std::string_view::npos) end = cell.size();
        const std::string_view piece = cell.substr(start, end - start);
        if (!piece.empty()) {
            int person = 0;
            const auto [last, error] = std::from_chars(piece.data(), piece.data() + piece.size(), person);
            if (error == std::errc() && last == piece.data() + piece.size() && person >= 1 && person <= persons)
                chosen.push_back(person);
            else
                bad.emplace_back(piece);
        }
        start = end + 1;
    }
    return chosen;
}

Sociometry AnalyseSociometry(const SociometryInput& input) {
    Sociometry s;
    // Gender and each Choices[q] are read at indices up to P - 1, and Titles at every question
    // index.
    const int p = static_cast<int>(input.Names.size());
    const auto P = static_cast<std::size_t>(p);
    s.P = p;
    s.N0 = static_cast<int>(std::count_if(input.Names.begin(), input.Names.end(),
                                          [](const std::string& n) { return Respondent(n); }));
    const std::size_t questions = input.Choices.size();
    for (std::size_t q = 0; q < questions; ++q) {
        ChoiceMatrix m(P, std::vector<std::uint8_t>(P, 0));
        for (std::size_t i = 0; i < P; ++i) {
            std::vector<std::string> bad;
            // Choices are 1-based person numbers; a repeated choice just sets the same cell again.
            for (const int j : ParseChoices(input.Choices[q][i], p, bad)) m[i][static_cast<std::size_t>(j - 1)] = 1;
            for (std::string& text : bad)
                s.Bad.push_back({static_cast<int>(i) + 1, static_cast<int>(q) + 1, std::move(text)});
        }
        s.Matrices.push_back(std::move(m));
        s.Titles.push_back(input.Titles[q]);
    }
    // Total counts, for each pair, how many questions had i choose j. It is filled only when the
    // combined matrix is built and stays zero otherwise, so ChosenByAllPercent is 0 then.
    s.Total.assign(P, std::vector<int>(P, 0));
    // Two to four questions get a combined matrix whose cell is 1 when any question chose. With
    // one question or more than four, the last question's matrix drives the indices.
    s.Combined = questions >= 2 && questions <= 4;
    if (s.Combined) {
        ChoiceMatrix combined(P, std::vector<std::uint8_t>(P, 0));
        for (std::size_t i = 0; i < P; ++i)
            for (std::size_t j = 0; j < P; ++j) {
                for (std::size_t q = 0; q < questions; ++q) s.Total[i][j] += s.Matrices[q][i][j];
                combined[i][j] = s.Total[i][j] > 0 ? 1 : 0;
            }
        s.Matrices.push_back(std::move(combined));
        s.Titles.emplace_back(kCombinedMatrixTitle);
    }
    // Reached only with no question at all; Persons then stays empty.
    if (s.Matrices.empty()) return s;
    const ChoiceMatrix& m = s.Matrices.back();
    const double n0 = s.N0;
    s.Persons.resize(P);
    for (std::size_t i = 0; i < P; ++i) {
        PersonIndices& person = s.Persons[i];
        int chosenByAll = 0;
        for (std::size_t j = 0; j < P; ++j) {
            // A mutual choice needs both m[i][j] and m[j][i]. Chosen is the row sum and ChosenBy
            // the column sum.
            person.Mutual += m[i][j] * m[j][i];
            person.Chosen += m[i][j];
            person.ChosenBy += m[j][i];
            chosenByAll += s.Total[j][i];
        }
        // Percentages divide by n0, the respondents only, although choices come from and go to all
        // P persons.
        person.ChosenByPercent = Ratio(person.ChosenBy, n0, 100);
        person.ChosenByAllPercent = Ratio(chosenByAll, n0, 100);
        // Example: 3 choices made and 4 received with N0 = 20 give 100 x (3 + 8) / 20 = 55.
        person.StatusPercent = Ratio(person.Chosen + 2.0 * person.ChosenBy, n0, 100);
    }
    // Sums over the respondents.
    int a = 0;
    double k = 0, v = 0, e = 0;
    int boys = 0, girls = 0;
    double boysMutual = 0, girlsMutual = 0, boysChosen = 0, girlsChosen = 0;
    for (std::size_t i = 0; i < P; ++i) {
        // Only respondents enter a, k, v, e and the gender counts. k counts a mutual pair of two
        // respondents from both ends.
        if (!Respondent(input.Names[i])) continue;
        const PersonIndices& person = s.Persons[i];
        if (person.Mutual > 0) ++a;
        k += person.Mutual;
        v += person.Chosen;
        e += person.StatusPercent.value_or(0);
        // Gender codes other than 1 and 2 count toward neither boys nor girls.
        if (input.Gender[i] == 1) {
            ++boys;
            boysMutual += person.Mutual;
            boysChosen += person.Chosen;
        } else if (input.Gender[i] == 2) {
            ++girls;
            girlsMutual += person.Mutual;
            girlsChosen += person.Chosen;
        }
    }
    // Sums over all persons.
    double total = 0, crossChoices = 0, crossMutual = 0, boysStatus = 0, girlsStatus = 0;
    for (std::size_t i = 0; i < P; ++i) {
        // Status sums run over all persons of a gender, but GirlDominance divides them by the
        // respondent counts of boys and girls.
        if (input.Gender[i] == 1) boysStatus += s.Persons[i].StatusPercent.value_or(0);
        if (input.Gender[i] == 2) girlsStatus += s.Persons[i].StatusPercent.value_or(0);
        for (std::size_t j = 0; j < P; ++j) {
            total += m[i][j];
            // The product is 2 only for a 1-2 or 2-1 pair: 1 x 1 = 1, 2 x 2 = 4 and an unknown
            // code gives 0. So only cross-gender choices are summed.
            if (input.Gender[i] * input.Gender[j] == 2) {
                crossChoices += m[i][j];
                crossMutual += m[i][j] * m[j][i];
            }
        }
    }
    const std::optional<double> density = Ratio(k / 2, n0, 1);
    // Twelve values in the order of the report's heads. VK% and VK2% give 0 rather than no value
    // when nothing was chosen. Example: with N0 = 10 and k = 12, density is 0.6 and cohesion 12 /
    // 90.
    s.Class = {Ratio(a, n0, 1),
               density,
               Ratio(k, n0 * (n0 - 1), 1),
               v > 0 ? 100 * k / v : 0.0,
               v > 0 ? Ratio(k, v - k / 2, 50) : 0.0,
               Ratio(e, n0, 1),
               Ratio(boys, boys + girls, 100),
               GirlDominance(boysMutual, boys, girlsMutual, girls),
               GirlDominance(boysChosen, boys, girlsChosen, girls),
               GirlDominance(boysStatus, boys, girlsStatus, girls),
               // Each mutual boy-girl pair was met from both ends; n0 * density counts pairs once.
               Ratio(crossMutual / 2, n0 * density.value_or(0), 100),
               Ratio(crossChoices, total, 100)};
    return s;
}

std::vector<std::string> SociogramLines(const std::string& baseName, const SociometryInput& input,
                                        const Sociometry& result) {
    // The file opens with the base name and the person count. Each person line carries a tag
    // chosen by whether the person answered and whether their code is 1, so code 2 and unknown
    // codes share tags.
    std::vector<std::string> lines{OneLine(baseName), "<VSZek>=" + std::to_string(result.P) + ";"};
    for (std::size_t i = 0; i < input.Names.size(); ++i) {
        const bool boy = input.Gender[i] == 1;
        const std::string tag = Respondent(input.Names[i]) ? (boy ? "f#01" : "n#00") : (boy ? "f#02" : "n#02");
        lines.push_back(OneLine(input.Names[i]) + "/" + tag);
    }
    for (const char* line : {"<csoportok>=3;", "lányok/255;", "fiúk/16711680;", "kimaradt/0;", "<instrukcio>",
                             "Ide írja az instrukciót!", "<kerdesek>"})
        lines.emplace_back(line);
    // Each matrix follows as a title line and then one digit row per person. For example, "0101"
    // means the person chose the second and fourth persons. The combined matrix, when present,
    // comes last.
    for (std::size_t q = 0; q < result.Matrices.size(); ++q) {
        lines.push_back("/Rokonszenv" + OneLine(result.Titles[q]));
        for (const auto& row : result.Matrices[q]) {
            std::string digits;
            for (const std::uint8_t c : row) digits += static_cast<char>('0' + c);
            lines.push_back(std::move(digits));
        }
    }
    lines.emplace_back("<szociogram>=0;");
    lines.emplace_back("<vege>");
    return lines;
}

namespace {

class SociometryReport {
public:
    explicit SociometryReport(run::Program& program) : program_(program), out_(program.Frame.OutText) {}
    bool Run();

private:
    std::string Text(const char* english, const char* hungarian) const { return program_.Text(english, hungarian); }
    std::string Fixed(const std::optional<double>& x, int decimals) const {
        return x ? stats::FixedText(*x, decimals, program_.Frame.DecimalSep) : ".";
    }
    std::string Cell(int col, int row) const { return program_.Data.Cases.Cell(col, row); }
    void WriteMatrices(const Sociometry& s);
    void WriteSociogramFile(const SociometryInput& input, const Sociometry& s);
    void WritePersons(const SociometryInput& input, const Sociometry& s);
    void WriteClass(const Sociometry& s);

    run::Program& program_;
    run::ReportWriter& out_;
};

bool SociometryReport::Run() {
    const table::TableState& table = program_.Table;
    // Columns past kMaxSociometryColumns are ignored. Column 1 holds names, column 2 gender codes
    // and each later column one question.
    const int columns = std::min(table.NI, kMaxSociometryColumns);
    SociometryInput input;
    for (int row = 1; row <= table.Mx; ++row) {
        const std::string name = TidySociometryCell(Cell(1, row), false);
        // Reading stops at the first empty name, so persons must stand in consecutive rows from
        // the first. Each row read is echoed to the report.
        if (name.empty()) break;
        out_.Write(name);
        for (int col = 2; col <= columns; ++col) out_.Cell(TidySociometryCell(Cell(col, row), true));
        out_.EndLine();
        input.Names.push_back(name);
        const std::string gender = columns >= 2 ? TidySociometryCell(Cell(2, row), true) : "";
        // Only exactly "1" or "2" count; any other gender entry becomes 0.
        input.Gender.push_back(gender == "1" ? 1 : gender == "2" ? 2 : 0);
    }
    if (static_cast<int>(input.Names.size()) < table.Mx) out_.Line();
    const int p = static_cast<int>(input.Names.size());
    out_.Line("Ncsop = " + std::to_string(p));
    // Oversized tables end here with false, after the echo and person count, and no message is
    // written.
    if (table.Mx > kMaxSociometryCases || table.NI > kMaxSociometryVariables) return false;
    // Too many persons, or no question column, gives a message and true, and no analysis follows.
    if (p > kMaxSociometryPersons || columns < 3) {
        out_.Line(p > kMaxSociometryPersons
                      ? Text("The sociometric analysis takes at most 50 persons.",
                             "A szociometriai elemzés legfeljebb 50 személyt dolgoz fel.")
                      : Text("The sociometric analysis needs a name, a gender and at least one question column.",
                             "A szociometriai elemzéshez egy név-, egy nem- és legalább egy kérdésoszlop kell."));
        return true;
    }
    for (int col = 3; col <= columns; ++col) {
        input.Titles.push_back(program_.Data.Dictionary.Cell(table::VarLongName, col));
        std::vector<std::string> cells;
        // Choice cells are taken only from the p named rows.
        for (int row = 1; row <= p; ++row) cells.push_back(TidySociometryCell(Cell(col, row), true));
        input.Choices.push_back(std::move(cells));
    }
    const Sociometry s = AnalyseSociometry(input);
    for (const BadChoice& bad : s.Bad)
        out_.Line(Text("Person ", "A(z) ") + std::to_string(bad.Person) + Text(", question ", ". személy, ") +
                  std::to_string(bad.Question) + Text(": the choice \"", ". kérdés: a(z) \"") + bad.Text +
                  Text("\" names no person of the list and is ignored.",
                       "\" választás nem a lista egy személye, figyelmen kívül hagytuk."));
    WriteMatrices(s);
    WriteSociogramFile(input, s);
    WritePersons(input, s);
    WriteClass(s);
    return true;
}

void SociometryReport::WriteMatrices(const Sociometry& s) {
    out_.Line(Text("Number of persons who filled in the questionnaire: N0 = ",
                   "A szociometriai kérdőívet kitöltő személyek száma: N0 = ") +
              std::to_string(s.N0));
    out_.Line();
    out_.Line(Text("Choices of the persons per question and together",
                   "Személyenkénti választások táblázata kérdésenként és összesítve"));
    const std::string question = Text("Question", "Kérdés");
    const std::string number = Text("No", "Vsz");
    const std::size_t count = s.Matrices.size();
    for (std::size_t q = 0; q < count; ++q) {
        // The last matrix is headed as the range 1 to count - 1, the form that names the combined
        // matrix.
        out_.Write(q + 1 == count ? question + "1-" + std::to_string(count - 1) : question + std::to_string(q + 1));
        for (int j = 1; j <= s.P; ++j) out_.Cell(number + std::to_string(j));
        out_.EndLine();
        for (int i = 0; i < s.P; ++i) {
            out_.Write(number + std::to_string(i + 1));
            for (const std::uint8_t c : s.Matrices[q][static_cast<std::size_t>(i)]) out_.Cell(std::to_string(c));
            out_.EndLine();
        }
        out_.Line();
    }
}

void SociometryReport::WriteSociogramFile(const SociometryInput& input, const Sociometry& s) {
    // The sociogram file takes the table document's path with the extension .soc. Its stem becomes
    // the file's first line.
    const std::filesystem::path& document = program_.Table.DocumentPath;
    io::WriteResult written;
    std::filesystem::path path;
    if (!document.empty()) {
        path = document;
        path.replace_extension(".soc");
        written = io::WriteTextFile(path, SociogramLines(path.stem().string(), input, s));
    } else {
        // With no document there is no path, so a failure with its own cause is built and reported
        // through the same message as a failed write.
        written.Failure.Cause = io::OwnCause("the table has no file yet.", "a táblának még nincs fájlja.");
    }
    if (written) {
        out_.Line(Text("The *.soc file for the sociogram has been created.",
                       "A szociogramhoz szükséges *.soc fájlt sikeresen létrehoztuk."));
        out_.Line(Text("The file's name: ", "A fájl neve: ") + path.string());
    } else {
        out_.Line(Text("The *.soc file for the sociogram could not be written: ",
                       "A szociogramhoz szükséges *.soc fájlt nem sikerült kiírni: ") +
                  written.Error(program_.Frame.UiEnglish));
    }
    out_.Line();
}

void SociometryReport::WritePersons(const SociometryInput& input, const Sociometry& s) {
    out_.Line(Text("Sociometric indices per person:", "Személyenként kiszámított szociometriai mutatók:"));
    for (const auto& [english, hungarian] :
         {std::pair{"1. KKszám: Number of mutual choices", "1. KKszám: Kölcsönös kapcsolatok száma"},
          {"2. Válszám: Number of different persons chosen by the person",
           "2. Válszám: A személy által választott különböző személyek száma"},
          {"3. Őtvál: How many others choose the person", "3. Őtvál: Hányan választják a személyt mások"},
          {"4. Őtvál% = 100*Őtvál/N0: How many % of the others choose the person",
           "4. Őtvál% = 100*Őtvál/N0: Hány %-ban választják a személyt mások"},
          {"5. Őtvál2%: How often others choose the person (%)",
           "5. Őtvál2%: Milyen gyakran választják a személyt mások (%)"},
          {"6. ES%: Individual status% = 100*(Válszám + Őtvál*2)/N0",
           "6. ES%: Egyéni státus% = 100*(Válszám + Őtvál*2)/N0"}})
        out_.Line(Text(english, hungarian));
    out_.Line();
    out_.Write(Text("Name", "Név"));
    // Only the gender head is translated; the index heads stand as they are in both languages.
    for (const char* head : {"Nem", "KKszám", "Válszám", "Őtvál", "Őtvál%", "Őtvál2%", "ES%"})
        out_.Cell(std::string_view(head) == "Nem" ? Text("Gender", "Nem") : std::string(head));
    out_.EndLine();
    for (std::size_t i = 0; i < input.Names.size(); ++i) {
        const PersonIndices& person = s.Persons[i];
        out_.Write(input.Names[i]);
        out_.Cell(std::to_string(input.Gender[i]));
        out_.Cell(std::to_string(person.Mutual));
        out_.Cell(std::to_string(person.Chosen));
        out_.Cell(std::to_string(person.ChosenBy));
        out_.Cell(Fixed(person.ChosenByPercent, 1));
        out_.Cell(Fixed(person.ChosenByAllPercent, 1));
        // Percentages without a value, as when N0 is 0, print as ".".
        out_.Cell(Fixed(person.StatusPercent, 1));
        out_.EndLine();
    }
    out_.Line();
    out_.Write("Ncsop, N0:");
    out_.Cell(std::to_string(s.P));
    out_.Cell(std::to_string(s.N0));
    out_.EndLine();
}

void SociometryReport::WriteClass(const Sociometry& s) {
    out_.Line(Text("Sociometric indices of the class:", "Az osztályközösséget jellemző szociometriai mutatók:"));
    for (const auto& [english, hungarian] : {
             std::pair{"1. KKI=Mutuality index: What % of the class has a mutual choice.",
                       "1. KKI=Kölcsönösségi index: Az osztály hány %-ának van kölcsönös kapcsolata."},
             {"2. SűrMut=Density: Number of mutual choices/N0", "2. SűrMut=Sűrűségi mutató: Kölcsönös kapcsolatok száma/N0"},
             {"3. KohInd=Cohesion index: Number of mutual choices/(N0*(N0-1)/2)",
              "3. KohInd=Kohéziós index: Kölcsönös kapcsolatok száma/(N0*(N0-1)/2)"},
             {"4. VK%=Share of returned choices: What % of all declared choices is mutual.",
              "4. VK%=Viszonzott kapcsolatok aránya: A deklarált minden kapcsolat hány %-a kölcsönös."},
             {"5. VK2%=Share of returned choices (VK) when VK counts once.",
              "5. VK2%=Viszonzott kapcsolatok (VK) aránya, ha VK csak egyszer számít."},
             {"6. ES%átlag: Mean individual status% in the group.", "6. ES%átlag: Egyéni státus% átlaga a csoportban."},
             {"7. Fiú%: Share of boys in the group.", "7. Fiú%: Fiúk aránya a csoportban."},
             {"8. KKLdom: Girls' dominance in mutual choices.", "8. KKLdom: Lány dominancia a kölcsönös választásokban."},
             {"9. VálLdom: Girls' dominance in all choices.", "9. VálLdom: Lány dominancia az összes választásban."},
             {"10. ESLdom: Girls' dominance in individual status=100*(ESl-ESf)/(ESl+ESf)",
              "10. ESLdom: Lány dominancia az egyéni státusban=100*(ESl-ESf)/(ESl+ESf)"},
             {"11. FLKK%: % of mutual choices between boys and girls in the group.",
              "11. FLKK%: Ellentétes nemű kölcsönös választás %-a a csoportban."},
             {"12. FLVál%: % of choices between boys and girls in the group.",
              "12. FLVál%: Ellentétes nemű választások %-a a csoportban."}})
        out_.Line(Text(english, hungarian));
    // Writes a row of index numbers, then the heads, then the values to two decimals, so each
    // value stands under its number.
    for (int i = 1; i <= 12; ++i) {
        if (i == 1)
            out_.Write("1.");
        else
            out_.Cell(std::to_string(i) + ".");
    }
    out_.EndLine();
    out_.Write("KKI");
    for (const char* head : {"SűrMut", "KohInd", "VK%", "VK2%", "ES%átlag", "Fiú%", "KKLdom", "VálLdom", "ES%Ldom",
                             "FLKK%", "FLVál%"})
        out_.Cell(head);
    out_.EndLine();
    out_.Write(Fixed(s.Class.front(), 2));
    for (std::size_t i = 1; i < s.Class.size(); ++i) out_.Cell(Fixed(s.Class[i], 2));
    out_.EndLine();
}

}  // namespace

// Returns Run's result, which is false only for a table beyond the size limits.
bool SociometricAnalysis(run::Program& program) { return SociometryReport(program).Run(); }

}  // namespace tesmora::relations
