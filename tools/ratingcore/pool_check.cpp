/*
 * Decides whether the games among a set of players can yield finite ratings, and names the group
 * that stands in the way if not. Players become graph nodes, with the included fixed ones merged
 * into node 0. Union-find over games played checks that the pool is in one piece, and then
 * strongly connected components over who scored against whom reveal groups with scores in one
 * direction only. Separate passes strip players with all wins or all losses, list the linked
 * groups and word a problem for the user. The functions share no state and recount from the table,
 * so `included` needs an entry for each player a pairing names, while `fixed` may be shorter or
 * empty.
 */
#include "pool_check.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace ratingcore {

namespace {

// Included players as graph nodes; all fixed players share node 0.
struct Nodes {
    std::vector<int> of_player;  // -1 when not included
    int count = 0;
    // Set when an included player is fixed; node 0 then stands for the anchors rather than for an
    // ordinary player.
    bool anchored = false;
};

// Numbers the nodes in player order. With included {1,1,0,1} and fixed {0,1,0,1}, players 1 and 3
// share node 0, player 0 gets node 1, player 2 stays at -1 and count is 2.
Nodes make_nodes(const std::vector<char> &included, const std::vector<char> &fixed)
{
    Nodes nodes;
    nodes.of_player.assign(included.size(), -1);
    auto is_fixed = [&fixed](std::size_t p) { return p < fixed.size() && fixed[p]; };
    // Anchors must be known before numbering starts, or an unfixed player met first would take
    // node 0.
    for (std::size_t p = 0; p < included.size(); ++p) {
        if (is_fixed(p) && included[p])
            nodes.anchored = true;
    }
    nodes.count = nodes.anchored ? 1 : 0;
    for (std::size_t p = 0; p < included.size(); ++p) {
        if (!included[p])
            continue;
        nodes.of_player[p] = is_fixed(p) ? 0 : nodes.count++;
    }
    return nodes;
}

// The edges leaving node u are target[start[u]] up to, but not including, target[start[u + 1]].
struct Graph {
    std::vector<int> start;  // CSR offsets, size count + 1
    std::vector<int> target;
};

// A counting sort by source node that keeps the input order within each node. For 3 nodes and
// edges (0,1), (2,0), (0,2) the counts {0,2,0,1} sum to start {0,2,2,3}, and target becomes
// {1,2,0}.
Graph make_graph(int count, const std::vector<std::pair<int, int>> &edges)
{
    Graph g;
    g.start.assign(count + 1, 0);
    for (const auto &e : edges)
        ++g.start[e.first + 1];
    std::partial_sum(g.start.begin(), g.start.end(), g.start.begin());
    g.target.resize(edges.size());
    // Write cursors, one per node, copied so that start keeps its offsets while the targets are
    // placed.
    std::vector<int> fill(g.start.begin(), g.start.end() - 1);
    for (const auto &e : edges)
        g.target[fill[e.first]++] = e.second;
    return g;
}

// Halves the path while climbing, by pointing nodes at their grandparents. This changes parent but
// not which root a node has.
int find_root(std::vector<int> &parent, int x)
{
    while (parent[x] != x) {
        parent[x] = parent[parent[x]];
        x = parent[x];
    }
    return x;
}

// Strongly connected components (Kosaraju, iterative so that long chains of
// players cannot overflow the stack).
std::vector<int> strong_components(int count, const Graph &forward, const Graph &backward, int *n_components)
{
    std::vector<int> order;
    order.reserve(count);
    std::vector<char> seen(count, 0);
    // Each entry is a node and the index of its next edge to follow, standing in for a recursive
    // call's frame.
    std::vector<std::pair<int, int>> stack;
    for (int root = 0; root < count; ++root) {
        if (seen[root])
            continue;
        seen[root] = 1;
        stack.emplace_back(root, forward.start[root]);
        while (!stack.empty()) {
            // These are references into the top entry: next++ has to advance the stored index
            // before emplace_back, which may move the stack's storage, and node has to be recorded
            // before pop_back.
            auto &[node, next] = stack.back();
            if (next < forward.start[node + 1]) {
                const int t = forward.target[next++];
                if (!seen[t]) {
                    seen[t] = 1;
                    stack.emplace_back(t, forward.start[t]);
                }
            } else {
                order.push_back(node);
                stack.pop_back();
            }
        }
    }
    std::vector<int> component(count, -1);
    int n = 0;
    std::vector<int> todo;
    // Taking nodes from last finished to first and following edges backwards confines each flood
    // to one component: any other component that reaches this one holds a later finisher and is
    // already labelled.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (component[*it] >= 0)
            continue;
        component[*it] = n;
        todo.push_back(*it);
        while (!todo.empty()) {
            const int node = todo.back();
            todo.pop_back();
            for (int e = backward.start[node]; e < backward.start[node + 1]; ++e) {
                const int t = backward.target[e];
                if (component[t] < 0) {
                    component[t] = n;
                    todo.push_back(t);
                }
            }
        }
        ++n;
    }
    *n_components = n;
    return component;
}

// Fixed players are left out, so for a group holding node 0 the list names its unfixed members
// alone.
std::vector<int> players_in(const Nodes &nodes, const std::vector<int> &group_of_node, int group,
                            const std::vector<char> &fixed)
{
    std::vector<int> players;
    for (std::size_t p = 0; p < nodes.of_player.size(); ++p) {
        const int node = nodes.of_player[p];
        if (node >= 0 && group_of_node[node] == group && !(p < fixed.size() && fixed[p]))
            players.push_back(static_cast<int>(p));
    }
    return players;
}

// Joins nodes whose players met, whatever the score, and reports a group if more than one remains.
PoolProblem split_problem(const GameTable &table, const std::vector<char> &included,
                          const std::vector<char> &fixed)
{
    const Nodes nodes = make_nodes(included, fixed);
    if (nodes.count == 0)
        return {PoolProblem::Kind::NoGames, {}};
    std::vector<int> parent(nodes.count);
    std::iota(parent.begin(), parent.end(), 0);
    for (const PairResults &pair : table.pairs()) {
        const int u = nodes.of_player[pair.white];
        const int v = nodes.of_player[pair.black];
        if (u >= 0 && v >= 0 && pair.games() > 0)
            parent[find_root(parent, u)] = find_root(parent, v);
    }
    std::vector<int> root(nodes.count);
    // Counts sit at the root's index and stay 0 elsewhere, so size is to be read through root[n].
    std::vector<int> size(nodes.count, 0);
    for (int n = 0; n < nodes.count; ++n) {
        root[n] = find_root(parent, n);
        ++size[root[n]];
    }
    // One piece means that node 0's group holds all nodes, so no other root needs checking.
    if (size[root[0]] == nodes.count)
        return {};
    // With anchors, any group away from them; without, the smallest group.
    int pick = -1;
    // Size decides in both cases, and on a tie the group met first stays. Past the check above, a
    // group other than node 0's exists, so pick ends up set.
    for (int n = 0; n < nodes.count; ++n) {
        const int r = root[n];
        if (nodes.anchored && r == root[0])
            continue;
        if (pick < 0 || size[r] < size[pick])
            pick = r;
    }
    return {PoolProblem::Kind::Split, players_in(nodes, root, pick, fixed)};
}

}  // namespace

// With sizes {3,1,2}, has_in {0,1,1} and has_out {1,1,0}, group 1 has both flags and drops out,
// and group 2 beats group 0 on size. Ties go to the lower number.
int stranded_group(const std::vector<char> &has_in, const std::vector<char> &has_out, const std::vector<int> &size,
                   int skipped)
{
    int pick = -1;
    const int count = static_cast<int>(size.size());
    for (int c = 0; c < count; ++c) {
        if (c == skipped || (has_in[c] && has_out[c]))
            continue;
        if (pick < 0 || size[c] < size[pick])
            pick = c;
    }
    return pick;
}

// The flags are indexed by player, the same form as `included`.
std::vector<char> players_with_games(const GameTable &table)
{
    std::vector<char> with(table.player_count(), 0);
    for (const PairResults &pair : table.pairs()) {
        if (pair.games() > 0)
            with[pair.white] = with[pair.black] = 1;
    }
    return with;
}

// If A beat B and B beat C, the first round removes A and C, while B has 2 of 4 doubled points and
// stays. In the second round B has no games left and is kept. Each further round needs a removal,
// so the loop ends.
Removed remove_all_wins_and_losses(const GameTable &table, std::vector<char> &included,
                                   const std::vector<char> &fixed)
{
    Removed removed;
    const std::size_t n = included.size();
    // Tallies are rebuilt each round, since games against players removed earlier no longer count.
    for (;;) {
        // Twice the points, to stay in whole numbers.
        std::vector<std::uint64_t> games(n, 0), doubled(n, 0);
        for (const PairResults &pair : table.pairs()) {
            if (!included[pair.white] || !included[pair.black])
                continue;
            games[pair.white] += pair.games();
            games[pair.black] += pair.games();
            doubled[pair.white] += 2 * pair.white_wins + pair.draws;
            doubled[pair.black] += 2 * pair.black_wins + pair.draws;
        }
        bool changed = false;
        for (std::size_t p = 0; p < n; ++p) {
            // Without the test for zero games, 0 == 2 * 0 would class a player with no games as
            // having won them all.
            if (!included[p] || games[p] == 0 || (p < fixed.size() && fixed[p]))
                continue;
            if (doubled[p] == 2 * games[p]) {
                removed.all_wins.push_back(static_cast<int>(p));
            } else if (doubled[p] == 0) {
                removed.all_losses.push_back(static_cast<int>(p));
            } else {
                continue;
            }
            // The round's tallies are complete by now, so clearing the flag affects the next round
            // and not the players still to be checked in this one.
            included[p] = 0;
            changed = true;
        }
        if (!changed)
            return removed;
    }
}

// With no fixed players, no nodes are merged, and the smallest group is reported.
PoolProblem find_split(const GameTable &table, const std::vector<char> &included)
{
    return split_problem(table, included, {});
}

std::vector<std::vector<int>> linked_groups(const GameTable &table, const std::vector<char> &included)
{
    const int n = static_cast<int>(included.size());
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (const PairResults &pair : table.pairs()) {
        if (pair.games() > 0 && included[pair.white] && included[pair.black])
            parent[find_root(parent, pair.white)] = find_root(parent, pair.black);
    }
    std::vector<int> group_of_root(n, -1);
    std::vector<std::vector<int>> groups;
    for (int p = 0; p < n; ++p) {
        if (!included[p])
            continue;
        // A reference, so the number given when a group's first player turns up is stored for its
        // later members; this yields the promised order of groups.
        int &group = group_of_root[find_root(parent, p)];
        if (group < 0) {
            group = static_cast<int>(groups.size());
            groups.emplace_back();
        }
        groups[group].push_back(p);
    }
    return groups;
}

// The split check comes first: it handles an empty pool, and the reasoning about first and last
// groups below relies on a pool in one piece.
PoolProblem find_pool_problem(const GameTable &table, const std::vector<char> &included,
                              const std::vector<char> &fixed)
{
    PoolProblem split = split_problem(table, included, fixed);
    if (split.kind != PoolProblem::Kind::None)
        return split;

    const Nodes nodes = make_nodes(included, fixed);
    // An edge u -> v: u scored at least a draw against v.
    std::vector<std::pair<int, int>> edges, reversed;
    for (const PairResults &pair : table.pairs()) {
        const int u = nodes.of_player[pair.white];
        const int v = nodes.of_player[pair.black];
        // Equal nodes mean two anchors played each other, which says nothing about the unfixed
        // players.
        if (u < 0 || v < 0 || u == v)
            continue;
        // A draw satisfies both tests and links the pair both ways; a pairing with wins for white
        // alone gives the single edge u -> v.
        if (pair.white_wins + pair.draws > 0) {
            edges.emplace_back(u, v);
            reversed.emplace_back(v, u);
        }
        if (pair.black_wins + pair.draws > 0) {
            edges.emplace_back(v, u);
            reversed.emplace_back(u, v);
        }
    }
    const Graph forward = make_graph(nodes.count, edges);
    const Graph backward = make_graph(nodes.count, reversed);
    int n_components = 0;
    const std::vector<int> component = strong_components(nodes.count, forward, backward, &n_components);
    if (n_components == 1)
        return {};

    std::vector<char> has_in(n_components, 0), has_out(n_components, 0);
    std::vector<int> size(n_components, 0);
    for (int n = 0; n < nodes.count; ++n)
        ++size[component[n]];
    for (const auto &e : edges) {
        const int a = component[e.first];
        const int b = component[e.second];
        if (a != b) {
            has_out[a] = 1;
            has_in[b] = 1;
        }
    }
    // When there are anchors, node 0's component is theirs and is passed over; -1 matches no
    // component.
    const int pick = stranded_group(has_in, has_out, size, nodes.anchored ? component[0] : -1);
    // Groups that all scored against others and conceded to them leave
    // every rating finite. (With the pool in one piece this cannot happen:
    // the groups' order always has a first and a last group, and at most one
    // of them is the anchored one.)
    if (pick < 0)
        return {};
    // The picked group lacks at least one flag, so if it conceded, what it lacks is a score
    // against the others.
    const PoolProblem::Kind kind = has_in[pick] ? PoolProblem::Kind::Winless : PoolProblem::Kind::Unbeaten;
    return {kind, players_in(nodes, component, pick, fixed)};
}

// Six players with shown at 4 read as "A, B, C, D and 2 more".
std::string named_players(const std::vector<int> &players, const GameTable &table, std::size_t shown)
{
    std::string names;
    shown = std::min(players.size(), shown);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0)
            names += ", ";
        names += table.names()[players[i]];
    }
    if (players.size() > shown)
        names += " and " + std::to_string(players.size() - shown) + " more";
    return names;
}

// `anchored` affects the wording for a split alone, and should match whether the problem was found
// with an included fixed player.
std::string describe(const PoolProblem &problem, const GameTable &table, bool anchored)
{
    const std::string names = named_players(problem.group, table);
    const bool one = problem.group.size() == 1;

    switch (problem.kind) {
    case PoolProblem::Kind::None:
        return {};
    case PoolProblem::Kind::NoGames:
        return "no engine left to rate";
    case PoolProblem::Kind::Split:
        if (anchored)
            return "no finite ratings: " + names + (one ? " has" : " have")
                + " no games linking to an anchor; add an anchor there or games against anchored engines";
        return "no finite ratings: the engines form groups that never met; " + names
            + (one ? " has" : " have") + " no games linking to the others";
    case PoolProblem::Kind::Unbeaten:
        return "no finite ratings: " + names + " won every game against the rest of the pool";
    case PoolProblem::Kind::Winless:
        return "no finite ratings: " + names + " lost every game against the rest of the pool";
    }
    return {};
}

}  // namespace ratingcore
