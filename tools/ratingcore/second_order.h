#pragma once

#include "dense_cholesky.h"

#include <cstddef>
#include <vector>

namespace ratingcore {

// One pairing's games as the refits see them: the unknowns of white, black
// and (when estimated) the white advantage (-1 where held, pinned or not
// estimated), its number of games and white's expected score.
struct PairingGames {
    int white = -1;
    int black = -1;
    double games = 0;
    double expected = 0.5;
};

// The second-order (small-sample) part of the refitted ratings' covariance.
//
// The fit solves F(θ) = T, T the score totals, sums of independent games.
// Around the fitted ratings θ̂ = θ + a, a = M X z with M = J⁻¹ and X the
// pairings' difference vectors, and z = ε − ½ e″∘u² − e″∘u∘Qz₂ − ⅙ e‴∘u³
// (ε the pairings' score deviations, u = Qε their rating changes to first
// order, Q = Xᵀ M X). Its variance to order 1/n² adds to (1 − r) M the term
// M G M, where G = X [A + Aᵀ + 5 B + 2 (1 − r) H] Xᵀ, per pairings k and l:
//   A_kl = −½ κ₃ₖ e″ₗ Q²ₖₗ        (the skewness of the scores: κ₃ₖ their third cumulant)
//   B_kl = ½ (1 − r)² e″ₖ e″ₗ Q²ₖₗ (the curvature of the logistic)
//   H_kk = ½ (1 − r) (e″ₖ Σₗ Qₖₗ e″ₗ Qₗₗ − e‴ₖ Qₖₖ)
// (derivatives in units of β, per pairing: n e⁽ⁱ⁾). The fourth cumulants of
// the scores enter only at order 1/n³. The figure returned is G / (1 − r),
// the information the refits effectively lack: (1 − r) (J − G/(1 − r))⁻¹
// equals (1 − r) M + M G M to that order, and keeps every later step
// (references, sparse solves) as it is.
//
// `first` is the factor of J (dim × dim, units of β²: per game e (1 − e)).
// Returns the dim × dim row-major matrix, or an empty one when the pool is
// beyond `pairing_limit` pairings (the cost is quadratic in them) or
// `dimension_limit` unknowns (it forms M).
std::vector<double> second_order_information(const std::vector<PairingGames> &pairings, int shift,
                                             const CholeskyInverse &first, double draw_rate,
                                             std::size_t pairing_limit, std::size_t dimension_limit);

}  // namespace ratingcore
