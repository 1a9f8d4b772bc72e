#include "results/result_file.h"

#include "results/data_csv.h"
#include "results/error_cell.h"
#include "results/ranking_columns.h"
#include "results/rating_list.h"
#include "results/table_headers.h"
#include "text/csv_fields.h"
#include "text/number_text.h"
#include "text/scan.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace {

QStringList lines_of(const QString &text)
{
    QStringList lines;
    QStringView rest(text);
    while (!rest.isEmpty())
        lines.append(text::take_line(rest).toString());
    return lines;
}

// One CSV record per line (text::csv_fields). Saved names never hold a line
// break (the table's cells are one line).
QStringList csv_fields(const QString &line)
{
    QStringList fields = text::csv_fields(line);
    // The spreadsheet guard the writers put before a leading = + - @ goes.
    for (QString &f : fields)
        f = text::formula_unguarded(f);
    return fields;
}

struct Row {
    RatingEntry entry;
    ErrorCell error;
};

// Chooses the error columns that give the saved table back: the
// calculator's (or the model's) when every cell but an anchor's holds one of
// the same form, else none.
QString rows_as_rating_list(QList<Row> rows)
{
    // Anchors stand for no error: they leave the choice to the other rows,
    // and only the error columns can carry them.
    bool any = false;
    bool all_symmetric = true;
    bool all_margins = true;
    for (const Row &r : rows) {
        if (r.error.kind == ErrorCell::Anchor)
            continue;
        any = true;
        all_symmetric = all_symmetric && r.error.kind == ErrorCell::Symmetric;
        all_margins = all_margins && r.error.kind == ErrorCell::Margins;
    }
    ErrorSource columns = ErrorSource::None;
    if (any && all_symmetric)
        columns = ErrorSource::Simulation;
    else if (any && all_margins)
        columns = ErrorSource::Margins;
    QList<RatingEntry> entries;
    for (Row &r : rows) {
        r.entry.anchor = r.error.kind == ErrorCell::Anchor && columns != ErrorSource::None;
        if (columns != ErrorSource::None && !r.entry.anchor) {
            r.entry.err_plus = r.error.plus;
            r.entry.err_minus = r.error.minus;
        }
        entries.append(r.entry);
    }
    return write_rating_list(entries, columns);
}

bool is_rule(const QString &line)
{
    const QString t = line.trimmed();
    return !t.isEmpty() && t.count(QLatin1Char('-')) == t.size();
}

// Ordo's CSV: "#","PLAYER","RATING",["ERROR",]"POINTS","PLAYED","(%)".
QString from_ordo_csv(const QStringList &lines)
{
    const QStringList header = csv_fields(lines.first());
    const int error_at = int(header.indexOf(QLatin1String("ERROR")));
    const int points_at = int(header.indexOf(QLatin1String("POINTS")));
    const int played_at = int(header.indexOf(QLatin1String("PLAYED")));
    const int pct_at = int(header.indexOf(QLatin1String("(%)")));
    if (points_at < 0 || played_at < 0 || pct_at < 0)
        return QString();
    QList<RatingEntry> entries;
    // "-" is every engine's ERROR without simulations, and an anchor's with.
    bool all_errors = error_at >= 0;
    bool any_error = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = csv_fields(lines[i]);
        if (f.size() != header.size())
            continue;
        RatingEntry e;
        const std::optional<int> rank = read_rounded_count(f[0]);
        const std::optional<double> elo = read_finite_real(f[2]);
        const std::optional<double> pts = read_finite_real(f[points_at]);
        const std::optional<int> played = read_rounded_count(f[played_at]);
        const std::optional<int> pct = read_rounded_count(f[pct_at]);
        if (!rank || !elo || !pts || !played || !pct)
            continue;
        e.rank = *rank;
        e.name = f[1].trimmed();
        e.elo = *elo;
        e.pts = *pts;
        e.played = *played;
        e.pct = *pct;
        if (error_at >= 0) {
            if (const std::optional<double> err = read_finite_real(f[error_at])) {
                e.err_plus = e.err_minus = *err;
                any_error = true;
            } else if (f[error_at].trimmed() == QLatin1String("-")) {
                e.anchor = true;
            } else {
                all_errors = false;
            }
        }
        entries.append(e);
    }
    if (all_errors && any_error)
        return write_rating_list(entries, ErrorSource::Simulation);
    for (RatingEntry &e : entries)
        e.anchor = false;
    return write_rating_list(entries, ErrorSource::None);
}

// This window's saved CSV: the seven shown columns, "#", name, "Elo", "±",
// points, games, "%", headers in any language.
QString from_saved_csv(const QStringList &lines)
{
    namespace col = ranking_column;
    QList<Row> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = csv_fields(lines[i]);
        if (f.size() != col::Count)
            continue;
        Row r;
        const std::optional<int> rank = read_rounded_count(f[col::Rank]);
        const std::optional<double> elo = read_finite_real(f[col::Elo]);
        const std::optional<double> pts = read_finite_real(f[col::Points]);
        const std::optional<int> played = read_rounded_count(f[col::Games]);
        const std::optional<int> pct = read_rounded_count(f[col::Percent]);
        r.error = read_error_cell(f[col::Error]);
        if (!rank || !elo || !pts || !played || !pct || r.error.kind == ErrorCell::Bad)
            continue;
        r.entry.rank = *rank;
        r.entry.name = f[col::Name];
        r.entry.elo = *elo;
        r.entry.pts = *pts;
        r.entry.played = *played;
        r.entry.pct = *pct;
        rows.append(r);
    }
    return rows_as_rating_list(rows);
}

// The data CSV: both errors 0 stand for an anchor, equal ones for a bound
// either side, others for margins; none for an unknown error.
QString from_data_csv(const QString &text)
{
    QList<Row> rows;
    for (const DataRow &d : read_data_csv(text)) {
        Row r;
        r.entry.rank = d.rank;
        r.entry.name = d.name;
        r.entry.elo = d.elo;
        r.entry.pts = d.points;
        r.entry.played = d.games;
        r.entry.pct = d.score_percent;
        if (!d.error_minus || !d.error_plus)
            r.error.kind = ErrorCell::None;
        else if (*d.error_minus == 0.0 && *d.error_plus == 0.0)
            r.error.kind = ErrorCell::Anchor;
        else
            r.error.kind = *d.error_minus == *d.error_plus ? ErrorCell::Symmetric : ErrorCell::Margins;
        r.error.minus = d.error_minus.value_or(0.0);
        r.error.plus = d.error_plus.value_or(0.0);
        rows.append(r);
    }
    return rows_as_rating_list(rows);
}

// One row of the saved text form, read from its right end: "%" cell, games,
// points, the error cell (one token, or three for "+a / −b"), Elo; the rank
// opens the line and the name is what stands between rank and Elo.
std::optional<Row> saved_text_row(const QString &line)
{
    QList<std::pair<qsizetype, qsizetype>> spans;  // start, length of each token
    for (qsizetype i = 0; i < line.size();) {
        i = text::skip_spaces(line, i);
        const qsizetype j = text::skip_non_spaces(line, i);
        if (j > i)
            spans.append({i, j - i});
        i = j;
    }
    const auto tok = [&line, &spans](qsizetype k) { return line.mid(spans[k].first, spans[k].second); };
    const qsizetype n = spans.size();
    if (n < 7 || !tok(n - 1).endsWith(QLatin1Char('%')))
        return std::nullopt;
    Row r;
    qsizetype elo_at = n - 5;
    r.error = read_error_cell(tok(n - 4));
    if (n >= 9 && tok(n - 5) == QLatin1String("/")) {
        r.error = read_error_cell(tok(n - 6) + QLatin1String(" / ") + tok(n - 4));
        elo_at = n - 7;
    }
    if (elo_at < 1 || r.error.kind == ErrorCell::Bad)
        return std::nullopt;
    const std::optional<int> rank = read_rounded_count(tok(0));
    const std::optional<double> elo = read_finite_real(tok(elo_at));
    const std::optional<double> pts = read_finite_real(tok(n - 3));
    const std::optional<int> played = read_rounded_count(tok(n - 2));
    const std::optional<int> pct = read_rounded_count(tok(n - 1));
    if (!rank || !elo || !pts || !played || !pct || tok(0).endsWith(QLatin1Char('%')))
        return std::nullopt;
    const qsizetype name_from = spans[0].first + spans[0].second;
    r.entry.rank = *rank;
    r.entry.name = line.mid(name_from, spans[elo_at].first - name_from).trimmed();
    r.entry.elo = *elo;
    r.entry.pts = *pts;
    r.entry.played = *played;
    r.entry.pct = *pct;
    return r;
}

QString from_saved_text(const QStringList &lines, qsizetype first_row)
{
    QList<Row> rows;
    for (qsizetype i = first_row; i < lines.size(); ++i) {
        if (const std::optional<Row> r = saved_text_row(lines[i]))
            rows.append(*r);
    }
    return rows_as_rating_list(rows);
}

// The error column's title opens with "±" in every language and whatever
// source it names.
bool is_saved_header(const QStringList &titles)
{
    namespace col = ranking_column;
    return titles.size() == col::Count && titles[col::Rank] == QLatin1String("#")
        && titles[col::Elo] == QLatin1String("Elo") && titles[col::Error].startsWith(QStringLiteral("±"))
        && titles[col::Percent] == QLatin1String("%");
}

}  // namespace

namespace {

struct Detected {
    ResultFileForm form = ResultFileForm::Other;
    QStringList lines;  // from the first line that is not blank, without a byte-order mark
    QStringList titles;  // a saved form's column titles
};

Detected detect(const QString &text)
{
    Detected d;
    d.lines = lines_of(text);
    while (!d.lines.isEmpty() && d.lines.first().trimmed().isEmpty())
        d.lines.removeFirst();
    if (d.lines.isEmpty())
        return d;
    QString &first = d.lines.first();
    if (first.startsWith(QChar(0xFEFF)))
        first.remove(0, 1);

    if (is_data_csv(first)) {
        d.form = ResultFileForm::DataCsv;
        return d;
    }
    const QStringList header_fields = csv_fields(first);
    if (header_fields.size() >= 6 && header_fields[0] == QLatin1String("#")
        && header_fields[1] == QLatin1String("PLAYER") && header_fields[2] == QLatin1String("RATING")) {
        d.form = ResultFileForm::OrdoCsv;
        return d;
    }
    if (is_saved_header(header_fields)) {
        d.form = ResultFileForm::SavedCsv;
        d.titles = header_fields;
        return d;
    }

    // The saved text form: its header's titles are right-aligned in fixed
    // columns, and a rule of '-' follows it. A title made of several words
    // ("Punkte" is one, but a translation may not be) is told by the columns'
    // fixed widths. Only the error column's title may be wider than its
    // column (it names its source): the columns before it are read from the
    // left, those after it from the right, and it is what stands between.
    namespace col = ranking_column;
    if (d.lines.size() >= 2 && is_rule(d.lines[1]) && first.size() >= col::text_header_width()) {
        QStringList titles;
        qsizetype at = 0;
        for (int c = 0; c < col::Error; ++c) {
            const int w = col::kTextWidths[size_t(c)];
            titles.append(first.mid(at, w).trimmed());
            at += w + col::kTextGap;
        }
        qsizetype end = first.size();
        QStringList tail;
        for (int c = col::Count - 1; c > col::Error; --c) {
            const int w = col::kTextWidths[size_t(c)];
            tail.prepend(first.mid(end - w, w).trimmed());
            end -= w + col::kTextGap;
        }
        titles.append(first.mid(at, end - at).trimmed());
        titles += tail;
        if (is_saved_header(titles)) {
            d.form = ResultFileForm::SavedText;
            d.titles = titles;
        }
    }
    return d;
}

}  // namespace

ResultFileForm result_file_form(const QString &text)
{
    return detect(text).form;
}

QString result_file_as_rating_list(const QString &text)
{
    const Detected d = detect(text);
    switch (d.form) {
    case ResultFileForm::OrdoCsv:
        return from_ordo_csv(d.lines);
    case ResultFileForm::SavedCsv:
        return from_saved_csv(d.lines);
    case ResultFileForm::SavedText:
        return from_saved_text(d.lines, 2);
    case ResultFileForm::DataCsv:
        return from_data_csv(d.lines.join(QLatin1Char('\n')));
    case ResultFileForm::Other:
        break;
    }
    return text;
}

std::optional<ErrorSource> saved_error_source(const QString &text)
{
    const Detected d = detect(text);
    if (d.form != ResultFileForm::SavedCsv && d.form != ResultFileForm::SavedText)
        return std::nullopt;
    return error_source_of_header(d.titles.at(ranking_column::Error));
}

bool is_calculator_rating_list(const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    // Told by their own forms first: none of them must ever pass for a list,
    // whatever rows the reader may come to take.
    if (result_file_form(text) != ResultFileForm::Other)
        return false;
    return has_rating_list_header(text) || !parse_rating_list(text).isEmpty();
}
