/*
 * Looks up one cell of the matrix by two names.
 */
#include "tournament/calculator_los.h"

std::optional<double> CalculatorLos::at(const QString &row, const QString &col) const
{
    const qsizetype r = names.indexOf(row);
    const qsizetype c = names.indexOf(col);
    // The size test keeps the index below in range.
    if (r < 0 || c < 0 || r == c || probability.size() != names.size() * names.size())
        return std::nullopt;
    return probability.at(r * names.size() + c);
}
