#pragma once

#include "ratingcore/game_table.h"
#include "ratingcore/head_to_head.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One engine's games against another, from the first engine's side.
using HeadToHead = ratingcore::HeadToHead;

// Every pairing's results, engines in a given order. Stored sparsely so that
// memory follows the pairings that were played, not the square of engines.
class CrossTable {
public:
    CrossTable() = default;

    // The engines of `order` (a ranking) that have finished games, in that
    // order, each once. Games against any other engine are left out, of the
    // totals too: the view shows one event, never the ranking merged with
    // whatever else the PGN holds.
    static CrossTable build(const ratingcore::GameTable &games, const QStringList &order);

    int size() const { return int(_names.size()); }
    const QStringList &names() const { return _names; }
    int index_of(const QString &name) const { return _index.value(name, -1); }

    // Row engine's results against the column engine; all zero when they never met.
    HeadToHead at(int row, int col) const;
    const HeadToHead &total(int row) const { return _totals.at(row); }
    // The most games any one pairing played; 0 without games.
    std::uint64_t most_pairing_games() const;
    // Number of distinct pairings with games.
    int pairings() const { return int(_cells.size()) / 2; }

    // The whole PGN's counts, games between engines not shown included.
    std::uint64_t games() const { return _games; }
    std::uint64_t skipped() const { return _skipped; }

private:
    static std::uint64_t key(int row, int col) { return (std::uint64_t(std::uint32_t(row)) << 32) | std::uint32_t(col); }

    QStringList _names;
    QHash<QString, int> _index;
    QHash<std::uint64_t, HeadToHead> _cells;
    QList<HeadToHead> _totals;
    std::uint64_t _games = 0;
    std::uint64_t _skipped = 0;
};
