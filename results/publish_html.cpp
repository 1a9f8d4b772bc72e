/*
 * Builds a whole page as one string and encodes it to UTF-8 at the end. ranking_html picks the
 * style sheet and sends both tables through table_html; page texts pass through html_escaped,
 * while the chart goes in as it is. The class names written into the markup ("top", "name",
 * "note") must match the selectors in the style sheets.
 */
#include "results/publish_html.h"

#include "text/number_text.h"
#include "theme/palette.h"

namespace {

QString styled_css()
{
    using namespace palette;
    // One arg() call fills the markers in a single pass, in argument order, and "%10" and "%11"
    // read as two-digit markers. nth-child counts from one, so the first row, index 0, is an odd
    // child and takes ROWEVEN. Without !important the striping rule, being more specific, would
    // win over tr.top.
    return QStringLiteral(
               "body{background:%1;color:%2;font-family:sans-serif;margin:1.5em}"
               "h1,h2{color:%3;font-weight:600}"
               "table{border-collapse:collapse;background:%4;margin-bottom:0.6em}"
               "th{background:%5;color:%3;padding:4px 10px;border-bottom:1px solid %6}"
               "td{padding:3px 10px;text-align:center;border-bottom:1px solid %7}"
               "td.name{text-align:left}"
               "tbody tr:nth-child(odd){background:%8}tbody tr:nth-child(even){background:%9}"
               "tr.top{background:%10 !important;color:%3}"
               ".note{color:%11}svg{max-width:100%;height:auto}")
        .arg(QLatin1String(BG), QLatin1String(FG), QLatin1String(GOLD), QLatin1String(BGTBL),
             QLatin1String(BGSEC), QLatin1String(ACC), QLatin1String(GRIDLINE), QLatin1String(ROWEVEN),
             QLatin1String(ROWODD), QLatin1String(ROWTOP), QLatin1String(FGDIM));
}

QString plain_css()
{
    // No rule for "top" or "note" here, so the leading rows and the note look like the rest.
    return QStringLiteral("body{font-family:sans-serif;margin:1.5em}"
                          "table{border-collapse:collapse;margin-bottom:0.6em}"
                          "th,td{border:1px solid #999;padding:2px 8px;text-align:center}"
                          "td.name{text-align:left}svg{max-width:100%;height:auto}");
}

QString table_html(const HtmlTable &t, bool styled, bool ranking)
{
    QString h = QStringLiteral("<table>\n<thead><tr>");
    for (const QString &title : t.headers)
        h += QLatin1String("<th>") + html_escaped(title) + QLatin1String("</th>");
    h += QLatin1String("</tr></thead>\n<tbody>\n");
    for (qsizetype r = 0; r < t.rows.size(); ++r) {
        const QStringList &row = t.rows.at(r);
        // The ranking's first three stand out as in the window.
        const std::optional<int> rank = ranking && !row.isEmpty() ? read_strict_int(row.first()) : std::nullopt;
        // Goes by the rank written in the cell, not by the row's position: two rows both ranked 3
        // stand out, and a first cell that does not read as a number does not.
        h += rank && *rank <= 3 ? QLatin1String("<tr class=\"top\">") : QLatin1String("<tr>");
        // The ranking has its rank before the name; the cross table starts with the name.
        const int name_column = ranking ? 1 : 0;
        for (qsizetype c = 0; c < row.size(); ++c) {
            h += QLatin1String("<td");
            if (c == name_column)
                h += QLatin1String(" class=\"name\"");
            // Both sizes are checked before at(), which needs an index in range, so the colours
            // may cover fewer rows or columns than the texts.
            const QColor bg = r < t.backgrounds.size() && c < t.backgrounds.at(r).size() ? t.backgrounds.at(r).at(c)
                                                                                        : QColor();
            // An inline background paints over the row's, the highlight of the first three
            // included. name() gives "#rrggbb", without any transparency.
            if (styled && bg.isValid())
                h += QLatin1String(" style=\"background:") + bg.name() + QLatin1String("\"");
            h += QLatin1Char('>') + html_escaped(row.at(c)) + QLatin1String("</td>");
        }
        h += QLatin1String("</tr>\n");
    }
    return h + QLatin1String("</tbody>\n</table>\n");
}

}  // namespace

QString html_escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the source text, so the ampersand of a reference just written is not escaped
    // again: "<" becomes "&lt;", not "&amp;lt;". Quotes are replaced too, which lets the result
    // stand inside an attribute such as lang.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QByteArray ranking_html(const HtmlPage &page)
{
    // Only this literal goes through arg(); the later texts are appended, so a "%1" in a title
    // stays as written.
    QString h = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
                    .arg(html_escaped(page.lang));
    h += QLatin1String("<title>") + html_escaped(page.title) + QLatin1String("</title>\n");
    h += QLatin1String("<style>") + (page.styled ? styled_css() : plain_css()) + QLatin1String("</style>\n");
    h += QLatin1String("</head>\n<body>\n<h1>") + html_escaped(page.title) + QLatin1String("</h1>\n");
    h += table_html(page.ranking, page.styled, true);
    if (!page.errors_note.isEmpty())
        h += QLatin1String("<p class=\"note\">") + html_escaped(page.errors_note) + QLatin1String("</p>\n");
    // The headers alone decide: rows without headers are not shown.
    if (!page.cross.headers.isEmpty()) {
        h += QLatin1String("<h2>") + html_escaped(page.cross_title) + QLatin1String("</h2>\n");
        h += table_html(page.cross, page.styled, false);
    }
    if (!page.chart_svg.isEmpty()) {
        h += QLatin1String("<h2>") + html_escaped(page.chart_title) + QLatin1String("</h2>\n<figure>\n");
        // Already markup, so escaping it would show its source instead of the drawing.
        h += QString::fromUtf8(page.chart_svg);
        h += QLatin1String("\n</figure>\n");
    }
    h += QLatin1String("</body>\n</html>\n");
    return h.toUtf8();
}
