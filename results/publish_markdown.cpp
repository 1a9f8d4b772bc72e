#include "results/publish_markdown.h"

namespace {

// Inline markup (emphasis, code, links, HTML, entities, strikethrough, maths
// in some renderers), the table's own bar, and the heading mark. Brackets
// escaped, parentheses can start no link and stay as they are.
const QString kSpecials = QStringLiteral("\\`*_[]<>#|~&$");

QString row_line(const QStringList &cells)
{
    QStringList out;
    for (const QString &c : cells)
        out.append(markdown_escaped(c));
    return QLatin1String("| ") + out.join(QLatin1String(" | ")) + QLatin1String(" |\n");
}

}  // namespace

QString markdown_escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A line break would end the table row; the table's cells hold none.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            out += QLatin1Char(' ');
            continue;
        }
        if (kSpecials.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QByteArray ranking_markdown(const QString &title, const QStringList &headers, const QList<QStringList> &rows,
                            const QString &errors_note)
{
    QString md = QLatin1String("# ") + markdown_escaped(title) + QLatin1String("\n\n");
    md += row_line(headers);
    // The engine's name to the left, every figure to the right.
    QStringList rule;
    for (int c = 0; c < headers.size(); ++c)
        rule.append(c == 1 ? QStringLiteral(":---") : QStringLiteral("---:"));
    md += QLatin1String("| ") + rule.join(QLatin1String(" | ")) + QLatin1String(" |\n");
    for (const QStringList &row : rows)
        md += row_line(row);
    if (!errors_note.isEmpty())
        md += QLatin1Char('\n') + markdown_escaped(errors_note) + QLatin1Char('\n');
    return md.toUtf8();
}
