#include "fuzz_check.h"

#include "results/rating_list_names.h"
#include "results/rating_list.h"

#include <cmath>
#include <limits>

namespace {

// Ratings and points are written with one decimal, so reading a written list
// back gives each value rounded to one place, and writing that again changes
// nothing.
bool same_to_one_decimal(double written, double read)
{
    const double slack = 0.05 + 4 * std::numeric_limits<double>::epsilon() * std::abs(written);
    return std::abs(written - read) <= slack;
}

void check_entries(const QList<RatingEntry> &entries)
{
    for (const RatingEntry &e : entries) {
        FUZZ_CHECK(e.rank >= 0);
        FUZZ_CHECK(e.played >= 0);
        FUZZ_CHECK(e.pct >= 0);
        FUZZ_CHECK(e.pts >= 0.0);
        FUZZ_CHECK(std::isfinite(e.elo));
        FUZZ_CHECK(std::isfinite(e.pts));
        FUZZ_CHECK(e.name == e.name.trimmed());
        FUZZ_CHECK(!e.name.contains(QLatin1Char('\n')));
    }
}

// A written list reads back entry for entry when no name holds a colon (the
// reader cuts a name at its first colon that a row's tail follows).
void check_round_trip(const QList<RatingEntry> &entries)
{
    QList<RatingEntry> plain;
    for (const RatingEntry &e : entries) {
        if (!e.name.contains(QLatin1Char(':')))
            plain.append(e);
    }
    const QString written = write_rating_list(plain);
    const QList<RatingEntry> back = parse_rating_list(written);
    FUZZ_CHECK(back.size() == plain.size());
    for (qsizetype i = 0; i < back.size(); ++i) {
        FUZZ_CHECK(back[i].rank == plain[i].rank);
        FUZZ_CHECK(back[i].name == plain[i].name);
        FUZZ_CHECK(back[i].played == plain[i].played);
        FUZZ_CHECK(back[i].pct == plain[i].pct);
        FUZZ_CHECK(same_to_one_decimal(plain[i].elo, back[i].elo));
        FUZZ_CHECK(same_to_one_decimal(plain[i].pts, back[i].pts));
    }
    FUZZ_CHECK(write_rating_list(back) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = utf8_text(data, size);
    const QList<RatingEntry> entries = parse_rating_list(text);
    check_entries(entries);
    check_round_trip(entries);

    for (const QString &name : rating_list_names(text))
        FUZZ_CHECK(name == name.trimmed());
    return 0;
}
