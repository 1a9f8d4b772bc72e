#pragma once

#include "game_table.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ratingcore {

// Why a pool has no finite ratings.
struct PoolProblem {
    enum class Kind {
        None,
        NoGames,     // nothing to rate
        Split,       // a group never met the rest (or, with anchors, no anchor)
        Unbeaten,    // a group won every game against the rest
        Winless      // a group lost every game against the rest
    };
    Kind kind = Kind::None;
    std::vector<int> group;
};

// Players with at least one counted game.
std::vector<char> players_with_games(const GameTable &table);

// Players that won every game, or lost every game, against the other included
// players cannot have a finite rating. Removes them from `included`, again and
// again since a removal can leave another such player, and returns them in
// the order found. Fixed players (anchors) are never removed.
struct Removed {
    std::vector<int> all_wins;
    std::vector<int> all_losses;
};
Removed remove_all_wins_and_losses(const GameTable &table, std::vector<char> &included,
                                   const std::vector<char> &fixed);

// The finite-rating condition of maximum likelihood with draws counting half:
// among the included players, with all fixed players taken as one, whoever is
// in a group must have scored against the rest and conceded to it. With no
// fixed player, the whole pool must hold together this way.
PoolProblem find_pool_problem(const GameTable &table, const std::vector<char> &included,
                              const std::vector<char> &fixed);

// Only the first condition: every included player is linked to every other by
// a chain of games. Enough for a model whose prior already links both ways.
PoolProblem find_split(const GameTable &table, const std::vector<char> &included);

// The groups of included players linked by chains of games, each in the order
// of its players, the groups in the order of their first players: one group
// when the pool holds together.
std::vector<std::vector<int>> linked_groups(const GameTable &table, const std::vector<char> &included);

// Of the groups of players that all scored against each other (strongly
// connected), the smallest that scored against no other group, or conceded to
// none: has_in[g] says g conceded to another group, has_out[g] that it scored.
// Group `skipped` (the anchored one, or -1) never counts. -1 when every group
// did both, which leaves every rating finite.
int stranded_group(const std::vector<char> &has_in, const std::vector<char> &has_out, const std::vector<int> &size,
                   int skipped);

// One line for a user, naming at most a few players of the group.
std::string describe(const PoolProblem &problem, const GameTable &table, bool anchored);

// The players of a group for a user: at most `shown` names, then how many more.
std::string named_players(const std::vector<int> &players, const GameTable &table, std::size_t shown = 4);

}  // namespace ratingcore
