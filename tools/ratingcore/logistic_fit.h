#pragma once

#include "game_table.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ratingcore {

// Expected score of a rating difference d: 1 / (1 + exp(-kLogisticBeta * d)),
// scaled so that 202 points give 76 %.
extern const double kLogisticBeta;
double logistic_expectation(double difference);

struct LogisticStep {
    int step = 0;             // Newton step, from 0
    int inner = 0;            // conjugate-gradient iterations of the step
    double deviation = 0;     // RMS of (points - expected points) over the engines, before the step
    double largest_change = 0;  // Elo, the largest change of the step
};

struct LogisticOptions {
    bool estimate_white_advantage = false;
    double white_advantage = 0;  // used as given when not estimated
    double pool_average = 2300;  // used without anchors
    std::vector<std::pair<int, double>> anchors;  // player index, fixed rating
    double tolerance = 1e-9;     // Elo
    int max_steps = 500;
    // Starting point (per player, and the white advantage when estimated);
    // empty starts every free player at the anchors' mean, or 0. A good start
    // only saves steps: the answer is the same.
    std::vector<double> start_ratings;
    double start_white_advantage = 0;
    std::function<void(const LogisticStep &)> on_step;
};

struct LogisticResult {
    bool ok = false;
    std::string error;
    std::vector<double> ratings;  // per player; meaningful where included
    double white_advantage = 0;
    int steps = 0;
};

// Maximum likelihood: every included, non-fixed player's expected score equals
// its actual score, draws counting half, and with the white advantage
// estimated, so does white's total. Newton's method (pairwise_newton.h) until
// every change is below the tolerance. The caller checks the pool first
// (pool_check.h); a pool that still has no finite answer (white always
// winning, say) is reported, not iterated forever.
LogisticResult fit_logistic(const GameTable &table, const std::vector<char> &included,
                            const LogisticOptions &options);

// The same from per-pairing counts, for results that were never read from a
// PGN (simulated tournaments); players are 0 .. player_count - 1.
LogisticResult fit_logistic(int player_count, const std::vector<PairResults> &pairs,
                            const std::vector<char> &included, const LogisticOptions &options);

}  // namespace ratingcore
