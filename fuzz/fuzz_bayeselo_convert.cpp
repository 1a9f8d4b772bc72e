#include "fuzz_check.h"

#include "tests/support/reference_rules.h"

#include "calc/bayeselo_convert.h"
#include "calc/bayeselo_convert_detail.h"
#include "results/rating_list.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The cleaning rule told with the prompt pattern itself: trailing white space
// off, then prompts off the front until none is left.
QString strip_prompts_by_pattern(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace())
        --end;
    QString rest = line.left(end);
    while (true) {
        const QRegularExpressionMatch m = bayeselo::prompt_reference_re().match(rest);
        if (!m.hasMatch())
            return rest;
        rest = rest.mid(m.capturedLength());
    }
}

void check_lines(const QString &output)
{
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QString cleaned = bayeselo::strip_prompts(line);
        FUZZ_CHECK(cleaned == strip_prompts_by_pattern(line));
        FUZZ_CHECK(bayeselo::strip_prompts(cleaned) == cleaned);
    }
}

bool is_reserved(const QString &name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("rank") || lower == QLatin1String("name")
        || lower == QLatin1String("player");
}

void check_table(const QList<RatingEntry> &rows)
{
    QSet<int> ranks;
    for (const RatingEntry &e : rows) {
        FUZZ_CHECK(!e.name.isEmpty());
        FUZZ_CHECK(!is_reserved(e.name));
        FUZZ_CHECK(e.name == e.name.simplified());
        FUZZ_CHECK(e.elo == std::trunc(e.elo));
        FUZZ_CHECK(!ranks.contains(e.rank));
        ranks.insert(e.rank);
    }
}

// The rating list reader takes back every written row as long as no name holds
// a colon and no count is negative (its grammar has no sign for them).
bool reads_back(const QList<RatingEntry> &rows)
{
    return std::all_of(rows.cbegin(), rows.cend(), [](const RatingEntry &e) {
        return !e.name.contains(QLatin1Char(':')) && e.played >= 0 && e.pct >= 0;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString output = utf8_text(data, size);
    check_lines(output);

    const QList<RatingEntry> rows = bayeselo::read_ratings_table(output);
    check_table(rows);

    const QString converted = bayeselo::convert_to_ordo_format(output);
    if (rows.isEmpty()) {
        FUZZ_CHECK(converted.isEmpty());
        return 0;
    }
    FUZZ_CHECK(converted.endsWith(QLatin1Char('\n')));
    FUZZ_CHECK(converted.count(QLatin1Char('\n')) == rows.size() + 1);

    if (!reads_back(rows))
        return 0;
    QList<RatingEntry> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RatingEntry &a, const RatingEntry &b) { return a.elo > b.elo; });
    for (qsizetype i = 0; i < sorted.size(); ++i)
        sorted[i].rank = int(i + 1);
    const QList<RatingEntry> back = parse_rating_list(converted);
    FUZZ_CHECK(back.size() == converted.count(QLatin1Char('\n')) - 1);
    FUZZ_CHECK(back.size() == sorted.size());
    // The file holds no margins, and points read from a table's total are
    // written with one decimal.
    for (qsizetype i = 0; i < back.size() && i < sorted.size(); ++i) {
        FUZZ_CHECK(back[i].rank == sorted[i].rank);
        FUZZ_CHECK(back[i].name == sorted[i].name);
        FUZZ_CHECK(back[i].elo == sorted[i].elo);
        FUZZ_CHECK(back[i].played == sorted[i].played);
        FUZZ_CHECK(back[i].pct == sorted[i].pct);
        FUZZ_CHECK(std::fabs(back[i].pts - sorted[i].pts) <= 0.05 + 1e-9 * std::fabs(sorted[i].pts));
        FUZZ_CHECK(!back[i].err_plus && !back[i].err_minus);
    }
    // The table's own text carries the margins of every row that has them.
    const bayeselo::Conversion c = bayeselo::convert(output);
    FUZZ_CHECK(c.understood);
    FUZZ_CHECK(c.rating_text == converted);
    FUZZ_CHECK(parse_rating_list(c.display_text).size() == back.size());
    return 0;
}
