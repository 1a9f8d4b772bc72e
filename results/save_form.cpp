#include "results/save_form.h"

SaveForm save_form_of(const QString &path)
{
    // The saved CSV has always been told by its exact ending; the data CSV,
    // one of its names, follows the same rule.
    if (path.endsWith(QLatin1String(".data.csv")))
        return SaveForm::DataCsv;
    if (path.endsWith(QLatin1String(".csv")))
        return SaveForm::Csv;
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".md")) || lower.endsWith(QLatin1String(".markdown")))
        return SaveForm::Markdown;
    if (lower.endsWith(QLatin1String(".plain.html")) || lower.endsWith(QLatin1String(".plain.htm")))
        return SaveForm::PlainHtml;
    if (lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm")))
        return SaveForm::Html;
    return SaveForm::Text;
}
