/*
 * Turns a ranked list of players, and for the head-to-head file the game table too, into finished
 * text or CSV strings; nothing here sorts the ranking or writes to disk. Each builder walks the
 * ranking in the order given and takes row numbers from the position, so the caller's order is the
 * printed order. Both outputs with a confidence column fetch the spread of a rating difference
 * through a callback keyed by game-table index, and round the difference to a tenth before the
 * confidence is computed.
 */
#include "report.h"

#include "ratingcore/game_table.h"
#include "ratingcore/head_to_head.h"
#include "ratingcore/superiority.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace ordo {

namespace {

// The pattern must consume exactly one double. Output beyond 63 characters is cut, not written
// past the buffer.
std::string format(const char *pattern, double a)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// Pads by characters, because printf's own field width counts bytes and would push rows with
// accented names out of line. Text already wide enough comes back whole, never cut.
std::string padded(const std::string &text, std::size_t width)
{
    const std::size_t w = display_width(text);
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string right(const std::string &text, std::size_t width)
{
    const std::size_t w = display_width(text);
    return w >= width ? text : std::string(width - w, ' ') + text;
}

// Without games the score is 0, which keeps a NaN out of the lists.
double percent(double points, std::uint64_t games)
{
    return games ? 100.0 * points / static_cast<double>(games) : 0.0;
}

double percent(const RankedPlayer &p)
{
    return percent(p.points, p.games);
}

// A quote inside the text is doubled, so a"b becomes "a""b".
std::string csv_quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// Rounded to the printed decimal without a negative zero.
double tenths(double x)
{
    const double r = std::round(x * 10) / 10;
    // -0.04 rounds to -0.0, which compares equal to 0 and is replaced by plain 0.0; otherwise it
    // would print with a minus sign.
    return r == 0 ? 0.0 : r;
}

using Tally = ratingcore::HeadToHead;

}  // namespace

std::size_t display_width(const std::string &text)
{
    // Counts every byte except UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte é counts
    // once.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string rating_list_text(const std::vector<RankedPlayer> &ranking, double white_advantage,
                             std::optional<double> white_advantage_sd)
{
    // The name column is as wide as the longest name plus four blanks.
    std::size_t width = 6;
    // The starting width of 6 is the length of "PLAYER", so the header fits even over shorter
    // names or an empty ranking.
    for (const RankedPlayer &p : ranking)
        width = std::max(width, display_width(p.name));
    width += 4;

    const bool errors = white_advantage_sd.has_value();
    std::string out = "\n   # " + padded("PLAYER", width) + (errors ? ":  RATING  ERROR  POINTS  PLAYED   (%)\n"
                                                                     : ":  RATING  POINTS  PLAYED   (%)\n");
    int rank = 0;
    for (const RankedPlayer &p : ranking) {
        char numbers[128];
        // The dashes fill seven characters like "%7.1f", and without errors the string is empty,
        // so one row pattern serves all three cases.
        const std::string error = !errors ? std::string() : p.anchor ? std::string("   ----") : format("%7.1f", p.error);
        std::snprintf(numbers, sizeof numbers, "%8.1f%s%8.1f%8llu%6.0f", p.rating, error.c_str(), p.points,
                      static_cast<unsigned long long>(p.games), percent(p));
        char position[16];
        std::snprintf(position, sizeof position, "%4d ", ++rank);
        out += position + padded(p.name, width) + ":" + numbers + "\n";
    }
    out += "\nWhite advantage = " + format("%.2f", white_advantage);
    if (errors)
        out += " +/- " + format("%.2f", *white_advantage_sd);
    // The model has no draw parameter: the rate between equals is fixed.
    out += errors ? "\nDraw rate (equal opponents) = 50.00 % +/- 0.00\n\n"
                  : "\nDraw rate (equal opponents) = 50.00 %\n\n";
    return out;
}

std::string rating_list_csv(const std::vector<RankedPlayer> &ranking, bool with_errors)
{
    std::string out = "\"#\",\"PLAYER\",\"RATING\",\"ERROR\",\"POINTS\",\"PLAYED\",\"(%)\"\n";
    int rank = 0;
    for (const RankedPlayer &p : ranking) {
        // The error is made a string first because it is either a bare number or a quoted dash.
        const std::string error = with_errors && !p.anchor ? format("%.1f", p.error) : std::string("\"-\"");
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, ",%.1f,%s,%.2f,%llu,%.2f\n", p.rating, error.c_str(), p.points,
                      static_cast<unsigned long long>(p.games), percent(p));
        out += std::to_string(++rank) + "," + csv_quoted(p.name) + numbers;
    }
    return out;
}

std::string superiority_matrix_csv(const std::vector<RankedPlayer> &ranking, const DifferenceSd &difference_sd)
{
    // Real Ordo pads the names to 21 characters (longer ones stay whole).
    constexpr std::size_t kNameWidth = 21;
    std::string out = "\"N\",\"NAME\"";
    // Columns and rows are both numbered from 0 here, while the rating lists start at 1.
    for (std::size_t c = 0; c < ranking.size(); ++c)
        out += "," + std::to_string(c);
    out += "\n";
    for (std::size_t r = 0; r < ranking.size(); ++r) {
        const RankedPlayer &p = ranking[r];
        out += std::to_string(r) + "," + csv_quoted(right(p.name, kNameWidth));
        for (std::size_t c = 0; c < ranking.size(); ++c) {
            // The comma comes before the diagonal test, so the empty cell still holds its place
            // and each row keeps the same number of fields.
            out += ",";
            if (c == r)
                continue;
            const RankedPlayer &q = ranking[c];
            // The callback is called without a test, so it must be set whenever the ranking has
            // two or more players.
            const double sd = difference_sd(p.player, q.player);
            out += format("%.1f", ratingcore::superiority_percent(tenths(p.rating - q.rating), sd));
        }
        out += "\n";
    }
    return out;
}

std::string head_to_head_text(const ratingcore::GameTable &table, const std::vector<RankedPlayer> &ranking,
                              const DifferenceSd &difference_sd)
{
    const int n = table.player_count();
    // Maps a game-table index to its place in the ranking; -1 marks players left out, whose games
    // are skipped below.
    std::vector<int> rank_of(n, -1);
    for (std::size_t r = 0; r < ranking.size(); ++r)
        rank_of[ranking[r].player] = static_cast<int>(r);

    // Results per ranked pair, from the first's side; the opponents of each
    // player in rank order.
    std::unordered_map<std::uint64_t, Tally> tallies;
    std::vector<std::vector<int>> met(ranking.size());
    auto tally_of = [&](int a, int b) -> Tally & {
        // The second rank is below the ranking's size, so no two ordered pairs share a key: with 5
        // players, ranks 2 and 3 give 13, and 3 and 2 give 17.
        const std::uint64_t key = static_cast<std::uint64_t>(rank_of[a]) * ranking.size() + rank_of[b];
        const auto [it, added] = tallies.try_emplace(key);
        // Two players may meet in both colours; only the first insertion records the opponent, so
        // it gets a single row.
        if (added)
            met[rank_of[a]].push_back(rank_of[b]);
        return it->second;
    };
    for (const ratingcore::PairResults &pair : table.pairs()) {
        if (pair.games() == 0 || rank_of[pair.white] < 0 || rank_of[pair.black] < 0)
            continue;
        // Each result is booked once from either side, so every player's section can be built from
        // its own tallies.
        tally_of(pair.white, pair.black) += ratingcore::white_side(pair);
        tally_of(pair.black, pair.white) += ratingcore::black_side(pair);
    }

    std::size_t width = 0;
    for (const RankedPlayer &p : ranking)
        width = std::max(width, display_width(p.name));

    std::string out = "Head to head statistics:\n\n";
    for (std::size_t r = 0; r < ranking.size(); ++r) {
        const RankedPlayer &p = ranking[r];
        std::vector<int> &opponents = met[r];
        // Opponents were collected in the table's order; sorting their ranks restores the
        // ranking's order.
        std::sort(opponents.begin(), opponents.end());
        Tally total;
        for (int o : opponents)
            total += tallies[r * ranking.size() + o];
        // The signed totals also set the column widths below. No single opponent's count exceeds
        // the total, so it fits: with "+120", 7 wins are padded to four characters.
        const std::string wins = "+" + std::to_string(total.wins);
        const std::string draws = "=" + std::to_string(total.draws);
        const std::string losses = "-" + std::to_string(total.losses);
        char line[256];
        // The bracketed counts are summed over ranked opponents, while games and percentage come
        // from the player's own entry.
        std::snprintf(line, sizeof line, "%7.1f :%7llu (%s,%s,%s),%6.1f %%\n\n", p.rating,
                      static_cast<unsigned long long>(p.games), wins.c_str(), draws.c_str(), losses.c_str(),
                      percent(p));
        out += std::to_string(r + 1) + ") " + padded(p.name, width) + line;

        // The extra 8 matches the "%7.1f " after the name above, so the colons line up under a
        // one-digit rank.
        out += "   " + padded("vs.", width + 8) + ":  games (" + right("+", wins.size()) + ","
            + right("=", draws.size()) + "," + right("-", losses.size()) + "),   (%) :    Diff,    SD, CFS (%)\n";
        for (int o : opponents) {
            const Tally &t = tallies[r * ranking.size() + o];
            const RankedPlayer &q = ranking[o];
            // The rounded value is both printed and used for the confidence, so the two agree.
            const double diff = tenths(p.rating - q.rating);
            std::string spread;
            if (difference_sd) {
                const double sd = difference_sd(p.player, q.player);
                spread = format("%6.1f,", sd) + format("%7.1f", ratingcore::superiority_percent(diff, sd));
            } else {
                // An empty callback means no spread is known; the dashes take the same 14
                // characters as the numbers would.
                spread = right("-", 6) + "," + right("-", 7);
            }
            std::snprintf(line, sizeof line, "%7llu (%s,%s,%s), %5.1f : %+7.1f,", static_cast<unsigned long long>(t.games()),
                          right(std::to_string(t.wins), wins.size()).c_str(),
                          right(std::to_string(t.draws), draws.size()).c_str(),
                          right(std::to_string(t.losses), losses.size()).c_str(),
                          percent(t.wins + 0.5 * t.draws, t.games()), diff);
            out += "   " + padded(q.name, width + 8) + ":" + line + spread + "\n";
        }
        out += "\n";
    }
    return out;
}

}  // namespace ordo
