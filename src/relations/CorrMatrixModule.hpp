#pragma once
// The correlation-matrix analysis: Pearson, Spearman or Kendall coefficients of one list of
// variables (every pair), of two lists (every X with every Y) or of paired lists, per conditional
// group, with significance marks, optional p-value rows and the list of the largest or smallest
// coefficients with their 95% confidence limits.

#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

class RelationshipDialog;

inline constexpr int CorrMatrixCode = 32;
// The most variables a matrix takes and the most cases of a group a rank matrix takes.
inline constexpr int kMaxCorrVariables = 100;
inline constexpr int kMaxRankCases = 16000;

enum class CorrKind { Pearson = 0, Spearman = 1, Kendall = 2 };
// Triangle of one list; rectangle of the Y list's rows by the X list's columns; the i-th pair.
enum class CorrLayout { Triangle = 1, Rectangle = 2, Pairs = 3 };

struct CorrMatrixOptions {
    CorrKind Kind = CorrKind::Pearson;
    std::vector<int> Rows;     // the matrix's row variables (the pairs' X variables)
    std::vector<int> Columns;  // its column variables (empty for the triangle; the pairs' Y)
    std::vector<int> Covariates;  // partialled out, in table order
    bool PairRequested = false;
    bool PairingImpossible = false;  // pairs requested with lists of different lengths
    int ListedVariables = 0;         // nX + nY as selected
    CorrLayout Layout = CorrLayout::Triangle;
    bool PValues = false;
    bool BasicStatistics = false;
    bool CompareGroups = false;
    bool StandardScores = false;  // the developer's conversion of the work folder's files
    bool SortedListOn = false;
    int SortedListLength = 0;
    bool SortedDescending = true;
    bool SortedBySign = false;
};

CorrMatrixOptions ReadCorrMatrixOptions(run::Program& program, const RelationshipDialog& dialog);

// One entry of the list of extremes: the coefficient and its row and column (1-based; the
// triangle's smaller index first).
struct ListedCoefficient {
    double Value = 0.0;
    int Row = 0;
    int Column = 0;
};
// The bounded insertion of the list of extremes: at most `length` entries ordered by the key
// (the coefficient or its absolute value), ties in the order they came.
void InsertIntoList(std::vector<ListedCoefficient>& list, const ListedCoefficient& entry, int length, bool descending,
                    bool bySign);

// Bartlett's test of the independence of p variables from their p x p correlation matrix
// (row-major) and n cases: the determinant by column elimination, chi-square
// -|n - 1 - (2p + 5)/6| ln(det) on p(p - 1)/2 df while the determinant is positive.
struct BartlettResult {
    bool Singular = false;  // a zero pivot without a column to exchange
    double Determinant = 0.0;
    int Df = 0;
    double ChiSquare = 0.0;
    double P = 1.0;
};
BartlettResult BartlettTest(int n, int p, std::vector<double> r);

// The run of code 32 with the options of the relationship dialog.
void CorrMatrixAnalysis(run::Program& program);

}  // namespace tesmora::relations
