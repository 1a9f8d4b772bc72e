#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ratingcore {

enum class Outcome { WhiteWin, Draw, BlackWin };

// All games between one ordered (white, black) pairing, condensed to counts.
struct PairResults {
    int white = 0;
    int black = 0;
    std::uint64_t white_wins = 0;
    std::uint64_t draws = 0;
    std::uint64_t black_wins = 0;

    std::uint64_t games() const { return white_wins + draws + black_wins; }
};

// Players and per-pairing results. Memory grows with the number of players and
// pairings only, never with the number of games, so any PGN can be condensed.
class GameTable {
public:
    GameTable();

    // Index of the player with that name, added when new.
    int intern(std::string_view name);
    // Index of the player with that name, or -1.
    int find(std::string_view name) const;

    void add_game(int white, int black, Outcome outcome);
    // A game whose result or players could not be used.
    void add_skipped() { ++skipped_; }
    // Every game of `counts` at once, between `white` and `black` of this table
    // (the players of `counts` are not looked at).
    void add_games(int white, int black, const PairResults &counts);
    void add_skipped(std::uint64_t count) { skipped_ += count; }

    const std::vector<std::string> &names() const { return names_; }
    const std::vector<PairResults> &pairs() const { return pairs_; }
    int player_count() const { return static_cast<int>(names_.size()); }

    std::uint64_t games() const { return white_wins_ + draws_ + black_wins_; }
    std::uint64_t white_wins() const { return white_wins_; }
    std::uint64_t draws() const { return draws_; }
    std::uint64_t black_wins() const { return black_wins_; }
    std::uint64_t skipped() const { return skipped_; }

    // Per-player totals derived from the pairings.
    std::vector<std::uint64_t> games_per_player() const;
    // Points per player, draws counting half.
    std::vector<double> points_per_player() const;

private:
    int pair_slot(int white, int black);
    void grow_names();
    void grow_pairs();

    std::vector<std::string> names_;
    std::vector<std::uint64_t> name_hashes_;
    std::vector<int> name_slots_;  // open addressing, -1 = empty
    std::vector<PairResults> pairs_;
    std::vector<std::uint64_t> pair_keys_;
    std::vector<int> pair_slots_;  // open addressing, -1 = empty
    int last_pair_ = -1;
    std::uint64_t white_wins_ = 0;
    std::uint64_t draws_ = 0;
    std::uint64_t black_wins_ = 0;
    std::uint64_t skipped_ = 0;
};

}  // namespace ratingcore
