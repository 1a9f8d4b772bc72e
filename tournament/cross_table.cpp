/*
 * Matches ranking names to the players of a game table, gives those with games consecutive rows in
 * ranking order, then adds each pairing between two of them to both cells and both totals.
 */
#include "tournament/cross_table.h"

#include <algorithm>

CrossTable CrossTable::build(const ratingcore::GameTable &games, const QStringList &order)
{
    // Filled from the end, as insert replaces: a name listed twice keeps its first position, and
    // the later one finds no player below.
    QHash<QString, int> rank;
    for (int i = int(order.size()) - 1; i >= 0; --i)
        rank.insert(order.at(i), i);

    // Game names are the scanner's bytes; decoded once each.
    const std::vector<std::uint64_t> played = games.games_per_player();
    QList<int> rank_of(games.player_count(), -1);
    QList<int> player_at(order.size(), -1);
    for (int p = 0; p < games.player_count(); ++p) {
        if (played[std::size_t(p)] == 0)
            continue;
        const std::string &raw = games.names()[std::size_t(p)];
        const int r = rank.value(QString::fromUtf8(raw.data(), qsizetype(raw.size())), -1);
        if (r >= 0) {
            // Players whose bytes decode to the same name share a rank, so their games merge.
            rank_of[p] = r;
            player_at[r] = p;
        }
    }
    CrossTable t;
    for (int r = 0; r < order.size(); ++r) {
        if (player_at.at(r) < 0)
            continue;
        t._index.insert(order.at(r), int(t._names.size()));
        t._names.append(order.at(r));
    }
    // Rows skip unplayed ranks: if only rank 1 has no games, rank 2 gets row 1.
    QList<int> slot(games.player_count(), -1);
    for (int p = 0; p < games.player_count(); ++p) {
        if (rank_of.at(p) >= 0)
            slot[p] = t._index.value(order.at(rank_of.at(p)));
    }
    t._totals.resize(t._names.size());

    for (const ratingcore::PairResults &pair : games.pairs()) {
        const int w = slot[pair.white];
        const int b = slot[pair.black];
        if (w < 0 || b < 0)
            continue;
        const HeadToHead white = ratingcore::white_side(pair);
        const HeadToHead black = ratingcore::black_side(pair);
        // Added, not assigned: a pairing with colours reversed lands in the same two cells.
        t._cells[key(w, b)] += white;
        t._cells[key(b, w)] += black;
        t._totals[w] += white;
        t._totals[b] += black;
    }
    t._games = games.games();
    t._skipped = games.skipped();
    return t;
}

HeadToHead CrossTable::at(int row, int col) const
{
    return _cells.value(key(row, col));
}

std::uint64_t CrossTable::most_pairing_games() const
{
    std::uint64_t most = 0;
    for (const HeadToHead &h : _cells)
        most = std::max(most, h.games());
    return most;
}
