#include "anchors/anchors_file.h"

#include "i18n/catalogue.h"
#include "text/number_text.h"
#include "text/scan.h"

#include <QStringList>

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');

// One CSV record: comma-separated fields; a field opening with a double quote
// runs to the next undoubled quote ("" stands for one), whatever follows the
// closing quote up to the next comma is appended as is, and an unclosed quote
// runs to the end of the line. Blanks are kept.
QStringList split_record(QStringView line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString field;
        if (i < n && line[i] == kQuote) {
            ++i;
            while (i < n) {
                if (line[i] == kQuote) {
                    if (i + 1 < n && line[i + 1] == kQuote) {
                        field += kQuote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        while (i < n && line[i] != kComma)
            field += line[i++];
        fields.append(field);
        if (i >= n)
            break;
        ++i;
    }
    return fields;
}

QString strip_both_ends(QString s, QChar c)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == c)
        ++begin;
    while (end > begin && s[end - 1] == c)
        --end;
    return s.mid(begin, end - begin);
}

QString anchor_name(const QString &field, bool quoted)
{
    const QString name = field.trimmed();
    return strip_both_ends(quoted ? strip_both_ends(name, kQuote) : name, QLatin1Char('\''));
}

QString quoted_name(const QString &name)
{
    QString doubled = name;
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return kQuote + doubled + kQuote;
}

// Ordo takes a name with a double quote only unquoted, up to the comma; a
// quote first would open a quoted field. The line must also read back here
// as the very name (no blanks at the ends, no '#' first, no apostrophes
// around it).
bool bare_name_reads_back(const QString &name)
{
    if (name.contains(kComma) || name.startsWith(kQuote))
        return false;
    const AnchorsRead read = read_anchors_text(name + QLatin1String(",0"));
    return read.ok && read.anchors.size() == 1 && read.anchors.first().name == name;
}

// A line opening with a quoted field that closes cleanly (nothing but blanks
// before the next comma) names its engine exactly, but for surrounding blanks:
// the quotes were the field's, a doubled quote stands for one, and quotes or
// apostrophes at the name's ends are its own. Returns the name, or nothing
// for any other line.
std::optional<QString> clean_quoted_name(QStringView line, QStringView *rest)
{
    if (line.isEmpty() || line[0] != kQuote)
        return std::nullopt;
    QString name;
    qsizetype i = 1;
    for (;; ++i) {
        if (i >= line.size())
            return std::nullopt;  // never closed
        if (line[i] != kQuote) {
            name += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
            name += kQuote;
            ++i;
        } else {
            break;
        }
    }
    qsizetype j = i + 1;
    while (j < line.size() && line[j] != kComma) {
        if (!text::is_space(line[j]))
            return std::nullopt;
        ++j;
    }
    if (j >= line.size())
        return std::nullopt;
    *rest = line.mid(j + 1);
    return name.trimmed();
}

// Files written before quotes were doubled hold `"name", elo` with the name's
// own quotes bare. The name runs from the opening quote to the first quote
// followed by a comma whose next field reads as a number.
std::optional<QString> unescaped_quoted_name(QStringView line, QStringView *rest)
{
    if (line.isEmpty() || line[0] != kQuote)
        return std::nullopt;
    for (qsizetype q = 1; q + 1 < line.size(); ++q) {
        if (line[q] != kQuote || line[q + 1] != kComma)
            continue;
        const QStringView after = line.mid(q + 2);
        const qsizetype comma = after.indexOf(kComma);
        if (read_truncated_int(after.left(comma < 0 ? after.size() : comma))) {
            *rest = after;
            return line.mid(1, q - 1).trimmed().toString();
        }
    }
    return std::nullopt;
}

} // namespace

bool ordo_reads_anchor_name(const QString &name)
{
    return !name.contains(kQuote) || bare_name_reads_back(name);
}

QString anchor_line(const Anchor &anchor, QLatin1String separator)
{
    const bool bare = anchor.name.contains(kQuote) && bare_name_reads_back(anchor.name);
    return (bare ? anchor.name : quoted_name(anchor.name)) + separator + QString::number(anchor.elo);
}

QByteArray anchors_file_text(const QList<Anchor> &anchors)
{
    QString text;
    for (const Anchor &anchor : anchors)
        text += anchor_line(anchor, QLatin1String(", ")) + QLatin1Char('\n');
    return text.toUtf8();
}

AnchorsRead read_anchors_text(const QString &text)
{
    AnchorsRead result;
    QStringView rest(text);
    // Spreadsheet programs write a byte-order mark; kept, it would cling to the
    // first engine's name and match no engine.
    if (rest.startsWith(QChar(0xFEFF)))
        rest = rest.mid(1);

    int line_number = 0;
    while (!rest.isEmpty()) {
        ++line_number;
        const QStringView line = text::take_line(rest).trimmed();

        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringView rest;
        std::optional<QString> name = clean_quoted_name(line, &rest);
        if (!name)
            name = unescaped_quoted_name(line, &rest);
        QStringList fields;
        if (name) {
            fields = split_record(rest);
            fields.prepend(*name);
        } else {
            fields = split_record(line);
            if (fields.size() < 2)
                continue;
            fields[0] = anchor_name(fields[0], line.startsWith(kQuote));
        }
        const std::optional<int> elo = read_truncated_int(fields[1]);
        if (!elo) {
            result.anchors.clear();
            result.error = i18n::tr(QStringLiteral("err_anchors_line_elo"),
                                    {{QStringLiteral("line"), line_number},
                                     {QStringLiteral("text"), fields[1].trimmed()}});
            return result;
        }
        result.anchors.append(Anchor{fields[0], *elo});
    }
    result.ok = true;
    return result;
}
