#include "bayes_fit.h"

#include "pairwise_newton.h"
#include "pool_check.h"

#include <algorithm>
#include <cmath>

namespace ratingcore {

namespace {

const double kLn10Over400 = std::log(10.0) / 400.0;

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

// The pairings with the prior's virtual draws added.
std::vector<Pairing> with_prior(const GameTable &table, double prior)
{
    const std::vector<std::uint64_t> games = table.games_per_player();
    std::vector<Pairing> out;
    out.reserve(table.pairs().size());
    for (const PairResults &p : table.pairs()) {
        if (p.games() == 0)
            continue;
        const double n = static_cast<double>(p.games());
        const double virtual_draws = prior * n / games[p.white] + prior * n / games[p.black];
        out.push_back({p.white, p.black, static_cast<double>(p.white_wins),
                       p.draws + virtual_draws, static_cast<double>(p.black_wins)});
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

// The log-posterior as a function of each pairing's rating difference, for
// Newton's method; the first rated player holds the level.
NewtonOutcome finish_by_newton(const std::vector<Pairing> &pairings, const BayesModel &model,
                               const std::vector<char> &rated, double tolerance, std::vector<double> &ratings)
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
        const double bend = p.wins * s_win * (1 - s_win) + p.draws * (s_below * (1 - s_below) + s_above * (1 - s_above))
            + p.losses * s_above * (1 - s_above);
        *d1 = kLn10Over400 * slope;
        *d2 = -kLn10Over400 * kLn10Over400 * bend;
    };
    NewtonSettings settings;
    settings.var_of.assign(rated.size(), -1);
    settings.tolerance = tolerance;
    int vars = 0;
    bool pinned = false;
    for (std::size_t i = 0; i < rated.size(); ++i) {
        if (!rated[i])
            continue;
        if (pinned)
            settings.var_of[i] = vars++;
        pinned = true;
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
    // finite rating either.
    const PoolProblem problem = model.prior > 0 ? find_split(table, fit.rated)
                                                : find_pool_problem(table, fit.rated, {});
    if (problem.kind != PoolProblem::Kind::None) {
        fit.error = describe(problem, table, false);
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
        for (int i = 0; i < n; ++i) {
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
        const NewtonOutcome outcome = finish_by_newton(pairings, model, fit.rated, tolerance, fit.ratings);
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
    const double t = kLn10Over400 * model.draw_elo;
    const double log_draw_factor = std::log(std::expm1(2 * t));

    for (int i = 0; i < n; ++i) {
        if (!rated[i] || involved[i].empty())
            continue;
        auto log_density = [&](double x) {
            double sum = 0;
            for (int k : involved[i]) {
                const Pairing &p = pairings[k];
                const double white = p.white == i ? x : ratings[p.white];
                const double black = p.black == i ? x : ratings[p.black];
                const LogProbabilities lp = log_probabilities(
                    kLn10Over400 * (white - black + model.advantage), t, log_draw_factor);
                sum += p.wins * lp.win + p.draws * lp.draw + p.losses * lp.loss;
            }
            return sum;
        };
        // The log-density is concave, so a grid of a few hundred points over
        // many widths of its curvature holds all of its mass.
        const double centre = ratings[i];
        const double probe = 1.0;
        const double curvature =
            -(log_density(centre + probe) - 2 * log_density(centre) + log_density(centre - probe)) / (probe * probe);
        const double width = curvature > 0 ? 1 / std::sqrt(curvature) : 400.0;
        const double reach = 12 * width + 10;
        const int points = 960;
        const double step = 2 * reach / points;
        std::vector<double> density(points + 1);
        double top = -HUGE_VAL;
        for (int k = 0; k <= points; ++k) {
            density[k] = log_density(centre - reach + k * step);
            top = std::max(top, density[k]);
        }
        std::vector<double> cumulative(points + 1, 0.0);
        for (int k = 0; k <= points; ++k) {
            density[k] = std::exp(density[k] - top);
            if (k > 0)
                cumulative[k] = cumulative[k - 1] + 0.5 * (density[k] + density[k - 1]) * step;
        }
        const double total = cumulative[points];
        auto quantile = [&](double q) {
            const double target = q * total;
            const auto at = std::lower_bound(cumulative.begin(), cumulative.end(), target);
            const int k = std::max(1, static_cast<int>(at - cumulative.begin()));
            const double span = cumulative[k] - cumulative[k - 1];
            const double fraction = span > 0 ? (target - cumulative[k - 1]) / span : 0.0;
            return centre - reach + (k - 1 + fraction) * step;
        };
        margins[i].plus = quantile(1 - tail) - centre;
        margins[i].minus = centre - quantile(tail);
    }
    return margins;
}

}  // namespace ratingcore
