/*
 * Decides which engines are rated under which name, and rebuilds a game table accordingly. Names
 * are mapped to their main name first and tested second, so the two sets hold main names only.
 */
#include "game_selection.h"

namespace ordo {

// One lookup, not a chain. Without an alias the result refers to the argument itself, so it must
// not outlive it.
const std::string &GameSelection::main_name(const std::string &name) const
{
    const auto it = aliases.find(name);
    return it == aliases.end() ? name : it->second;
}

void GameSelection::exclude(const std::vector<std::string> &names)
{
    for (const std::string &name : names)
        excluded.insert(main_name(name));
}

void GameSelection::keep_only(const std::vector<std::string> &names)
{
    only_given = true;
    for (const std::string &name : names)
        only.insert(main_name(name));
}

// Exclusion wins over inclusion. An include list without names still sets only_given and so keeps
// nobody.
bool GameSelection::keeps(const std::string &main) const
{
    return excluded.count(main) == 0 && (!only_given || only.count(main) != 0);
}

ratingcore::GameTable select_games(const ratingcore::GameTable &read, const GameSelection &selection)
{
    ratingcore::GameTable selected;
    // New index of each old player; -1 marks one left out, whose games are dropped without
    // counting as skipped.
    std::vector<int> index(read.names().size(), -1);
    for (std::size_t p = 0; p < read.names().size(); ++p) {
        const std::string &main = selection.main_name(read.names()[p]);
        if (selection.keeps(main))
            index[p] = selected.intern(main);
    }
    selected.add_skipped(read.skipped());
    for (const ratingcore::PairResults &pair : read.pairs()) {
        const int white = index[pair.white];
        const int black = index[pair.black];
        if (white < 0 || black < 0)
            continue;
        if (white == black)
            selected.add_skipped(pair.games());
        else
            selected.add_games(white, black, pair);
    }
    return selected;
}

}  // namespace ordo
