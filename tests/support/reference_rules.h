#pragma once

// Plain statements of rules that the product implements by hand for speed;
// tests and fuzzers hold the fast code to them.

#include "anchors/pgn_engines.h"
#include "text/scan.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

// The PGN tag rule on one line: trimmed of white space at both ends, an
// opening bracket, the tag name White or Black (case-sensitive), at least one
// white-space character, a double quote, then the shortest text of at least
// one character that is followed by a double quote and "]". The name is that
// text trimmed by trimmed_name. `line` may carry surrounding white space and
// its line end.
inline std::optional<QString> pgn_tag_name(QStringView line)
{
    const QStringView s = trimmed_name(line);
    if (!s.startsWith(QLatin1String("[White")) && !s.startsWith(QLatin1String("[Black")))
        return std::nullopt;
    const qsizetype i = text::skip_spaces(s, 6);
    if (i == 6 || i >= s.size() || s[i] != QLatin1Char('"'))
        return std::nullopt;
    const qsizetype value_start = i + 1;
    // A '"' is never half of a surrogate pair, so starting one unit after the
    // value's start skips its whole first character.
    for (qsizetype j = value_start + 1; j + 1 < s.size(); ++j) {
        if (s[j] == QLatin1Char('"') && s[j + 1] == QLatin1Char(']'))
            return trimmed_name(s.mid(value_start, j - value_start)).toString();
    }
    return std::nullopt;
}

namespace bayeselo {

// One leading prompt of BayesElo's console, ^[A-Za-z][A-Za-z0-9 _-]*>\s*.
inline const QRegularExpression &prompt_reference_re()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9 _-]*>\\s*"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

} // namespace bayeselo
