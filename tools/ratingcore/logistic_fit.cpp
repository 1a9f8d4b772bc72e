/*
 * Fits ratings by maximum likelihood under a logistic curve, with a draw counted as half a win and
 * half a loss. When the white advantage is to be estimated, a pool that cannot separate it from
 * the ratings is rejected first. The fit then chooses which players are variables, turns each
 * played pairing into a likelihood term and lets newton_maximize move the ratings and the
 * advantage in place. Without anchors the level is arbitrary, so the result is shifted to the
 * requested average at the end.
 */
#include "logistic_fit.h"

#include "pairwise_newton.h"

#include <cmath>
#include <queue>

namespace ratingcore {

const double kLogisticBeta = std::log(76.0 / 24.0) / 202.0;

namespace {

// Each branch passes exp a non-positive argument: the second form alone would give infinity over
// infinity at z = 1000.
double sigmoid(double z)
{
    if (z >= 0)
        return 1 / (1 + std::exp(-z));
    const double e = std::exp(z);
    return e / (1 + e);
}

double softplus(double z)
{
    // This is log(1 + e^z) with z taken out when positive: at z = 1000 it gives 1000, where e^z
    // would overflow.
    return z > 0 ? z + std::log1p(std::exp(-z)) : std::log1p(std::exp(z));
}

// With the white advantage free, it must not be interchangeable with the
// ratings: that happens when levels can be given to the players so that every
// game's black stands one level above its white, the held players (anchors)
// all on level 0.
bool white_advantage_identifiable(int player_count, const std::vector<PairResults> &pairs,
                                  const std::vector<char> &included,
                                  const std::vector<std::pair<int, double>> &anchors)
{
    const std::size_t n = player_count;
    std::vector<std::vector<std::pair<int, int>>> links(n);
    for (const PairResults &p : pairs) {
        if (p.games() > 0 && included[p.white] && included[p.black]) {
            // A game with A as White puts B at level 1; one with the colours reversed then asks
            // for A at level 2, which clashes with 0. A round of three (A-B, B-C, C-A, White
            // first) clashes too, 3 against 0.
            links[p.white].emplace_back(p.black, 1);
            links[p.black].emplace_back(p.white, -1);
        }
    }
    std::vector<long long> level(n, 0);
    std::vector<char> seen(n, 0);
    std::queue<int> todo;
    bool clash = false;
    auto spread = [&] {
        while (!todo.empty() && !clash) {
            const int p = todo.front();
            todo.pop();
            for (const auto &[q, delta] : links[p]) {
                if (!seen[q]) {
                    seen[q] = 1;
                    level[q] = level[p] + delta;
                    todo.push(q);
                } else if (level[q] != level[p] + delta) {
                    clash = true;
                    break;
                }
            }
        }
    };
    // The anchors are all seeded before any spreading, so a game between two of them clashes at
    // once: level 0 would have to equal 1.
    for (const auto &anchor : anchors) {
        seen[anchor.first] = 1;
        todo.push(anchor.first);
    }
    spread();
    // Groups without an anchor can each take their own level, so a root's 0 is arbitrary; a single
    // clash in one group settles the advantage for the whole pool.
    for (std::size_t root = 0; root < n && !clash; ++root) {
        if (included[root] && !seen[root]) {
            seen[root] = 1;
            todo.push(static_cast<int>(root));
            spread();
        }
    }
    return clash;
}

}  // namespace

double logistic_expectation(double difference)
{
    return sigmoid(kLogisticBeta * difference);
}

LogisticResult fit_logistic(const GameTable &table, const std::vector<char> &included,
                            const LogisticOptions &options)
{
    return fit_logistic(table.player_count(), table.pairs(), included, options);
}

LogisticResult fit_logistic(int player_count, const std::vector<PairResults> &pairs,
                            const std::vector<char> &included, const LogisticOptions &options)
{
    LogisticResult result;
    if (options.estimate_white_advantage
        && !white_advantage_identifiable(player_count, pairs, included, options.anchors)) {
        result.error = "the white advantage cannot be told apart from the ratings: "
                       "no engine's games have the colours the other way round; rate without it";
        return result;
    }

    const int n = player_count;
    // A start vector of any other length is ignored, and start_white_advantage with it.
    const bool warm = options.start_ratings.size() == static_cast<std::size_t>(n);
    std::vector<double> ratings(n, 0.0);
    std::vector<char> held(n, 0);
    double anchor_sum = 0;
    for (const auto &[player, rating] : options.anchors) {
        held[player] = 1;
        ratings[player] = rating;
        anchor_sum += rating;
    }
    const double start = options.anchors.empty() ? 0.0 : anchor_sum / options.anchors.size();
    NewtonSettings settings;
    settings.var_of.assign(n, -1);
    settings.shift_is_variable = options.estimate_white_advantage;
    settings.tolerance = options.tolerance;
    settings.max_steps = options.max_steps;
    // Without anchors one player holds the level during the fit, so that the
    // system is never singular; the pool average is set afterwards.
    bool pinned = !options.anchors.empty();
    int vars = 0;
    for (int p = 0; p < n; ++p) {
        if (!included[p] || held[p])
            continue;
        ratings[p] = warm ? options.start_ratings[p] : start;
        // Without anchors the first included player gets no variable: three included players yield
        // -1, 0, 1.
        if (pinned)
            settings.var_of[p] = vars++;
        pinned = true;
    }

    PairwiseModel model;
    std::vector<std::pair<double, double>> counts;  // games, white's points
    model.pairings.reserve(pairs.size());
    counts.reserve(pairs.size());
    for (const PairResults &pair : pairs) {
        // The counts are filled in step with model.pairings, as the term below looks up pairing k
        // by the same index.
        if (!included[pair.white] || !included[pair.black] || pair.games() == 0)
            continue;
        model.pairings.emplace_back(pair.white, pair.black);
        counts.emplace_back(static_cast<double>(pair.games()), pair.white_wins + 0.5 * pair.draws);
    }
    model.term = [&counts](std::size_t k, double z, double *value, double *d1, double *d2) {
        const auto [games, points] = counts[k];
        // z is in rating points, so each derivative brings out another factor kLogisticBeta. With
        // 3 points from 4 games at z = 0, e is 0.5, the slope is kLogisticBeta and the curvature
        // minus its square.
        const double x = kLogisticBeta * z;
        const double e = sigmoid(x);
        *value = -points * softplus(-x) - (games - points) * softplus(x);
        *d1 = kLogisticBeta * (points - games * e);
        *d2 = -kLogisticBeta * kLogisticBeta * games * e * (1 - e);
    };
    if (options.on_step) {
        settings.on_step = [&options](const NewtonReport &r) {
            LogisticStep step;
            step.step = r.step;
            step.inner = r.inner;
            step.deviation = r.gradient_rms / kLogisticBeta;
            step.largest_change = r.largest_change;
            options.on_step(step);
        };
    }

    double white_advantage = options.white_advantage;
    if (options.estimate_white_advantage && warm)
        white_advantage = options.start_white_advantage;
    const NewtonOutcome outcome = newton_maximize(model, settings, ratings, white_advantage);
    result.steps = outcome.steps;
    if (!outcome.ok) {
        result.error = outcome.error;
        return result;
    }

    if (options.anchors.empty()) {
        double sum = 0;
        int count = 0;
        for (int p = 0; p < n; ++p) {
            if (included[p]) {
                sum += ratings[p];
                ++count;
            }
        }
        // Only differences enter the likelihood, so a common shift leaves the fit unchanged: an
        // average of 10 with pool_average 2300 moves every included player by 2290.
        const double shift = count ? options.pool_average - sum / count : 0.0;
        for (int p = 0; p < n; ++p) {
            if (included[p])
                ratings[p] += shift;
        }
    }
    result.ratings = std::move(ratings);
    result.white_advantage = white_advantage;
    result.ok = true;
    return result;
}

}  // namespace ratingcore
