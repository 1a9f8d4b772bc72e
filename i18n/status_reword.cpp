/*
 * Works backwards from a shown status line to the catalogue entry that made it. Each candidate
 * text of the old language becomes a pattern, the best match yields a key and the values that
 * stood in its places, and the same key's text in the new language is filled with those values. A
 * value named msg goes through the same search among the error texts first. Nothing is kept
 * between calls: the patterns are built again on each search.
 */
#include "i18n/status_reword.h"

#include "i18n/catalogue.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace i18n {
namespace {

using Values = QList<std::pair<QString, QString>>;

// The values stand in the order their names first occur in the text, each name once.
struct Found {
    QString key;
    Values values;
};

bool is_name_char(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A catalogue text as an anchored pattern: each {name} captures anything,
// the rest must match literally. `literal` counts the fixed characters, so
// that the most specific of several matching texts can win.
QRegularExpression pattern_of(const QString &text, QStringList &names, int &literal)
{
    // Both ends are anchored, so a text that is merely part of the status line does not count.
    // Unlike $, \z does not match before a final line break either.
    QString pattern = QStringLiteral("\\A");
    QString fixed;
    literal = 0;
    int i = 0;
    while (i < text.size()) {
        if (text.at(i) == QLatin1Char('{')) {
            // In "{n} engines" the scan stops at index 2, the name is "n" and reading goes on at
            // index 3. A brace without a proper name and closing brace, as in "{}" or "{a b}",
            // stays a fixed character.
            int close = i + 1;
            while (close < text.size() && is_name_char(text.at(close)))
                ++close;
            if (close < text.size() && close > i + 1 && text.at(close) == QLatin1Char('}')) {
                // The capture is lazy, so a value ends at the first place where the rest still
                // fits: "{a}/{b}" on "1/2/3" gives a = "1" and b = "2/3".
                pattern += QRegularExpression::escape(fixed) + QStringLiteral("(.*?)");
                literal += int(fixed.size());
                fixed.clear();
                names.append(text.mid(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        }
        fixed += text.at(i);
        ++i;
    }
    pattern += QRegularExpression::escape(fixed) + QStringLiteral("\\z");
    literal += int(fixed.size());
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

// The catalogue text of `lang` under a key starting with `prefix` that made
// `text`. French holds every key, so its key list is the full one.
std::optional<Found> find_source(const QString &text, const QString &lang, const QString &prefix)
{
    QStringList keys;
    const Table french = LANGS().value(QStringLiteral("fr"));
    for (auto it = french.constBegin(); it != french.constEnd(); ++it) {
        if (it.key().startsWith(prefix))
            keys.append(it.key());
    }
    // Equal scores go to the first key in this order, so the result does not hang on the hash
    // table's own order.
    std::sort(keys.begin(), keys.end());

    std::optional<Found> best;
    int best_literal = -1;
    for (const QString &key : std::as_const(keys)) {
        QStringList names;
        int literal = 0;
        const QRegularExpression re = pattern_of(lookup(LANGS(), lang, key), names, literal);
        const QRegularExpressionMatch m = re.match(text);
        // Starting at -1 lets a text made of nothing but a placeholder, with 0 fixed characters,
        // win when no other fits.
        if (!m.hasMatch() || literal <= best_literal)
            continue;
        Values values;
        bool consistent = true;
        for (int n = 0; n < names.size(); ++n) {
            const QString value = m.captured(n + 1);
            const auto same = std::find_if(values.cbegin(), values.cend(),
                                           [&](const auto &v) { return v.first == names.at(n); });
            // A name used twice in a text must have read the same value both times, or the match
            // is refused.
            if (same != values.cend())
                consistent = consistent && same->second == value;
            else
                values.append({names.at(n), value});
        }
        if (!consistent)
            continue;
        best = Found{key, values};
        best_literal = literal;
    }
    return best;
}

}  // namespace

QString reword_status(const QString &text, const QString &from, const QString &to)
{
    if (text.isEmpty() || from == to)
        return text;
    std::optional<Found> status = find_source(text, from, QStringLiteral("status_"));
    if (!status)
        return text;
    for (auto &value : status->values) {
        if (value.first != QLatin1String("msg"))
            continue;
        // A message that no error text accounts for, such as one from the system, goes into the
        // new text as it is.
        if (const std::optional<Found> error = find_source(value.second, from, QStringLiteral("err_")))
            value.second = substitute(lookup(LANGS(), to, error->key), error->values);
    }
    return substitute(lookup(LANGS(), to, status->key), status->values);
}

}  // namespace i18n
