/*
 * Turns a matrix of scores, with one row per case of a group and one column per component, into
 * new table variables. Each column becomes its own variable, named from a bilingual stem plus the
 * column's number.
 */
#include "rbridge/factor/ComponentScores.hpp"

#include "run/Program.hpp"
#include "run/RunFrame.hpp"
#include "stats/RandomDraws.hpp"
#include "table/ShortNames.hpp"

namespace tesmora::rbridge::factor {

void SaveComponentScores(run::Program& program, const FactorGroup& g, const Matrix& scores, const ScoreNames& names,
                         int typeMaximum) {
    // The number of columns is taken from the first row, so an empty matrix adds no variable.
    const std::size_t k = scores.empty() ? 0 : scores.front().size();
    for (std::size_t c = 0; c < k; ++c) {
        std::vector<std::string> values(static_cast<std::size_t>(program.Table.Mx));
        for (std::size_t n = 0; n < scores.size(); ++n) {
            // `g.Rows` holds one-based table rows, in the same order as the matrix's rows. Cases
            // outside the group keep an empty text.
            values[static_cast<std::size_t>(g.Rows[n] - 1)] =
                stats::RandomValueText(scores[n][c], program.Frame.DecimalSep);
        }
        const std::string number = std::to_string(c + 1);
        std::string shortName = program.Text(names.ShortStem.English, names.ShortStem.Hungarian) + number;
        // When `FirstSuffix` is set, a short name already in the table gets "_1" first.
        // `UniqueShortName` still settles any clash that remains.
        if (names.FirstSuffix && table::ShortNameExists(program, shortName)) shortName += "_1";
        table::ResultVariable variable{table::UniqueShortName(program, shortName),
                                       program.Text(names.LongStem.English, names.LongStem.Hungarian) + number, 0,
                                       typeMaximum};
        // The first variable that cannot be added stops the loop. Columns saved before it stay in
        // the table.
        if (!run::AddRunResultVariable(program, std::move(variable), values)) return;
    }
}

}  // namespace tesmora::rbridge::factor
