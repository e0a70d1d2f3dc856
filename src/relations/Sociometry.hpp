#pragma once
// Sociometric evaluation of a class questionnaire held in the table: one row per person with
// the name (a name ending in "?" marks a person who did not answer), the gender code and, per
// question, the numbers of the persons chosen. Choice matrices, per-person and class indices,
// and the sociogram file beside the data file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

inline constexpr int kMaxSociometryPersons = 50;
inline constexpr int kMaxSociometryColumns = 12;
inline constexpr int kMaxSociometryCases = 100;
inline constexpr int kMaxSociometryVariables = 50;
inline constexpr const char* kCombinedMatrixTitle = "Minden kérdés együtt";

// A cell as the analysis reads it: blanks and NULs trimmed, a leading quotation mark, apostrophe
// and quotation mark dropped; from the second column on without any blanks; at most 40 characters.
std::string TidySociometryCell(std::string_view text, bool choiceColumn);

// A choice that names no person: its chooser, question (1-based) and text.
struct BadChoice {
    int Person = 0;
    int Question = 0;
    std::string Text;
};

// The person numbers of a choice list ("3; 5/7." gives 3, 5, 7); pieces that are no integer in
// 1..persons go to `bad`.
std::vector<int> ParseChoices(std::string_view cell, int persons, std::vector<std::string>& bad);

struct SociometryInput {
    std::vector<std::string> Names;  // P persons
    std::vector<int> Gender;         // 0, 1 boy, 2 girl
    std::vector<std::string> Titles;  // one per question
    // Per question, per person, the tidied choice cell.
    std::vector<std::vector<std::string>> Choices;
};

using ChoiceMatrix = std::vector<std::vector<std::uint8_t>>;  // [chooser][chosen]

struct PersonIndices {
    int Mutual = 0;   // KKszám
    int Chosen = 0;   // Válszám: choices made
    int ChosenBy = 0;  // Őtvál
    std::optional<double> ChosenByPercent;     // Őtvál%
    std::optional<double> ChosenByAllPercent;  // Őtvál2%
    std::optional<double> StatusPercent;       // ES%
};

struct Sociometry {
    int P = 0;
    int N0 = 0;  // respondents
    std::vector<ChoiceMatrix> Matrices;  // the questions, then the combined one when there is one
    std::vector<std::string> Titles;
    bool Combined = false;
    std::vector<std::vector<int>> Total;  // questions in which i chose j; zero without a combined matrix
    std::vector<BadChoice> Bad;
    std::vector<PersonIndices> Persons;
    std::vector<std::optional<double>> Class;  // the twelve class indices; none where undefined
};

bool Respondent(std::string_view name);

Sociometry AnalyseSociometry(const SociometryInput& input);

// The lines of the sociogram file (written in the program's file encoding).
std::vector<std::string> SociogramLines(const std::string& baseName, const SociometryInput& input,
                                        const Sociometry& result);

// Runs the analysis into the open report; false when the table is too large for it, so that the
// ordinary item analysis runs instead.
bool SociometricAnalysis(run::Program& program);

}  // namespace tesmora::relations
