#pragma once

#include "game_table.h"

#include <string>
#include <vector>

namespace ratingcore {

// BayesElo's model: with d the white-minus-black rating difference and
// f(x) = 1 / (1 + 10^(-x/400)), white wins with f(d + advantage - draw_elo),
// loses with f(-d - advantage - draw_elo) and draws otherwise. The prior adds,
// for every pair of players a and b that met (c games; n_a and n_b games in
// all), (prior / 2) (c / n_a + c / n_b) virtual draws, half of them with a as
// White and half with b, so every player with games keeps a finite rating
// even after winning everything.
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
// model), sweeping the players from the last to the first until every change
// is below the tolerance. On pools where that crawls (long chains of
// opponents), Newton's method takes over after `max_sweeps` and finishes to
// the same tolerance. Groups of players that never met are all rated: nothing
// in the games ties their levels, so each group settles where the sweeps from
// the common start of 0 take it, as in BayesElo. Without a prior, a pool that
// leaves some rating infinite or some groups apart fails.
BayesFit fit_bayes(const GameTable &table, const BayesModel &model, double tolerance = 1e-9,
                   int max_sweeps = 1000);

struct Margins {
    double plus = 0;
    double minus = 0;
};

// BayesElo prints every Elo figure after the fit multiplied by 4x / (1 + x)^2,
// x = 10^(-draw_elo / 400): the slope of its expected score at equal
// ratings, relative to the draw-free logistic.
double printed_scale(const BayesModel &model);

// For each rated player, the posterior of its rating on the grid of 1,001
// ratings from -1500 to +1500 (steps of 3), every other rating moving by
// -D / (N - 1) when this one moves by D, so that the average stays. `plus`
// reaches the point above which the rating lies with probability `tail`,
// `minus` the point below which it lies with that probability (tail 0.025:
// together a 95 % interval). In the model's units, not yet scaled.
std::vector<Margins> exact_margins(const GameTable &table, const BayesModel &model,
                                   const std::vector<double> &ratings,
                                   const std::vector<char> &rated, double tail = 0.025);

// The covariance of the ratings at the maximum, in the model's units: the
// inverse of the negative log-posterior's Hessian there (the prior's virtual
// draws included), with the sum of each group's ratings held fixed, as only
// differences are measured. Row-major, player_count() squared; zero for
// players without games. Dense: its cost grows as the cube of the players.
std::vector<double> rating_covariance(const GameTable &table, const BayesModel &model,
                                      const std::vector<double> &ratings, const std::vector<char> &rated);

}  // namespace ratingcore
