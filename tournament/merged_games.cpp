/*
 * Rebuilds game tables under main names by replaying each pairing's counts, game by game, into a
 * fresh table, so that pairings which become the same add up. The first file is read, then the
 * others in order, all into one result. With no other file and no aliases, the first read is
 * returned as it is.
 */
#include "tournament/merged_games.h"

namespace {

// Adds every game of `from` to `into`, names mapped through `aliases`.
void add_games(ratingcore::GameTable &into, const ratingcore::GameTable &from, const AliasMap &aliases)
{
    const std::vector<std::string> &names = from.names();
    // An index holds only within its own table, so players cross over by name.
    const auto main_index = [&](int index) {
        const QString name = QString::fromStdString(names.at(std::size_t(index)));
        return into.intern(main_name(aliases, name).toStdString());
    };
    for (const ratingcore::PairResults &pair : from.pairs()) {
        const int white = main_index(pair.white);
        const int black = main_index(pair.black);
        // Both names lead to one engine: 5 such games add 5 to the skipped count and none to the
        // results.
        if (white == black) {
            for (std::uint64_t n = 0; n < pair.games(); ++n)
                into.add_skipped();
            continue;
        }
        const std::pair<ratingcore::Outcome, std::uint64_t> counts[] = {
            {ratingcore::Outcome::WhiteWin, pair.white_wins},
            {ratingcore::Outcome::Draw, pair.draws},
            {ratingcore::Outcome::BlackWin, pair.black_wins}};
        for (const auto &[outcome, count] : counts) {
            for (std::uint64_t n = 0; n < count; ++n)
                into.add_game(white, black, outcome);
        }
    }
    // Games already skipped in the source stay counted.
    for (std::uint64_t n = 0; n < from.skipped(); ++n)
        into.add_skipped();
}

}  // namespace

ratingcore::GameTable merge_aliases(const ratingcore::GameTable &table, const AliasMap &aliases)
{
    ratingcore::GameTable merged;
    add_games(merged, table, aliases);
    return merged;
}

GameRead read_games_merged(const QString &first, const QStringList &more, const AliasMap &aliases,
                           const std::function<void(qint64, qint64)> &progress, const std::atomic<bool> *stop)
{
    GameRead read = read_games(first, progress, stop);
    if (!read.ok || (more.isEmpty() && aliases.isEmpty()))
        return read;
    GameRead merged;
    add_games(merged.table, read.table, aliases);
    for (const QString &path : more) {
        const GameRead next = read_games(path, {}, stop);
        if (!next.ok) {
            // The table keeps what was added before the failure, but ok stays false, so check ok
            // before using it.
            merged.cancelled = next.cancelled;
            merged.error = path + QStringLiteral(": ") + next.error;
            return merged;
        }
        add_games(merged.table, next.table, aliases);
    }
    merged.ok = true;
    return merged;
}
