#pragma once

#include "game_table.h"
#include "logistic_fit.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ratingcore {

// A small generator whose sequence is the same on every platform and
// standard library, so that a seeded run always gives the same figures.
class Random {
public:
    explicit Random(std::uint64_t seed);
    std::uint64_t next();
    double uniform();  // [0, 1)
    double normal();   // mean 0, standard deviation 1

private:
    std::uint64_t s_[4] = {};
};

// Probabilities of one game under the logistic model with draws: the expected
// score e of white is logistic_expectation(difference), and a game between
// equals is drawn with probability `draw_rate`; draws thin out away from
// equality as 4 e (1 - e). Needs draw_rate in [0, 0.5].
struct GameOdds {
    double white_win = 0;
    double draw = 0;
    double black_win = 0;
};
GameOdds game_odds(double difference, double draw_rate);

// One simulated pairing's results, `games` games drawn with `odds`. Small
// counts are drawn game by game; large ones from the normal approximation of
// the multinomial, which keeps the cost per pairing, not per game.
PairResults draw_pairing(int white, int black, std::uint64_t games, const GameOdds &odds, Random &random);

struct SimulationSettings {
    int tournaments = 0;
    std::uint64_t seed = 0x5eed0dd5u;
    double draw_rate = 0.5;
    // Also the spread of the difference of pairs that never met (a full
    // matrix of confidences needs them): n (n - 1) / 2 pairs.
    bool every_pair = false;
    // As for the real fit: anchors, white advantage, pool average.
    LogisticOptions fit;
    // After each tournament, refitted or left out: how many are done of all.
    std::function<void(int done, int total)> on_tournament;
};

struct SimulationResult {
    int tournaments = 0;  // refitted
    int failed = 0;       // simulated results without finite ratings, left out
    std::vector<double> rating_sd;  // per player, over the tournaments
    double white_advantage_sd = 0;
    // Standard deviation of rating(a) - rating(b) for each pair that met
    // (every pair of included players with `every_pair`); 0 for another.
    double difference_sd(int a, int b) const;

    std::vector<std::pair<std::uint64_t, double>> pair_sd;  // sorted by key (a, b), a < b
};

// Tournaments with the real one's pairings and colours, results drawn from the
// fitted ratings and white advantage, each refitted like the real one. The
// spread of the refitted ratings is the error of the real ratings.
SimulationResult simulate_tournaments(int player_count, const std::vector<PairResults> &pairs,
                                      const std::vector<char> &included, const std::vector<double> &ratings,
                                      double white_advantage, const SimulationSettings &settings);

}  // namespace ratingcore
