/*
 * Fuzzes the PGN game reader by reading each input twice, whole and in pieces, and demanding equal
 * tables. The table read in pieces also has its totals checked against one another and against the
 * scanner's own count. For plain ASCII input, the engine names must also be those that the
 * window's tag rule finds line by line. A failed check aborts the process.
 */
#include "fuzz_check.h"

#include "tests/support/reference_rules.h"

#include "anchors/pgn_engines.h"
#include "ratingcore/pgn_reader.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <string_view>

// The game reader of the bundled calculators is plain C++; the window's tag
// rule is linked in only to check that both agree on the engine names.

namespace {

using ratingcore::GameTable;

// games_seen is counted by the scanner, apart from the table, so the first check shows that each
// game was either stored or skipped.
void check_table(const GameTable &table, std::uint64_t games_seen)
{
    FUZZ_CHECK(table.games() + table.skipped() == games_seen);
    FUZZ_CHECK(table.games() == table.white_wins() + table.draws() + table.black_wins());

    const auto &names = table.names();
    for (int i = 0; i < table.player_count(); ++i) {
        const std::string &name = names[std::size_t(i)];
        FUZZ_CHECK(!name.empty());
        // This also proves the names unique: of two equal names, find could return the index of
        // only one.
        FUZZ_CHECK(table.find(name) == i);
    }

    std::uint64_t in_pairs = 0;
    QSet<QPair<int, int>> pairings;
    for (const ratingcore::PairResults &p : table.pairs()) {
        FUZZ_CHECK(p.white >= 0 && p.white < table.player_count());
        FUZZ_CHECK(p.black >= 0 && p.black < table.player_count());
        FUZZ_CHECK(p.white != p.black);
        FUZZ_CHECK(p.games() > 0);
        // Colours matter: (0, 1) and (1, 0) are two pairings, but neither may appear twice.
        FUZZ_CHECK(!pairings.contains({p.white, p.black}));
        pairings.insert({p.white, p.black});
        in_pairs += p.games();
    }
    FUZZ_CHECK(in_pairs == table.games());

    std::uint64_t per_player = 0;
    for (std::uint64_t g : table.games_per_player())
        per_player += g;
    // Each game counts once for both of its players, so 3 games give a sum of 6.
    FUZZ_CHECK(per_player == 2 * table.games());
    double points = 0.0;
    for (double p : table.points_per_player())
        points += p;
    // A game shares out one point, as 1 + 0 or 0.5 + 0.5. Halves are exact in binary, so the sum
    // can be compared without a tolerance.
    FUZZ_CHECK(points == double(table.games()));
}

// Names and pairs are compared index by index, so even a different order counts as a difference.
bool same_tables(const GameTable &a, const GameTable &b)
{
    if (a.names() != b.names() || a.pairs().size() != b.pairs().size() || a.skipped() != b.skipped())
        return false;
    for (std::size_t i = 0; i < a.pairs().size(); ++i) {
        const ratingcore::PairResults &x = a.pairs()[i];
        const ratingcore::PairResults &y = b.pairs()[i];
        if (x.white != y.white || x.black != y.black || x.white_wins != y.white_wins
            || x.draws != y.draws || x.black_wins != y.black_wins)
            return false;
    }
    return true;
}

// Feeds the text in pieces cut after every `lines`-th line end, as the file
// reader cuts its blocks.
GameTable read_in_pieces(std::string_view text, int lines)
{
    GameTable table;
    ratingcore::PgnScanner scanner(table);
    std::size_t start = 0;
    std::size_t at = 0;
    int seen = 0;
    while (at < text.size()) {
        // seen grows only at a line end, thanks to the short circuit. With lines = 2 the cuts fall
        // after the 2nd, 4th and 6th line ends, and each piece keeps its own.
        if (text[at++] == '\n' && ++seen % lines == 0) {
            scanner.feed(text.data() + start, at - start);
            start = at;
        }
    }
    if (start < text.size())
        scanner.feed(text.data() + start, text.size() - start);
    // Totals are read only after finish, once the scanner knows that no more text follows.
    scanner.finish();
    check_table(table, scanner.games_seen());
    return table;
}

// Within printable ASCII, tabs and line feeds, both readers follow one tag
// rule; beyond it they differ on purpose (the window trims every Unicode
// blank and ends lines at carriage returns too).
bool plain_ascii(std::string_view text)
{
    return std::all_of(text.cbegin(), text.cend(), [](char c) {
        return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\n';
    });
}

void check_names_match_window(std::string_view text, const GameTable &table)
{
    QSet<QString> window;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const QString line = QString::fromLatin1(text.data() + start, qsizetype(end - start));
        // The table may hold no empty name, so empty ones are left out here too. Names come from
        // every tag line, whether or not its game counts.
        if (const std::optional<QString> name = pgn_tag_name(line); name && !name->isEmpty())
            window.insert(*name);
        start = end + 1;
    }
    QSet<QString> core;
    for (const std::string &name : table.names())
        core.insert(QString::fromStdString(name));
    FUZZ_CHECK(core == window);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    GameTable whole;
    ratingcore::read_pgn_text(text, whole);

    // The last byte picks 1 to 4 lines per piece: a final line feed, 10, gives 1 + 10 % 4 = 3.
    // Empty input has no last byte and takes 1.
    const GameTable pieces = read_in_pieces(text, size > 0 ? 1 + data[size - 1] % 4 : 1);
    FUZZ_CHECK(same_tables(whole, pieces));

    if (plain_ascii(text))
        check_names_match_window(text, whole);
    return 0;
}
