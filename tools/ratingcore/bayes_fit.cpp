#include "bayes_fit.h"

#include "pairwise_newton.h"
#include "pool_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace ratingcore {

namespace {

const double kLn10Over400 = std::log(10.0) / 400.0;

// The grid of exactdist: 1,001 ratings from -1500 to +1500.
const int kGridPoints = 1001;
const double kGridLow = -1500;
const double kGridStep = 3;
const double kNegligible = 40;  // log-density below the top that adds nothing
const double kDirectLimit = 600;  // natural-unit arguments whose exponential stays finite

double softplus(double z)
{
    return z > 0 ? z + std::log1p(std::exp(-z)) : std::log1p(std::exp(z));
}

struct Pairing {
    int white;
    int black;
    double wins;    // white's
    double draws;   // real and virtual
    double losses;  // white's
};

// The pairings with the prior's virtual draws added. Each pair of players
// that met gets (prior / 2) (c / n_a + c / n_b) draws, c being their games
// and n_a, n_b all the games of each, half with either player as White; a
// colour that never came up in the real games gets a pairing of its own.
std::vector<Pairing> with_prior(const GameTable &table, double prior)
{
    const std::vector<std::uint64_t> games = table.games_per_player();
    std::vector<Pairing> both;  // two per pair of players: lower index White, then higher
    std::vector<double> met;    // games per pair of players
    std::unordered_map<std::uint64_t, std::size_t> slot;
    slot.reserve(table.pairs().size());
    for (const PairResults &p : table.pairs()) {
        if (p.games() == 0)
            continue;
        const int lo = std::min(p.white, p.black);
        const int hi = std::max(p.white, p.black);
        const std::uint64_t key = static_cast<std::uint64_t>(lo) << 32 | static_cast<std::uint32_t>(hi);
        const auto inserted = slot.emplace(key, both.size());
        if (inserted.second) {
            both.push_back({lo, hi, 0, 0, 0});
            both.push_back({hi, lo, 0, 0, 0});
            met.push_back(0);
        }
        const std::size_t at = inserted.first->second;
        Pairing &e = both[at + (p.white == lo ? 0 : 1)];
        e.wins += static_cast<double>(p.white_wins);
        e.draws += static_cast<double>(p.draws);
        e.losses += static_cast<double>(p.black_wins);
        met[at / 2] += static_cast<double>(p.games());
    }
    for (std::size_t k = 0; k < met.size(); ++k) {
        const Pairing &e = both[2 * k];
        const double virtual_draws = prior / 2 * (met[k] / games[e.white] + met[k] / games[e.black]);
        both[2 * k].draws += virtual_draws / 2;
        both[2 * k + 1].draws += virtual_draws / 2;
    }
    std::vector<Pairing> out;
    out.reserve(both.size());
    for (const Pairing &e : both) {
        if (e.wins + e.draws + e.losses > 0)
            out.push_back(e);
    }
    return out;
}

// Log-probabilities of white's win, draw and loss for u = ln10/400 (d + a)
// and t = ln10/400 draw_elo, written so that no term overflows.
struct LogProbabilities {
    double win, draw, loss;
};

LogProbabilities log_probabilities(double u, double t, double log_draw_factor)
{
    const double below = softplus(u - t);
    const double above = softplus(u + t);
    return {-softplus(t - u), u + log_draw_factor - t - below - above, -above};
}

double sigmoid(double z)
{
    if (z >= 0)
        return 1 / (1 + std::exp(-z));
    const double e = std::exp(z);
    return e / (1 + e);
}

// Minus the second derivative of a pairing's log-probability with respect to
// its rating difference (in rating points), at natural-unit argument u.
double pairing_bend(const Pairing &p, double u, double t)
{
    const double s_win = sigmoid(t - u);
    const double s_below = sigmoid(u - t);
    const double s_above = sigmoid(u + t);
    const double bend = p.wins * s_win * (1 - s_win) + p.draws * (s_below * (1 - s_below) + s_above * (1 - s_above))
        + p.losses * s_above * (1 - s_above);
    return kLn10Over400 * kLn10Over400 * bend;
}

// Inverts a symmetric positive definite matrix (row-major, m x m) in place by
// Cholesky; false when it is not positive definite.
bool invert_positive_definite(std::vector<double> &a, std::size_t m)
{
    std::vector<double> l(m * m, 0.0);
    for (std::size_t j = 0; j < m; ++j) {
        double d = a[j * m + j];
        for (std::size_t k = 0; k < j; ++k)
            d -= l[j * m + k] * l[j * m + k];
        if (!(d > 0))
            return false;
        l[j * m + j] = std::sqrt(d);
        for (std::size_t i = j + 1; i < m; ++i) {
            double v = a[i * m + j];
            for (std::size_t k = 0; k < j; ++k)
                v -= l[i * m + k] * l[j * m + k];
            l[i * m + j] = v / l[j * m + j];
        }
    }
    // L^-1, lower triangular, then A^-1 = L^-T L^-1.
    std::vector<double> inv(m * m, 0.0);
    for (std::size_t j = 0; j < m; ++j) {
        inv[j * m + j] = 1 / l[j * m + j];
        for (std::size_t i = j + 1; i < m; ++i) {
            double v = 0;
            for (std::size_t k = j; k < i; ++k)
                v -= l[i * m + k] * inv[k * m + j];
            inv[i * m + j] = v / l[i * m + i];
        }
    }
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double v = 0;
            for (std::size_t k = i; k < m; ++k)
                v += inv[k * m + i] * inv[k * m + j];
            a[i * m + j] = v;
            a[j * m + i] = v;
        }
    }
    return true;
}

// The log-posterior as a function of each pairing's rating difference, for
// Newton's method. The first player of each group that never met the others
// holds that group's level where the sweeps left it.
NewtonOutcome finish_by_newton(const std::vector<Pairing> &pairings, const BayesModel &model,
                               const std::vector<std::vector<int>> &groups, double tolerance,
                               std::vector<double> &ratings)
{
    PairwiseModel pairwise;
    for (const Pairing &p : pairings)
        pairwise.pairings.emplace_back(p.white, p.black);
    const double t = kLn10Over400 * model.draw_elo;
    const double log_draw_factor = std::log(std::expm1(2 * t));
    pairwise.term = [&pairings, &model, t, log_draw_factor](std::size_t k, double z, double *value, double *d1,
                                                            double *d2) {
        const Pairing &p = pairings[k];
        const double u = kLn10Over400 * (z + model.advantage);
        const LogProbabilities lp = log_probabilities(u, t, log_draw_factor);
        *value = p.wins * lp.win + p.draws * lp.draw + p.losses * lp.loss;
        const double s_win = sigmoid(t - u);    // 1 - P(win) measured on the win's own logistic
        const double s_below = sigmoid(u - t);  // P(win)
        const double s_above = sigmoid(u + t);  // 1 - P(loss)
        const double slope = p.wins * s_win + p.draws * (1 - s_below - s_above) - p.losses * s_above;
        *d1 = kLn10Over400 * slope;
        *d2 = -pairing_bend(p, u, t);
    };
    NewtonSettings settings;
    settings.var_of.assign(ratings.size(), -1);
    settings.tolerance = tolerance;
    int vars = 0;
    for (const std::vector<int> &group : groups) {
        for (std::size_t k = 1; k < group.size(); ++k)
            settings.var_of[group[k]] = vars++;
    }
    double no_shift = 0;
    return newton_maximize(pairwise, settings, ratings, no_shift);
}

}  // namespace

BayesFit fit_bayes(const GameTable &table, const BayesModel &model, double tolerance, int max_sweeps)
{
    BayesFit fit;
    const int n = table.player_count();
    fit.rated = players_with_games(table);
    if (!(model.draw_elo > 0) || !(model.prior >= 0)) {
        fit.error = "the draw Elo must be above 0 and the prior not below 0";
        return fit;
    }
    // Without a prior, a player or group that won or lost everything has no
    // finite rating, and nothing sets apart the levels of groups that never
    // met. With it, each group's level is where the sweeps below take it from
    // the common start, as BayesElo's own sweeps do.
    if (!(model.prior > 0)) {
        const PoolProblem problem = find_pool_problem(table, fit.rated, {});
        if (problem.kind != PoolProblem::Kind::None) {
            fit.error = describe(problem, table, false);
            return fit;
        }
    } else if (std::find(fit.rated.begin(), fit.rated.end(), 1) == fit.rated.end()) {
        fit.error = describe({PoolProblem::Kind::NoGames, {}}, table, false);
        return fit;
    }

    const std::vector<Pairing> pairings = with_prior(table, model.prior);
    std::vector<std::vector<int>> involved(n);
    for (std::size_t k = 0; k < pairings.size(); ++k) {
        involved[pairings[k].white].push_back(static_cast<int>(k));
        involved[pairings[k].black].push_back(static_cast<int>(k));
    }
    std::vector<double> scored(n, 0.0);
    for (const Pairing &p : pairings) {
        scored[p.white] += p.wins + p.draws;
        scored[p.black] += p.losses + p.draws;
    }

    const double h = std::pow(10.0, model.advantage / 400);
    const double theta = std::pow(10.0, model.draw_elo / 400);
    std::vector<double> gamma(n, 1.0);
    bool converged = false;
    int it = 0;
    for (; it < max_sweeps && !converged; ++it) {
        double largest = 0;
        // From the last player to the first: the order decides where groups
        // that never met settle against each other, and this is BayesElo's.
        for (int i = n - 1; i >= 0; --i) {
            if (!fit.rated[i] || scored[i] <= 0)
                continue;
            double denominator = 0;
            for (int k : involved[i]) {
                const Pairing &p = pairings[k];
                const double gw = gamma[p.white];
                const double gb = gamma[p.black];
                // Each pairing is minorized at the current ratings; the terms
                // are the derivatives of its two normalizers.
                const double white_side = (p.wins + p.draws) / (h * gw + theta * gb);
                const double black_side = (p.losses + p.draws) / (gb + theta * h * gw);
                denominator += p.white == i ? white_side * h + black_side * theta * h
                                            : white_side * theta + black_side;
            }
            const double next = scored[i] / denominator;
            largest = std::max(largest, std::abs(std::log10(next / gamma[i])) * 400);
            gamma[i] = next;
        }
        // Ratings only matter up to a common shift; keep the geometric mean at
        // 1 so that nothing drifts towards overflow.
        double log_sum = 0;
        int count = 0;
        for (int i = 0; i < n; ++i) {
            if (fit.rated[i]) {
                log_sum += std::log(gamma[i]);
                ++count;
            }
        }
        const double scale = std::exp(-log_sum / count);
        for (int i = 0; i < n; ++i)
            gamma[i] *= scale;
        converged = largest < tolerance;
    }
    fit.iterations = it;
    fit.ratings.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        if (fit.rated[i])
            fit.ratings[i] = 400 * std::log10(gamma[i]);
    }

    if (!converged) {
        const NewtonOutcome outcome =
            finish_by_newton(pairings, model, linked_groups(table, fit.rated), tolerance, fit.ratings);
        fit.newton_steps = outcome.steps;
        if (!outcome.ok) {
            fit.error = outcome.error;
            return fit;
        }
        double sum = 0;
        int count = 0;
        for (int i = 0; i < n; ++i) {
            if (fit.rated[i]) {
                sum += fit.ratings[i];
                ++count;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (fit.rated[i])
                fit.ratings[i] -= sum / count;
        }
    }
    fit.ok = true;
    return fit;
}

std::vector<double> rating_covariance(const GameTable &table, const BayesModel &model,
                                      const std::vector<double> &ratings, const std::vector<char> &rated)
{
    const std::size_t n = static_cast<std::size_t>(table.player_count());
    std::vector<double> covariance(n * n, 0.0);
    std::vector<int> slot(n, -1);
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (rated[i])
            slot[i] = static_cast<int>(m++);
    }
    if (m == 0)
        return covariance;
    const double t = kLn10Over400 * model.draw_elo;
    std::vector<double> h(m * m, 0.0);
    for (const Pairing &p : with_prior(table, model.prior)) {
        if (slot[p.white] < 0 || slot[p.black] < 0)
            continue;
        const std::size_t w = static_cast<std::size_t>(slot[p.white]);
        const std::size_t b = static_cast<std::size_t>(slot[p.black]);
        const double c = pairing_bend(p, kLn10Over400 * (ratings[p.white] - ratings[p.black] + model.advantage), t);
        h[w * m + w] += c;
        h[b * m + b] += c;
        h[w * m + b] -= c;
        h[b * m + w] -= c;
    }
    // Only differences are measured: each group's common shift is a flat
    // direction. Adding the projector on it makes the matrix invertible, and
    // taking it off the inverse again leaves the covariance at a fixed sum.
    const std::vector<std::vector<int>> groups = linked_groups(table, rated);
    const auto add_projectors = [&](std::vector<double> &a, double sign) {
        for (const std::vector<int> &group : groups) {
            const double share = sign / static_cast<double>(group.size());
            for (int x : group) {
                for (int y : group)
                    a[static_cast<std::size_t>(slot[x]) * m + static_cast<std::size_t>(slot[y])] += share;
            }
        }
    };
    add_projectors(h, 1.0);
    if (!invert_positive_definite(h, m))
        return covariance;
    add_projectors(h, -1.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n && slot[i] >= 0; ++j) {
            if (slot[j] >= 0)
                covariance[i * n + j] = h[static_cast<std::size_t>(slot[i]) * m + static_cast<std::size_t>(slot[j])];
        }
    }
    return covariance;
}

double printed_scale(const BayesModel &model)
{
    const double x = std::pow(10.0, -model.draw_elo / 400);
    return 4 * x / ((1 + x) * (1 + x));
}

std::vector<Margins> exact_margins(const GameTable &table, const BayesModel &model,
                                   const std::vector<double> &ratings,
                                   const std::vector<char> &rated, double tail)
{
    const int n = table.player_count();
    std::vector<Margins> margins(n);
    const std::vector<Pairing> pairings = with_prior(table, model.prior);
    std::vector<std::vector<int>> involved(n);
    for (std::size_t k = 0; k < pairings.size(); ++k) {
        involved[pairings[k].white].push_back(static_cast<int>(k));
        involved[pairings[k].black].push_back(static_cast<int>(k));
    }
    const int players = static_cast<int>(std::count(rated.begin(), rated.end(), 1));
    // Moving one player by D moves each other one by -D / (N - 1): its
    // differences to them change by D N / (N - 1).
    const double spread = players > 1 ? players / (players - 1.0) : 1.0;
    const double t = kLn10Over400 * model.draw_elo;
    const double log_draw_factor = std::log(std::expm1(2 * t));
    const int points = kGridPoints;
    std::vector<double> density(points);
    const double shrink = std::exp(-2 * t);
    const double log_draw_gap = std::log1p(-shrink);
    struct Term {
        double at_fit, turn, wins, draws, losses;
    };
    std::vector<Term> terms;

    for (int i = 0; i < n; ++i) {
        if (!rated[i] || involved[i].empty())
            continue;
        const double r = ratings[i];
        // This player's pairings, gathered once: the natural-unit argument at
        // the fitted ratings and which way this player's moves turn it.
        terms.clear();
        for (int j : involved[i]) {
            const Pairing &p = pairings[j];
            terms.push_back({kLn10Over400 * (ratings[p.white] - ratings[p.black] + model.advantage),
                             p.white == i ? kLn10Over400 * spread : -kLn10Over400 * spread, p.wins, p.draws,
                             p.losses});
        }
        auto log_density = [&](int k) {
            const double shift = kGridLow + k * kGridStep - r;
            double sum = 0;
            for (const Term &term : terms) {
                const double u = term.at_fit + term.turn * shift;
                if (std::abs(u) > kDirectLimit) {
                    const LogProbabilities lp = log_probabilities(u, t, log_draw_factor);
                    sum += term.wins * lp.win + term.draws * lp.draw + term.losses * lp.loss;
                    continue;
                }
                // One exponential: white's win is 1 / (1 + e1), its loss
                // e2 / (1 + e2) with e2 = e1 e^(-2t), the draw what is between.
                const double e1 = std::exp(t - u);
                const double l1 = std::log1p(e1);
                const double l2 = std::log1p(e1 * shrink);
                sum += -term.wins * l1 + term.draws * (t - u + log_draw_gap - l1 - l2) - term.losses * (u + t + l2);
            }
            return sum;
        };
        // The log-density is concave: climb to the grid's top, then walk out
        // on both sides only as far as anything of weight remains. Points
        // beyond hold less than e^-40 of the top each.
        int top = std::clamp(static_cast<int>(std::lround((r - kGridLow) / kGridStep)), 0, points - 1);
        double top_value = log_density(top);
        for (int dir : {1, -1}) {
            for (;;) {
                const int next = top + dir;
                if (next < 0 || next >= points)
                    break;
                const double v = log_density(next);
                if (!(v > top_value))
                    break;
                top = next;
                top_value = v;
            }
        }
        int low = top, high = top;
        density[top] = 0;
        while (low > 0) {
            const double v = log_density(low - 1) - top_value;
            if (v < -kNegligible)
                break;
            density[--low] = v;
        }
        while (high < points - 1) {
            const double v = log_density(high + 1) - top_value;
            if (v < -kNegligible)
                break;
            density[++high] = v;
        }
        double total = 0;
        for (int k = low; k <= high; ++k) {
            density[k] = std::exp(density[k]);
            total += density[k];
        }
        // Each grid point's weight spread evenly over the step around it, so
        // that the cumulative runs linearly between the midpoints.
        auto quantile = [&](double q) {
            const double target = q * total;
            double below = 0;
            for (int k = low; k <= high; ++k) {
                const double above = below + density[k];
                if (above >= target) {
                    const double fraction = density[k] > 0 ? (target - below) / density[k] : 0.0;
                    return kGridLow + (k + fraction - 0.5) * kGridStep;
                }
                below = above;
            }
            return kGridLow + (high + 0.5) * kGridStep;
        };
        margins[i].plus = quantile(1 - tail) - r;
        margins[i].minus = r - quantile(tail);
    }
    return margins;
}

}  // namespace ratingcore
