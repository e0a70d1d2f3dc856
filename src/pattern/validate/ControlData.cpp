/*
 * Makes the control data sets of the validation module and reads the loading file they may need.
 * SaveControlColumns must run once per group before any DrawControlData, because permutation
 * controls shuffle the saved columns in place and copy them back into the working values. The
 * other types ignore the columns and draw fresh values, put back on each variable's raw scale when
 * the data are not standardized. ReadFactorLoadingFile returns the V by V loadings that correlated
 * controls of more than two variables combine with independent normal draws.
 */
#include "pattern/validate/ControlData.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>

#include "io/FileLookup.hpp"
#include "pattern/common/Positions.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::pattern {

namespace {

// The longest short name of a variable.
constexpr std::size_t kShortNameLength = 8;

// Shuffles the column by sorting case positions on a fresh uniform key each. Afterwards column
// holds the shuffled values and Shuffled the old buffer, so the two vectors trade storage on each
// call instead of allocating. Example: keys 0.7, 0.2, 0.5 give Order 1, 2, 0, and x0, x1, x2
// becomes x1, x2, x0.
void PermuteColumn(ControlSource& source, std::vector<double>& column, stats::UniformSource& uniform) {
    const std::size_t n = column.size();
    source.Keys.resize(n);
    source.Order.resize(n);
    source.Shuffled.resize(n);
    for (double& key : source.Keys) key = uniform.Next();
    std::iota(source.Order.begin(), source.Order.end(), 0);
    std::sort(source.Order.begin(), source.Order.end(),
              [&](int a, int b) { return source.Keys[At(a)] < source.Keys[At(b)]; });
    for (std::size_t p = 0; p < n; ++p) source.Shuffled[p] = column[At(source.Order[p])];
    column.swap(source.Shuffled);
}

// A variable's value of a standard normal draw z on its scale.
double OnScale(const ControlSource& source, int v, double z) {
    // Without standardization a draw is mapped to the variable's raw mean and SD: z = 1.5 with
    // mean 10 and SD 2 gives 13.
    return source.Standardized ? z : z * source.SD[At(v)] + source.Mean[At(v)];
}

// The numbers of a loading line: separated by blanks, TABs or semicolons, with a decimal point
// or comma; nothing when fewer than count are numbers.
std::optional<std::vector<double>> LoadingLine(const std::string& line, int count) {
    std::vector<double> numbers;
    std::string field;
    const auto take = [&]() {
        if (field.empty()) return true;
        const std::optional<double> x = table::ReadCellNumber(field, ',');
        field.clear();
        if (!x) return false;
        numbers.push_back(*x);
        return true;
    };
    // A separator ends a field and empty fields are skipped, so runs of blanks or a blank after a
    // semicolon do no harm. Once count numbers are read, the rest of the line is ignored.
    for (const char c : line) {
        if (static_cast<int>(numbers.size()) == count) break;
        if (c == ' ' || c == '\t' || c == ';' || c == '\r') {
            if (!take()) return std::nullopt;
        } else {
            field += c;
        }
    }
    // The last field has no separator after it, so it is taken here. Any field that is not a
    // number makes the whole line fail.
    if (static_cast<int>(numbers.size()) < count && !take()) return std::nullopt;
    if (static_cast<int>(numbers.size()) < count) return std::nullopt;
    numbers.resize(At(count));
    return numbers;
}

}  // namespace

// Values are case by case, so variable v of case p sits at p times V plus v. Variables must be
// set, and above 0, before the call.
void SaveControlColumns(ControlSource& source, std::span<const double> values) {
    const int V = source.Variables;
    const std::size_t n = values.size() / At(V);
    source.Columns.assign(At(V), std::vector<double>(n));
    for (std::size_t p = 0; p < n; ++p) {
        for (int v = 0; v < V; ++v) source.Columns[At(v)][p] = values[p * At(V) + At(v)];
    }
}

void DrawControlData(ControlType type, ControlSource& source, stats::UniformSource& uniform,
                     std::span<double> values) {
    const int V = source.Variables;
    const std::size_t n = values.size() / At(V);
    const auto value = [&](std::size_t p, int v) -> double& { return values[p * At(V) + At(v)]; };
    switch (type) {
    // Each permutation reorders the column left by the previous one, which is still a permutation
    // of the saved values.
    case ControlType::Permutation:
        for (int v = 0; v < V; ++v) {
            std::vector<double>& column = source.Columns[At(v)];
            PermuteColumn(source, column, uniform);
            for (std::size_t p = 0; p < n; ++p) value(p, v) = column[p];
        }
        return;
    case ControlType::Uniform:
        for (int v = 0; v < V; ++v) {
            // Subtracting 0.5 and dividing by the uniform SD gives values with mean 0 and SD 1,
            // spanning about -1.73 to 1.73.
            for (std::size_t p = 0; p < n; ++p) value(p, v) = OnScale(source, v, (uniform.Next() - 0.5) / UniformSD);
        }
        return;
    case ControlType::Normal:
        for (int v = 0; v < V; ++v) {
            for (std::size_t p = 0; p < n; ++p) value(p, v) = OnScale(source, v, stats::RandomNormal(uniform, 1, 0));
        }
        return;
    case ControlType::CorrelatedNormal:
        // Two variables get a bivariate normal pair with the observed correlation, so no loadings
        // are needed for them.
        if (V == 2) {
            for (std::size_t p = 0; p < n; ++p) {
                const stats::Pair pair =
                    stats::RandomBivariateNormal(uniform, source.Correlation, 1, 0, 1, 0);
                value(p, 0) = OnScale(source, 0, pair.X);
                value(p, 1) = OnScale(source, 1, pair.Y);
            }
            return;
        }
        // Keys is reused here as the V independent normal draws of one case. Each variable is its
        // row of loadings times that vector, so the variables' covariance is the loading matrix
        // times its transpose.
        source.Keys.resize(At(V));
        for (std::size_t p = 0; p < n; ++p) {
            for (int c = 0; c < V; ++c) source.Keys[At(c)] = stats::RandomNormal(uniform, 1, 0);
            for (int i = 0; i < V; ++i) {
                double x = 0;
                for (int c = 0; c < V; ++c) x += source.Loadings[At(i) * At(V) + At(c)] * source.Keys[At(c)];
                value(p, i) = OnScale(source, i, x);
            }
        }
        return;
    }
}

LoadingFile ReadFactorLoadingFile(const std::filesystem::path& folder, std::span<const std::string> names) {
    LoadingFile file;
    const int V = static_cast<int>(names.size());
    const std::optional<std::filesystem::path> found = io::FindFileIgnoringCase(folder, LoadingFileName);
    file.Path = folder / LoadingFileName;
    if (!found) return file;
    file.Path = *found;
    std::ifstream in(*found, std::ios::binary);
    if (!in) return file;
    std::string line;
    std::getline(in, line);
    // The count is read with a decimal point. A first line that is not a number gives 0, and so
    // CountDiffers.
    file.Count = static_cast<int>(table::ReadCellNumber(table::TrimBlanksNuls(line), '.').value_or(0));
    if (file.Count != V) {
        file.State = LoadingFile::Status::CountDiffers;
        return file;
    }
    // Each of the next V lines is a name. It is trimmed and its trailing carriage return removed,
    // and both names are cut to 8 characters before a case-blind compare. A mismatch only clears
    // NamesMatch, and reading goes on.
    for (int i = 0; i < V; ++i) {
        line.clear();
        std::getline(in, line);
        std::string name = table::TrimBlanksNuls(line);
        if (!name.empty() && name.back() == '\r') name = table::TrimBlanksNuls(name.substr(0, name.size() - 1));
        if (name.size() > kShortNameLength) name.resize(kShortNameLength);
        std::string own = names[At(i)];
        if (own.size() > kShortNameLength) own.resize(kShortNameLength);
        if (table::LowerCaseAscii(name) != table::LowerCaseAscii(own)) file.NamesMatch = false;
    }
    // From here a missing or bad loading line leaves the state Unreadable, so Read is set only
    // after all V lines gave V numbers each.
    file.State = LoadingFile::Status::Unreadable;
    std::vector<double> loadings;
    for (int i = 0; i < V; ++i) {
        if (!std::getline(in, line)) return file;
        const std::optional<std::vector<double>> numbers = LoadingLine(line, V);
        if (!numbers) return file;
        loadings.insert(loadings.end(), numbers->begin(), numbers->end());
    }
    file.Loadings = std::move(loadings);
    file.State = LoadingFile::Status::Read;
    return file;
}

}  // namespace tesmora::pattern
