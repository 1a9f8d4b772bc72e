/*
 * Turns the text of two rating calculators into a square matrix of probabilities, stored row by
 * row with 0.5 on the diagonal. The Ordo reader takes the names from the file itself and gives up
 * at the first line that does not fit. The BayesElo reader is handed the names and searches
 * console text for consecutive matching rows, starting over after a misfit. bayeselo_los_start
 * looks only at the shape of the header line and shares no state with the readers.
 */
#include "calc/los_readers.h"

#include "calc/bayeselo_convert.h"
#include "text/csv_fields.h"
#include "text/number_text.h"
#include "text/scan.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A percentage as the calculators print it, as a probability.
std::optional<double> probability_of(QStringView text)
{
    // 87.5 becomes 0.875; 0 and 100 are both accepted, and a value beyond them is refused, not
    // clamped.
    const std::optional<double> percent = read_finite_real(text);
    if (!percent || *percent < 0.0 || *percent > 100.0)
        return std::nullopt;
    return *percent / 100.0;
}

// The tokens are views into the characters of `line`, so the text behind it must outlive the list.
QList<QStringView> tokens_of(QStringView line)
{
    QList<QStringView> tokens;
    for (qsizetype i = text::skip_spaces(line, 0); i < line.size(); i = text::skip_spaces(line, i)) {
        const qsizetype end = text::skip_non_spaces(line, i);
        tokens.append(line.sliced(i, end - i));
        i = end;
    }
    return tokens;
}

}  // namespace

std::optional<CalculatorLos> read_ordo_cfs_matrix(const QString &text)
{
    QStringView rest(text);
    const QStringList header = text::csv_fields(text::take_line(rest));
    if (header.size() < 3 || header.at(0) != QLatin1String("N") || header.at(1) != QLatin1String("NAME"))
        return std::nullopt;
    // The first two fields are index and name: a header of 5 fields means 3 engines.
    const qsizetype n = header.size() - 2;
    for (qsizetype c = 0; c < n; ++c) {
        // Column c must stand for the engine of row c, or the diagonal test below would look at
        // the wrong cell.
        if (read_whole_int(header.at(c + 2)) != int(c))
            return std::nullopt;
    }
    CalculatorLos los;
    los.origin = CalculatorLosOrigin::OrdoSimulations;
    los.probability.reserve(n * n);
    while (!rest.isEmpty()) {
        const QStringView line = text::take_line(rest);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = text::csv_fields(line);
        // The number of rows read so far is the index this row must bear. A surplus row is refused
        // here, before its cells are read.
        const qsizetype row = los.names.size();
        if (row >= n || fields.size() != n + 2 || read_whole_int(fields.at(0)) != int(row))
            return std::nullopt;
        const QString name = fields.at(1).trimmed();
        if (name.isEmpty() || los.names.contains(name))
            return std::nullopt;
        los.names.append(name);
        for (qsizetype c = 0; c < n; ++c) {
            const QString &cell = fields.at(c + 2);
            // A value on the diagonal means that the cells do not line up with the header, so the
            // whole file is refused.
            if (c == row) {
                if (!cell.trimmed().isEmpty())
                    return std::nullopt;
                los.probability.append(0.5);
                continue;
            }
            const std::optional<double> p = probability_of(cell);
            if (!p)
                return std::nullopt;
            los.probability.append(*p);
        }
    }
    // Fewer rows than columns: the file was cut short.
    if (los.names.size() != n)
        return std::nullopt;
    return los;
}

qsizetype bayeselo_los_start(QStringView output)
{
    // Multiline, so that ^ and $ hold at each line. At least two name heads are required, as in
    // "X>   Ab Cd".
    static const QRegularExpression header(QStringLiteral("^[A-Za-z][A-Za-z0-9 _-]*> {2,}(?:[^\\n]{2} )+[^\\n]{2}$"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = header.match(output);
    return m.hasMatch() ? m.capturedStart() : output.size();
}

std::optional<CalculatorLos> read_bayeselo_los(const QString &output, const QStringList &names)
{
    const qsizetype n = names.size();
    // A lone engine would have no percentages, so its bare name would pass for a row.
    if (n < 2)
        return std::nullopt;
    // Names may hold blanks, so they are compared token by token, whatever the padding between
    // tokens.
    QList<QList<QStringView>> name_tokens;
    for (const QString &name : names) {
        name_tokens.append(tokens_of(name));
        if (name_tokens.last().isEmpty())
            return std::nullopt;
    }
    CalculatorLos los;
    los.origin = CalculatorLosOrigin::BayesEloLos;
    los.names = names;
    // The matrix is the last one printed: a later los replaces an earlier.
    std::optional<CalculatorLos> found;
    qsizetype row = 0;
    QStringView rest(output);
    while (!rest.isEmpty()) {
        // Kept in a variable because the tokens below are views into it.
        const QString line = bayeselo::strip_prompts(text::take_line(rest).toString());
        const QList<QStringView> tokens = tokens_of(line);
        const QList<QStringView> &name = name_tokens.at(row);
        // "My Engine 2" among 4 engines needs 3 + 3 = 6 tokens. The count is tested first, so
        // std::equal never runs past the line's tokens.
        const bool named = tokens.size() == name.size() + n - 1
                           && std::equal(name.cbegin(), name.cend(), tokens.cbegin());
        if (!named) {
            // Rows follow one another: anything else between them ends the matrix.
            row = 0;
            // The line that broke a matrix may itself open the next one, so it is tried again as
            // the first row.
            los.probability.clear();
            if (tokens.size() != name_tokens.first().size() + n - 1
                || !std::equal(name_tokens.first().cbegin(), name_tokens.first().cend(), tokens.cbegin()))
                continue;
        }
        QList<double> values;
        for (qsizetype k = tokens.size() - (n - 1); k < tokens.size(); ++k) {
            const std::optional<int> percent = read_whole_int(tokens.at(k));
            // Stopping early leaves `values` short, which the size test below takes as a misfit.
            if (!percent || *percent < 0 || *percent > 100)
                break;
            values.append(*percent / 100.0);
        }
        if (values.size() != n - 1) {
            row = 0;
            los.probability.clear();
            continue;
        }
        // Puts the blank diagonal back: in row 1 of 3, 60 and 70 become 0.6, 0.5, 0.7.
        values.insert(row, 0.5);
        los.probability.append(values);
        if (++row == n) {
            // A copy is kept, so an incomplete matrix further on does not undo a complete one.
            found = los;
            row = 0;
            los.probability.clear();
        }
    }
    return found;
}
