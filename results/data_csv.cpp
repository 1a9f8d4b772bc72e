/*
 * Writes ranking rows as CSV and reads them back, and also builds a row from the cells of the
 * shown table. The writer decides once for the whole output whether the two move columns are
 * there, and the reader learns it from the header line, which must match exactly. An empty
 * optional field stands for an unknown figure in both directions. When reading CSV, a row with a
 * bad figure is dropped and the rows after it are still read.
 */
#include "results/data_csv.h"

#include "results/error_cell.h"
#include "text/csv_fields.h"
#include "text/number_text.h"

#include <QLocale>

#include <type_traits>

namespace {

// The writer's field list and the reader's indices f[0] to f[12] follow this order by position, so
// a change here has to be made in all three places. The text also identifies the format: a file
// with any other header reads as no rows.
const QString kHeader = QStringLiteral(
    "rank,name,elo,error_minus,error_plus,points,games,wins,draws,losses,score_percent");
const QString kChanges = QStringLiteral(",rank_change,elo_change");

// The shortest text that reads back as the same double, never with an
// exponent, whatever the locale; -0 loses its sign.
QString plain(double v)
{
    // The comparison holds for -0.0 too, so the literal 0.0 replaces it.
    return QString::number(v == 0.0 ? 0.0 : v, 'f', QLocale::FloatingPointShortest);
}

template <typename T>
QString plain_or_empty(const std::optional<T> &v)
{
    if (!v)
        return QString();
    if constexpr (std::is_floating_point_v<T>)
        return plain(*v);
    else
        return QString::number(*v);
}

QString first_line(const QString &text)
{
    QStringView t(text);
    // A byte-order mark would otherwise count as part of the first column's name and make the
    // header comparison fail.
    if (t.startsWith(QChar(0xFEFF)))
        t = t.mid(1);
    const qsizetype end = t.indexOf(QLatin1Char('\n'));
    QStringView line = end < 0 ? t : t.left(end);
    // With the carriage return gone, the header is recognised with either kind of line ending.
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line.toString();
}

// A field that is empty stands for an unknown figure; any other must read.
template <typename T>
bool read_optional(const QString &field, std::optional<T> *out)
{
    // The target is left as it was, which in a fresh DataRow means unset, and the field counts as
    // read.
    if (field.isEmpty())
        return true;
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> v = read_finite_real(field);
        *out = v;
        return v.has_value();
    } else {
        bool ok = false;
        // Whole numbers are read as unsigned here, which suits the counts of wins, draws and
        // losses. The target changes only when the number reads.
        const qulonglong v = field.toULongLong(&ok);
        if (ok)
            *out = T(v);
        return ok;
    }
}

}  // namespace

QString data_csv_header(bool with_changes)
{
    return with_changes ? kHeader + kChanges : kHeader;
}

QByteArray data_csv(const QList<DataRow> &rows)
{
    // One row with a move is enough to give every row the two columns; rows without one get empty
    // fields, so the number of fields stays the same throughout.
    bool changes = false;
    for (const DataRow &r : rows)
        changes = changes || r.rank_change || r.elo_change;
    QString out = data_csv_header(changes) + QLatin1String("\r\n");
    for (const DataRow &r : rows) {
        // The fields must stay in the order of kHeader. The name is guarded before it is quoted,
        // so that the added apostrophe ends up inside the quotes.
        QStringList f{QString::number(r.rank),
                      text::csv_quoted(text::formula_guarded(r.name)),
                      plain(r.elo),
                      plain_or_empty(r.error_minus),
                      plain_or_empty(r.error_plus),
                      plain(r.points),
                      QString::number(r.games),
                      plain_or_empty(r.wins),
                      plain_or_empty(r.draws),
                      plain_or_empty(r.losses),
                      QString::number(r.score_percent)};
        if (changes)
            f << plain_or_empty(r.rank_change) << plain_or_empty(r.elo_change);
        out += f.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return out.toUtf8();
}

bool is_data_csv(const QString &text)
{
    const QString line = first_line(text);
    return line == data_csv_header(false) || line == data_csv_header(true);
}

QList<DataRow> read_data_csv(const QString &text)
{
    QList<DataRow> rows;
    // No rows come back both for a text that is not a data CSV and for one that holds only the
    // header; is_data_csv tells the two apart.
    if (!is_data_csv(text))
        return rows;
    const bool changes = first_line(text) == data_csv_header(true);
    const qsizetype columns = changes ? 13 : 11;
    QString t = text;
    // Line ends are made alike first, so that no carriage return clings to the last field, where
    // it would spoil the figure.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList f = text::csv_fields(lines.at(i));
        // This also keeps the fixed indices below in range: f[11] and f[12] are touched only when
        // 13 fields are there.
        if (f.size() != columns)
            continue;
        DataRow r;
        const std::optional<int> rank = read_strict_int(f[0]);
        const std::optional<double> elo = read_finite_real(f[2]);
        const std::optional<double> points = read_finite_real(f[5]);
        const std::optional<int> games = read_strict_int(f[6]);
        const std::optional<int> pct = read_strict_int(f[10]);
        // Rank, games and percentage may not be negative, while Elo and points may. Each value is
        // tested for presence before it is looked into.
        if (!rank || *rank < 0 || !elo || !points || !games || *games < 0 || !pct || *pct < 0)
            continue;
        // Reading stops at the first field that fails and may leave r half filled; the test of ok
        // below keeps such a row out of the result.
        bool ok = read_optional(f[3], &r.error_minus) && read_optional(f[4], &r.error_plus)
            && read_optional(f[7], &r.wins) && read_optional(f[8], &r.draws) && read_optional(f[9], &r.losses);
        if (changes) {
            if (!f[11].isEmpty()) {
                // Read as a signed number, since the whole-number branch of read_optional takes
                // unsigned ones. An empty field skips this and leaves the change unset.
                r.rank_change = read_strict_int(f[11]);
                ok = ok && r.rank_change;
            }
            ok = ok && read_optional(f[12], &r.elo_change);
        }
        if (!ok)
            continue;
        r.rank = *rank;
        // The guard this writer puts before a name that looks like a formula.
        r.name = text::formula_unguarded(f[1]);
        r.elo = *elo;
        r.points = *points;
        r.games = *games;
        r.score_percent = *pct;
        rows.append(r);
    }
    return rows;
}

std::optional<DataRow> data_row_from_shown(const QStringList &cells)
{
    // The cells are rank, name, Elo, error, points, games and percentage. Any after the seventh,
    // such as the move columns, are ignored.
    if (cells.size() < 7)
        return std::nullopt;
    DataRow r;
    const std::optional<int> rank = read_strict_int(cells[0]);
    const std::optional<double> elo = read_finite_real(cells[2]);
    const ErrorCell error = read_error_cell(cells[3]);
    const std::optional<double> points = read_finite_real(cells[4]);
    const std::optional<int> games = read_strict_int(cells[5]);
    const std::optional<int> pct = read_rounded_count(cells[6]);
    if (!rank || !elo || error.kind == ErrorCell::Bad || !points || !games || !pct)
        return std::nullopt;
    r.rank = *rank;
    r.name = cells[1];
    r.elo = *elo;
    // An anchor becomes 0 and 0 while a dash leaves both margins unset, so a fixed rating stays
    // distinct from a missing estimate. Wins, draws, losses and moves stay unset too, as they are
    // not taken from these cells.
    switch (error.kind) {
    case ErrorCell::Symmetric:
    case ErrorCell::Margins:
        r.error_minus = error.minus;
        r.error_plus = error.plus;
        break;
    case ErrorCell::Anchor:
        r.error_minus = r.error_plus = 0.0;
        break;
    case ErrorCell::None:
    case ErrorCell::Bad:
        break;
    }
    r.points = *points;
    r.games = *games;
    r.score_percent = *pct;
    return r;
}
