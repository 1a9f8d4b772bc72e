#include "calc/bayeselo_convert.h"

#include "anchors/anchor.h"

#include "calc/bayeselo_convert_detail.h"
#include "results/rating_list.h"

#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Lines are cleaned and tested by hand rather than with regular expressions:
// one pass per line keeps the conversion linear however long the lines, and
// however many prompts a line carries.

namespace {

bool is_ws(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    return c.isSpace();
}

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool is_ascii_letter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool is_prompt_char(QChar c)
{
    return is_ascii_letter(c) || is_digit(c) || c == QLatin1Char(' ') || c == QLatin1Char('_')
        || c == QLatin1Char('-');
}

qsizetype skip_ws(QStringView s, qsizetype i)
{
    while (i < s.size() && is_ws(s[i]))
        ++i;
    return i;
}

qsizetype skip_digits(QStringView s, qsizetype i)
{
    while (i < s.size() && is_digit(s[i]))
        ++i;
    return i;
}

QStringView strip_view(QStringView line)
{
    qsizetype end = line.size();
    while (end > 0 && is_ws(line[end - 1]))
        --end;
    line = line.first(end);
    qsizetype i = 0;
    while (i < line.size() && is_ascii_letter(line[i])) {
        qsizetype j = i + 1;
        while (j < line.size() && is_prompt_char(line[j]))
            ++j;
        if (j == line.size() || line[j] != QLatin1Char('>'))
            break;
        i = skip_ws(line, j + 1);
    }
    return line.sliced(i);
}

// Matches `word` (lower-case ASCII) at i with letter case ignored; case
// folding also lets the Kelvin sign stand for k, as a case-blind regular
// expression would.
bool match_word(QStringView s, qsizetype &i, const char *word)
{
    qsizetype j = i;
    for (; *word; ++word, ++j) {
        if (j == s.size() || s[j].toCaseFolded() != QLatin1Char(*word))
            return false;
    }
    i = j;
    return true;
}

// ^\s*Rank\s+Name, letter case ignored.
bool is_header(QStringView s)
{
    qsizetype i = skip_ws(s, 0);
    if (!match_word(s, i, "rank"))
        return false;
    const qsizetype after = skip_ws(s, i);
    if (after == i)
        return false;
    i = after;
    return match_word(s, i, "name");
}

// ^\d+:\d+:\d+
bool starts_with_time(QStringView s)
{
    qsizetype i = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (i == s.size() || s[i] != QLatin1Char(':'))
                return false;
            ++i;
        }
        const qsizetype end = skip_digits(s, i);
        if (end == i)
            return false;
        i = end;
    }
    return true;
}

void split_tokens(QStringView s, std::vector<QStringView> &tokens)
{
    tokens.clear();
    qsizetype i = skip_ws(s, 0);
    while (i < s.size()) {
        qsizetype j = i;
        while (j < s.size() && !is_ws(s[j]))
            ++j;
        tokens.push_back(s.sliced(i, j - i));
        i = skip_ws(s, j);
    }
}

// An optional sign, then decimal digits.
bool is_whole(QStringView s)
{
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    return i < s.size() && skip_digits(s, i) == s.size();
}

// Rows whose whole numbers do not fit an int are skipped, as the rating list
// reader skips them: a value it could not read back is never written.
std::optional<int> to_int(QStringView s)
{
    if (!is_whole(s))
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        v = v * 10 + (s[i].unicode() - u'0');
        if (v > limit)
            return std::nullopt;
    }
    return int(negative ? -v : v);
}

QStringView without_trailing_percents(QStringView s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char('%'))
        s.chop(1);
    return s;
}


// games * score / 100 rounded to one decimal, ties to even on the exact
// double value (20.25 gives 20.2).
double points(int games, int score)
{
    if (games == 0)
        return 0.0;
    const double raw = double(qint64(games) * qint64(score)) / 100.0;
    char buf[64];
    const auto w = std::to_chars(buf, buf + sizeof buf, raw, std::chars_format::fixed, 1);
    double rounded = 0.0;
    std::from_chars(buf, w.ptr, rounded);
    return rounded;
}

bool is_reserved_name(const QString &name)
{
    if (name.size() != 4 && name.size() != 6)
        return false;
    const QString lower = name.toLower();
    return lower == QLatin1String("rank") || lower == QLatin1String("name")
        || lower == QLatin1String("player");
}

QString join(const std::vector<QStringView> &tokens, size_t from, size_t to)
{
    QString out;
    for (size_t k = from; k < to; ++k) {
        if (k > from)
            out += QLatin1Char(' ');
        out += tokens[k];
    }
    return out;
}

// Rightmost i >= 4 whose token is a percent-signed whole number preceded by
// three whole numbers (games and the two margins).
std::optional<size_t> find_score(const std::vector<QStringView> &tokens)
{
    for (size_t i = tokens.size() - 1; i >= 4; --i) {
        const QStringView t = tokens[i];
        if (t.back() != QLatin1Char('%') || !is_whole(without_trailing_percents(t)))
            continue;
        if (is_whole(tokens[i - 1]) && is_whole(tokens[i - 2]) && is_whole(tokens[i - 3]))
            return i;
    }
    return std::nullopt;
}

// One row after the header, or nothing when the line is no usable row.
std::optional<RatingEntry> read_row(const std::vector<QStringView> &tokens)
{
    RatingEntry e;
    const std::optional<int> rank = to_int(tokens[0]);
    if (!rank)
        return std::nullopt;
    e.rank = *rank;

    std::optional<double> elo;
    if (const std::optional<size_t> s = find_score(tokens)) {
        if (*s < 5)
            return std::nullopt;
        const size_t elo_index = *s - 4;
        e.name = join(tokens, 1, elo_index);
        elo = read_truncated_real(tokens[elo_index]);
        const std::optional<int> games = to_int(tokens[*s - 1]);
        const std::optional<int> score = to_int(without_trailing_percents(tokens[*s]));
        if (!games || !score)
            return std::nullopt;
        e.played = *games;
        e.pct = *score;
    } else {
        e.name = join(tokens, 1, tokens.size() - 1);
        elo = read_truncated_real(tokens.back());
    }
    if (!elo)
        return std::nullopt;
    e.elo = *elo;
    if (e.name.isEmpty() || is_reserved_name(e.name))
        return std::nullopt;
    e.pts = points(e.played, e.pct);
    return e;
}

} // namespace

namespace bayeselo {

const QRegularExpression &PROMPT_RE()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9 _-]*>\\s*"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

QString strip_prompts(const QString &line)
{
    return strip_view(line).toString();
}

QList<RatingEntry> read_ratings_table(QStringView output)
{
    QList<RatingEntry> entries;
    QSet<int> seen_ranks;
    bool in_table = false;
    std::vector<QStringView> tokens;
    qsizetype start = 0;
    while (start <= output.size()) {
        qsizetype end = output.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = output.size();
        const QStringView line = strip_view(output.sliced(start, end - start));
        start = end + 1;

        if (line.isEmpty())
            continue;
        if (is_header(line)) {
            in_table = true;
            continue;
        }
        if (!in_table || starts_with_time(line))
            continue;
        split_tokens(line, tokens);
        if (tokens.size() < 5)
            continue;
        std::optional<RatingEntry> entry = read_row(tokens);
        if (!entry || seen_ranks.contains(entry->rank))
            continue;
        seen_ranks.insert(entry->rank);
        entries.append(std::move(*entry));
    }
    return entries;
}

QString convert_to_ordo_format(const QString &output)
{
    QList<RatingEntry> entries = read_ratings_table(output);
    if (entries.isEmpty())
        return QString();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RatingEntry &a, const RatingEntry &b) { return a.elo > b.elo; });
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].rank = int(i + 1);
    return write_rating_list(entries);
}

}  // namespace bayeselo
