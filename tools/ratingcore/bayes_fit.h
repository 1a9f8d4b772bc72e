#pragma once

#include "game_table.h"

#include <string>
#include <vector>

namespace ratingcore {

// BayesElo's model: with d the white-minus-black rating difference and
// f(x) = 1 / (1 + 10^(-x/400)), white wins with f(d + advantage - draw_elo),
// loses with f(-d - advantage - draw_elo) and draws otherwise. The prior adds
// `prior` virtual draws per player, spread over its pairings in proportion to
// the games of each (with their colours), so every player with games keeps a
// finite rating even after winning everything.
struct BayesModel {
    double advantage = 32.8;
    double draw_elo = 97.3;
    double prior = 2.0;
};

struct BayesFit {
    bool ok = false;
    std::string error;
    std::vector<double> ratings;  // per player, average 0 over the rated ones
    std::vector<char> rated;      // players with at least one game
    int iterations = 0;           // minorization-maximization sweeps
    int newton_steps = 0;         // steps taken to finish, when the sweeps crawled
};

// Maximum a posteriori by minorization-maximization (Hunter's update for this
// model), sweeping until every change is below the tolerance. On pools where
// that crawls (long chains of opponents), Newton's method takes over after
// `max_sweeps` and finishes to the same tolerance. Fails when the players fall
// into groups that never met, since nothing then ties the groups' levels.
BayesFit fit_bayes(const GameTable &table, const BayesModel &model, double tolerance = 1e-9,
                   int max_sweeps = 1000);

struct Margins {
    double plus = 0;
    double minus = 0;
};

// For each rated player, the distribution of its rating with every other
// rating held at its value: `plus` reaches the point above which the rating
// lies with probability `tail`, `minus` the point below which it lies with
// that probability (tail 0.05: each bound holds at 95 %).
std::vector<Margins> exact_margins(const GameTable &table, const BayesModel &model,
                                   const std::vector<double> &ratings,
                                   const std::vector<char> &rated, double tail = 0.05);

}  // namespace ratingcore
