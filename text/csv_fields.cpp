/*
 * Splits a CSV line into fields and quotes a field for one, and separately adds or removes the
 * apostrophe guard. Neither pair calls the other: the guard has to go on before quoting and come
 * off after splitting, because it looks at the field's first character. Both guard functions ask
 * needs_guard, which keeps them inverse.
 */
#include "text/csv_fields.h"

#include "text/number_text.h"

namespace text {

QStringList csv_fields(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, "a""b" yields a"b: the second quote is skipped so that it does
                // not close the field.
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so an empty line gives one empty field and "a," gives two.
    fields.append(field);
    return fields;
}

QString csv_quoted(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"'))
        && !field.contains(QLatin1Char('\r')) && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// A field a spreadsheet would run, or one that would read back as such a
// field's guard: an apostrophe before it is doubled, so every guard reads back.
bool needs_guard(QStringView field)
{
    static const QString triggers = QStringLiteral("=+-@\t\r");
    if (field.isEmpty())
        return false;
    if (field.front() == QLatin1Char('\''))
        return needs_guard(field.mid(1));
    // "-abc" is guarded, "-12" is not.
    return triggers.contains(field.front()) && !read_truncated_real(field);
}

}  // namespace

QString formula_guarded(const QString &field)
{
    return needs_guard(field) ? QLatin1Char('\'') + field : field;
}

QString formula_unguarded(const QString &field)
{
    if (field.startsWith(QLatin1Char('\'')) && needs_guard(QStringView(field).mid(1)))
        return field.mid(1);
    return field;
}

}  // namespace text
