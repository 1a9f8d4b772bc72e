#include "calc/bayeselo_convert.h"

#include "calc/bayeselo_convert_detail.h"
#include "results/rating_list.h"
#include "text/number_text.h"
#include "text/scan.h"

#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Lines are cleaned and tested by hand rather than with regular expressions:
// one pass per line keeps the conversion linear however long the lines, and
// however many prompts a line carries.

namespace {

using text::is_digit;
using text::skip_digits;
using text::skip_spaces;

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

QStringView strip_view(QStringView line)
{
    line = text::without_trailing_spaces(line);
    qsizetype i = 0;
    while (i < line.size() && is_ascii_letter(line[i])) {
        qsizetype j = i + 1;
        while (j < line.size() && is_prompt_char(line[j]))
            ++j;
        if (j == line.size() || line[j] != QLatin1Char('>'))
            break;
        i = skip_spaces(line, j + 1);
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
    qsizetype i = skip_spaces(s, 0);
    if (!match_word(s, i, "rank"))
        return false;
    const qsizetype after = skip_spaces(s, i);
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
    qsizetype i = skip_spaces(s, 0);
    while (i < s.size()) {
        const qsizetype j = text::skip_non_spaces(s, i);
        tokens.push_back(s.sliced(i, j - i));
        i = skip_spaces(s, j);
    }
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

// Which value of a row holds what, as the header's titles after Name say;
// -1 where the table has no such column.
struct Columns {
    size_t count = 0;  // values per row
    int rating = -1, plus = -1, minus = -1, games = -1, score = -1, points = -1;

    // The rating, the games and the score or the points: enough for a row.
    bool usable() const { return rating >= 0 && games >= 0 && (score >= 0 || points >= 0); }
};

// Classic builds title the columns "Elo + - games score oppo. draws", current
// ones "Rating Δ + - # Σ Σ% W L D W% =% OppR"; either spelling is accepted.
Columns read_header_titles(const std::vector<QStringView> &tokens)
{
    Columns c;
    // tokens[0] and tokens[1] are Rank and Name.
    c.count = tokens.size() - 2;
    for (size_t k = 2; k < tokens.size(); ++k) {
        const QString t = tokens[k].toString().toLower();
        const int at = int(k - 2);
        int *slot = nullptr;
        if (t == QLatin1String("elo") || t == QLatin1String("rating"))
            slot = &c.rating;
        else if (t == QLatin1String("+"))
            slot = &c.plus;
        else if (t == QLatin1String("-"))
            slot = &c.minus;
        else if (t == QLatin1String("games") || t == QLatin1String("#"))
            slot = &c.games;
        else if (t == QLatin1String("score") || t == QStringLiteral("σ%"))
            slot = &c.score;
        else if (t == QStringLiteral("σ"))
            slot = &c.points;
        if (slot) {
            // A title twice leaves the layout unclear.
            if (*slot >= 0)
                return Columns{};
            *slot = at;
        }
    }
    return c;
}

// A real number of a row: surrounding blanks, sign, decimals, exponent;
// percent signs after a score go.
std::optional<double> row_real(QStringView token)
{
    return read_finite_real(without_trailing_percents(token));
}

enum class RowFit { Fits, Skip, Broken };

// One row under the header: a whole-number rank, the name, then exactly as
// many values as the header has titles after Name. Broken when a line that
// opens with a rank does not fit the header. Whole numbers that do not fit an
// int do not read, as in the rating list reader: a value it could not read
// back is never written.
RowFit read_row(const std::vector<QStringView> &tokens, const Columns &cols, RatingEntry &e)
{
    const std::optional<int> rank = read_whole_int(tokens[0]);
    if (!rank)
        return RowFit::Skip;
    // With exactly the values and no name, the values must still read; the
    // row then gives no entry and its rank stays free.
    if (tokens.size() < cols.count + 1)
        return RowFit::Broken;
    const size_t first_value = tokens.size() - cols.count;
    const auto value = [&](int column) { return tokens[first_value + size_t(column)]; };

    e = RatingEntry{};
    e.rank = *rank;
    e.name = join(tokens, 1, first_value);
    const std::optional<double> elo = read_truncated_real(value(cols.rating));
    const std::optional<int> games = read_whole_int(value(cols.games));
    if (!elo || !games || *games < 0)
        return RowFit::Broken;
    e.elo = *elo;
    e.played = *games;
    std::optional<double> score;
    if (cols.score >= 0) {
        score = row_real(value(cols.score));
        if (!score)
            return RowFit::Broken;
    }
    if (cols.points >= 0) {
        const std::optional<double> pts = row_real(value(cols.points));
        if (!pts || *pts < 0)
            return RowFit::Broken;
        e.pts = *pts;
        if (!score)
            score = e.played > 0 ? *pts * 100.0 / e.played : 0.0;
    } else {
        e.pts = points(e.played, int(std::lround(*score)));
    }
    if (*score < 0 || *score > 1e6)
        return RowFit::Broken;
    e.pct = int(std::lround(*score));
    for (const auto &[column, target] : {std::pair{cols.plus, &e.err_plus}, std::pair{cols.minus, &e.err_minus}}) {
        if (column < 0)
            continue;
        const std::optional<double> margin = row_real(value(column));
        if (!margin)
            return RowFit::Broken;
        *target = std::fabs(*margin);
    }
    if (e.name.isEmpty() || is_reserved_name(e.name))
        return RowFit::Skip;
    return RowFit::Fits;
}

} // namespace

namespace bayeselo {

QString strip_prompts(const QString &line)
{
    return strip_view(line).toString();
}

RatingsTable read_table(QStringView output)
{
    RatingsTable table;
    QSet<int> seen_ranks;
    std::optional<Columns> cols;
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
            split_tokens(line, tokens);
            cols = read_header_titles(tokens);
            if (!cols->usable()) {
                table.understood = false;
                break;
            }
            table.exact_points = cols->points >= 0;
            continue;
        }
        if (!cols || starts_with_time(line))
            continue;
        split_tokens(line, tokens);
        RatingEntry entry;
        const RowFit fit = read_row(tokens, *cols, entry);
        if (fit == RowFit::Broken) {
            table.understood = false;
            break;
        }
        if (fit == RowFit::Skip || seen_ranks.contains(entry.rank))
            continue;
        seen_ranks.insert(entry.rank);
        table.entries.append(std::move(entry));
    }
    // Never a row from a layout that was not understood.
    if (!table.understood)
        table.entries.clear();
    return table;
}

QList<RatingEntry> read_ratings_table(QStringView output)
{
    return read_table(output).entries;
}

Conversion convert(const QString &output)
{
    return lay_out(read_table(output));
}

Conversion lay_out(RatingsTable table)
{
    Conversion result;
    result.understood = table.understood;
    if (table.entries.isEmpty())
        return result;
    QList<RatingEntry> &entries = table.entries;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RatingEntry &a, const RatingEntry &b) { return a.elo > b.elo; });
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].rank = int(i + 1);
    result.rating_text = write_rating_list(entries);
    const bool margins = std::all_of(entries.cbegin(), entries.cend(), [](const RatingEntry &e) {
        return e.err_plus.has_value() && e.err_minus.has_value();
    });
    result.display_text = margins ? write_rating_list(entries, ErrorSource::Margins) : result.rating_text;
    return result;
}

QString convert_to_ordo_format(const QString &output)
{
    return convert(output).rating_text;
}

}  // namespace bayeselo
