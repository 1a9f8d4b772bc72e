#pragma once

#include "dense_cholesky.h"
#include "game_table.h"
#include "logistic_fit.h"
#include "superiority.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ratingcore {

// Error estimates of a logistic fit (logistic_fit.h) from the model itself,
// without simulated tournaments: the covariance of the ratings that
// simulate_tournaments (simulation.h) measures by refitting, to first order
// and, for pools small enough, with the refits' second-order spread
// (second_order.h), which few games a pairing make visible.
//
// The fit solves "expected score = actual score". Its linearisation gives the
// covariance J⁻¹ V J⁻¹, where J is the information matrix of the fit (per
// game, β² e (1 − e) for the ratings of both players and the white advantage
// when it is estimated) and V the variance of the score equations under the
// simulations' draw model. That model draws a game between equals with
// probability r and thins draws out as 4 r e (1 − e), so every game's score
// has the variance (1 − r) e (1 − e): V = (1 − r) J, and the covariance is
// (1 − r) J⁻¹. A draw-rich game varies less than p (1 − p), so the ratings
// are surer than the binomial model says.
//
// Reference: anchors are held, so they have no variance and the others'
// variances are measured from them; without anchors the pool average is held
// (the constrained inverse, projected onto ratings that sum to zero). The
// white advantage, when estimated, is one more unknown whose uncertainty
// widens the ratings' (it is marginalised out).
struct CovarianceSettings {
    // As given to the fit: the anchors and whether the white advantage was
    // estimated (pool_average and the iteration settings do not matter here).
    LogisticOptions fit;
    // Draw rate between equals of the simulations' draw model (game_odds).
    double draw_rate = 0.5;
    // Largest dense matrix kept (n × n doubles); a larger pool gets its
    // variances from sparse solves, one per engine, in memory proportional to
    // the pairings.
    std::size_t dense_limit_bytes = std::size_t(256) << 20;
    // Adds the refits' second-order spread (second_order.h) where it is
    // affordable; false keeps the first-order (1 − r) J⁻¹.
    bool second_order = true;
};

// Largest pool given the second-order term: its cost grows with the square of
// the pairings, and it forms J⁻¹. Larger pools have many games a player, where
// the term is small.
constexpr std::size_t kSecondOrderPairings = 4096;
constexpr std::size_t kSecondOrderUnknowns = 1024;

class RatingCovariance {
public:
    bool ok() const { return ok_; }
    const std::string &error() const { return error_; }
    // Whether the dense inverse is kept (else each difference is a solve).
    bool dense() const { return dense_ != nullptr; }

    // Variance of a player's rating, in Elo²; 0 for an anchor or a player
    // left out of the fit.
    double variance(int player) const;
    // The 95 % margin that Ordo prints as ERROR: 1.96 standard deviations.
    double margin(int player) const;
    // Variance of rating(a) − rating(b), which no reference changes.
    double difference_variance(int a, int b) const;
    double covariance(int a, int b) const;
    // Likelihood of superiority of a over b in percent, given the fitted
    // difference rating(a) − rating(b): Φ(difference / sd of the difference).
    double superiority(int a, int b, double difference) const;
    // Variance of the white advantage; 0 when it was not estimated.
    double white_advantage_variance() const { return white_advantage_variance_; }

    RatingCovariance();
    ~RatingCovariance();
    RatingCovariance(RatingCovariance &&) noexcept;
    RatingCovariance &operator=(RatingCovariance &&) noexcept;

private:
    friend RatingCovariance model_covariance(int, const std::vector<PairResults> &, const std::vector<char> &,
                                             const std::vector<double> &, double, const CovarianceSettings &);
    // Covariance of unknowns u and v of the reduced system (-1: the pinned
    // or held player, whose entries are 0) with the pinned player as reference.
    double pinned_covariance(int u, int v) const;
    // The same for a pair, with a sparse solve when not dense.
    double pinned_difference_variance(int u, int v) const;

    struct Sparse;

    bool ok_ = false;
    std::string error_;
    double scale_ = 1;            // from J⁻¹ to Elo²: (1 − r) / β²
    std::vector<int> var_of_;     // per player: its unknown, or -1 (held, pinned or left out)
    bool centred_ = false;        // no anchors: measured from the pool average
    std::vector<double> centring_;  // per player: its mean pinned covariance with the pool
    double pool_centre_ = 0;      // the mean of those over the pool
    std::vector<double> variance_;
    double white_advantage_variance_ = 0;
    std::unique_ptr<CholeskyInverse> dense_;
    std::unique_ptr<Sparse> sparse_;
};

// The covariance of the ratings `ratings` and white advantage fitted on
// `pairs` among the `included` players with the settings' options. The pool
// must have finite ratings (pool_check.h), as the fit required.
RatingCovariance model_covariance(int player_count, const std::vector<PairResults> &pairs,
                                  const std::vector<char> &included, const std::vector<double> &ratings,
                                  double white_advantage, const CovarianceSettings &settings);

}  // namespace ratingcore
