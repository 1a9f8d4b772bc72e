#include "tournament/cross_table.h"

#include <tuple>

CrossTable CrossTable::build(const ratingcore::GameTable &games, const QStringList &order)
{
    CrossTable t;
    for (const QString &name : order) {
        if (t._index.contains(name))
            continue;
        t._index.insert(name, int(t._names.size()));
        t._names.append(name);
    }
    t._ranked = int(t._names.size());

    // Game names are the scanner's bytes; decoded once each.
    QList<int> slot(games.player_count(), -1);
    for (int p = 0; p < games.player_count(); ++p) {
        const std::string &raw = games.names()[std::size_t(p)];
        const QString name = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        int at = t._index.value(name, -1);
        if (at < 0) {
            at = int(t._names.size());
            t._index.insert(name, at);
            t._names.append(name);
        }
        slot[p] = at;
    }
    t._totals.resize(t._names.size());

    for (const ratingcore::PairResults &pair : games.pairs()) {
        const int w = slot[pair.white];
        const int b = slot[pair.black];
        HeadToHead &wb = t._cells[key(w, b)];
        wb.wins += pair.white_wins;
        wb.draws += pair.draws;
        wb.losses += pair.black_wins;
        HeadToHead &bw = t._cells[key(b, w)];
        bw.wins += pair.black_wins;
        bw.draws += pair.draws;
        bw.losses += pair.white_wins;
        for (auto [side, won, lost] : {std::tuple{w, pair.white_wins, pair.black_wins},
                                       std::tuple{b, pair.black_wins, pair.white_wins}}) {
            HeadToHead &total = t._totals[side];
            total.wins += won;
            total.draws += pair.draws;
            total.losses += lost;
        }
    }
    t._games = games.games();
    t._skipped = games.skipped();
    return t;
}

HeadToHead CrossTable::at(int row, int col) const
{
    return _cells.value(key(row, col));
}
