/*
 * Turns header and row texts into the bytes of a CSV file or a fixed-width text table. Both forms
 * write the header first, then one line per row, and encode to UTF-8 at the end. Cells are matched
 * to columns by position, so rows must come in the order of ranking_column.
 */
#include "results/results_export.h"

#include "results/error_cell.h"
#include "results/ranking_columns.h"
#include "text/csv_fields.h"

namespace {

QString csv_field(const QString &plain)
{
    // The guard goes first, so that its apostrophe ends up inside the quotes and not before the
    // opening one.
    return text::csv_quoted(text::formula_guarded(plain));
}

QString csv_line(const QStringList &fields)
{
    QStringList out;
    for (int i = 0; i < fields.size(); ++i)
        out.append(csv_field(i == ranking_column::Error ? error_cell_csv_text(fields.at(i)) : fields.at(i)));
    return out.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

// Characters, a surrogate pair counting as one, as the rating list writer
// counts them: a name beyond U+FFFF keeps the columns aligned.
qsizetype char_count(const QString &s)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A lone low surrogate still counts as one; only the second half of a pair is skipped.
        if (!(s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

QString right_aligned(const QString &text, qsizetype width)
{
    const qsizetype chars = char_count(text);
    return chars >= width ? text : QString(width - chars, QLatin1Char(' ')) + text;
}

QString table_line(const QStringList &cells)
{
    QStringList out;
    for (int i = 0; i < cells.size(); ++i) {
        // Cells past the last known column get width 0, so they are written unpadded.
        const int width = i < ranking_column::Count ? ranking_column::kTextWidths[size_t(i)] : 0;
        out.append(right_aligned(cells.at(i), width));
    }
    return out.join(QString(ranking_column::kTextGap, QLatin1Char(' ')));
}

}  // namespace

QByteArray results_csv(const QStringList &headers, const QList<QStringList> &rows)
{
    QString text = csv_line(headers);
    for (const QStringList &row : rows)
        text += csv_line(row);
    return text.toUtf8();
}

QByteArray results_text_table(const QStringList &headers, const QList<QStringList> &rows)
{
    const QString header = table_line(headers);
    QString text = header + QLatin1Char('\n');
    // With every header within its width the rule is 81 + 6 gaps of 2 = 93 dashes.
    text += QString(char_count(header), QLatin1Char('-')) + QLatin1Char('\n');
    for (const QStringList &row : rows)
        text += table_line(row) + QLatin1Char('\n');
    return text.toUtf8();
}
