#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ratingcore {

// A log-likelihood that is a sum of concave terms, one per pairing, each a
// function of z = rating(white) - rating(black) + shift, where the shift (the
// white advantage) may be a variable of its own.
struct PairwiseModel {
    std::vector<std::pair<int, int>> pairings;  // white, black player
    // Value, first and second derivative of pairing k's term at z.
    std::function<void(std::size_t k, double z, double *value, double *d1, double *d2)> term;
};

struct NewtonReport {
    int step = 0;
    int inner = 0;              // conjugate-gradient iterations of the step
    double gradient_rms = 0;    // over the free players, before the step
    double largest_change = 0;  // largest change of the step
};

struct NewtonSettings {
    std::vector<int> var_of;         // per player: its variable, or -1 when held
    bool shift_is_variable = false;
    double tolerance = 1e-9;
    int max_steps = 500;
    double runaway = 6000;           // a gap or shift beyond this has no finite answer
    std::function<void(const NewtonReport &)> on_step;
};

struct NewtonOutcome {
    bool ok = false;
    std::string error;
    int steps = 0;
};

// Newton's method with each step solved by preconditioned conjugate gradients
// (memory stays proportional to the pairings) and a line search, so that the
// concave log-likelihood rises at every step; until every change is below the
// tolerance. Ratings and shift are updated in place; held players keep theirs.
NewtonOutcome newton_maximize(const PairwiseModel &model, const NewtonSettings &settings,
                              std::vector<double> &ratings, double &shift);

}  // namespace ratingcore
