/*
 * Works out a path row's chooser filter and placeholder from the catalogue keys in its table
 * entry.
 */
#include "app/path_rows.h"

#include "i18n/catalogue.h"

const char *path_row_filter_key(const PathRow &row)
{
#ifdef Q_OS_WIN
    if (row.calculator)
        return "filt_exe";
#endif
    return row.filter_key;
}

QString path_row_placeholder(const PathRow &row)
{
    QString label = i18n::tr(QLatin1String(row.label_key));
    while (label.startsWith(QLatin1Char(':')))
        label.remove(0, 1);
    // A loop, so that doubled colons go too: "Result::" becomes "result".
    while (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return i18n::tr(row.save ? QStringLiteral("ph_save") : QStringLiteral("ph_open")) + QLatin1Char(' ')
        + label.toLower();
}
