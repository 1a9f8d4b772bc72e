#include "results/results_export.h"

#include "results/error_cell.h"
#include "text/number_text.h"

namespace {

// A spreadsheet takes a cell opening with one of these as a formula; an
// apostrophe in front makes it plain text. Numbers (a negative Elo, a signed
// error) stay numbers.
QString defused(const QString &field)
{
    static const QString triggers = QStringLiteral("=+-@\t\r");
    if (field.isEmpty() || !triggers.contains(field.front()) || read_truncated_real(field))
        return field;
    return QLatin1Char('\'') + field;
}

QString csv_field(const QString &plain)
{
    QString field = defused(plain);
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The error column, whose margins have a form of their own.
constexpr int kErrorColumn = 3;

QString csv_line(const QStringList &fields)
{
    QStringList out;
    for (int i = 0; i < fields.size(); ++i)
        out.append(csv_field(i == kErrorColumn ? error_cell_csv_text(fields.at(i)) : fields.at(i)));
    return out.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

constexpr int kWidths[] = {6, 35, 8, 8, 10, 8, 6};

// Characters, a surrogate pair counting as one, as the rating list writer
// counts them: a name beyond U+FFFF keeps the columns aligned.
qsizetype char_count(const QString &s)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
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
        const int width = i < int(std::size(kWidths)) ? kWidths[i] : 0;
        out.append(right_aligned(cells.at(i), width));
    }
    return out.join(QLatin1String("  "));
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
    text += QString(char_count(header), QLatin1Char('-')) + QLatin1Char('\n');
    for (const QStringList &row : rows)
        text += table_line(row) + QLatin1Char('\n');
    return text.toUtf8();
}
