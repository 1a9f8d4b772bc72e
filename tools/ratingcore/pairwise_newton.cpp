/*
 * Maximises a sum of concave pairing terms over the free ratings and an optional common shift by
 * Newton steps. In each round the gradient pass also yields one curvature weight per pairing,
 * conjugate gradients turn both into a step without forming a matrix, and a halving line search
 * settles how much of it is applied. The weights belong to the point where the gradient was taken,
 * so both must be recomputed after every move. The solver keeps only the numbering of unknowns and
 * references to the model and settings, which must outlive it.
 */
#include "pairwise_newton.h"

#include <algorithm>
#include <cmath>

namespace ratingcore {

namespace {

class Solver {
public:
    Solver(const PairwiseModel &model, const NewtonSettings &settings)
        : model_(model), settings_(settings)
    {
        // Indices must run from 0 without gaps, since the count is the largest plus one and move()
        // writes through player_of_var_ for each of them. With var_of {-1, 0, 1} there are two
        // player variables, and a free shift becomes variable 2.
        for (int v : settings.var_of)
            vars_ = std::max(vars_, v + 1);
        players_ = vars_;
        if (settings.shift_is_variable)
            shift_var_ = vars_++;
        player_of_var_.assign(players_, -1);
        for (std::size_t p = 0; p < settings.var_of.size(); ++p) {
            if (settings.var_of[p] >= 0)
                player_of_var_[settings.var_of[p]] = static_cast<int>(p);
        }
    }

    int vars() const { return vars_; }

    int var(int player) const { return settings_.var_of[player]; }

    double z(std::size_t k, const std::vector<double> &r, double shift) const
    {
        const auto &[w, b] = model_.pairings[k];
        return r[w] - r[b] + shift;
    }

    double value(const std::vector<double> &r, double shift) const
    {
        double sum = 0;
        for (std::size_t k = 0; k < model_.pairings.size(); ++k) {
            double v = 0, d1 = 0, d2 = 0;
            model_.term(k, z(k, r, shift), &v, &d1, &d2);
            sum += v;
        }
        return sum;
    }

    // Gradient, and the curvature weight of each pairing (minus its second
    // derivative, never negative for a concave term).
    double gradient(const std::vector<double> &r, double shift, std::vector<double> &g,
                    std::vector<double> &weight) const
    {
        g.assign(vars_, 0.0);
        weight.resize(model_.pairings.size());
        for (std::size_t k = 0; k < model_.pairings.size(); ++k) {
            double v = 0, d1 = 0, d2 = 0;
            model_.term(k, z(k, r, shift), &v, &d1, &d2);
            // Clamped so that a second derivative rounded above zero cannot make H indefinite,
            // which conjugate gradients could not handle.
            weight[k] = std::max(0.0, -d2);
            const auto &[w, b] = model_.pairings[k];
            if (var(w) >= 0)
                g[var(w)] += d1;
            if (var(b) >= 0)
                g[var(b)] -= d1;
            if (shift_var_ >= 0)
                g[shift_var_] += d1;
        }
        // The shift's slot lies past players_ and is left out, so the figure is 0 when the shift
        // is the only unknown, whatever its gradient.
        double squares = 0;
        for (int v = 0; v < players_; ++v)
            squares += g[v] * g[v];
        return players_ ? std::sqrt(squares / players_) : 0.0;
    }

    // out = H v, H the negated Hessian: the sum over pairings of weight u u^T,
    // u having +1 at white, -1 at black and +1 at the shift.
    void curvature_times(const std::vector<double> &weight, const std::vector<double> &v,
                         std::vector<double> &out) const
    {
        out.assign(vars_, 0.0);
        for (std::size_t k = 0; k < model_.pairings.size(); ++k) {
            const auto &[w, b] = model_.pairings[k];
            const int vw = var(w), vb = var(b);
            double uv = 0;
            if (vw >= 0)
                uv += v[vw];
            if (vb >= 0)
                uv -= v[vb];
            if (shift_var_ >= 0)
                uv += v[shift_var_];
            // Until here uv is the plain product of u and v. With 2 at white, -1 at black, 0.5 at
            // the shift and weight 0.25, it goes from 3.5 to 0.875, which is then spread back with
            // u's signs.
            uv *= weight[k];
            if (vw >= 0)
                out[vw] += uv;
            if (vb >= 0)
                out[vb] -= uv;
            if (shift_var_ >= 0)
                out[shift_var_] += uv;
        }
    }

    int solve(const std::vector<double> &weight, const std::vector<double> &g, std::vector<double> &x) const
    {
        // Starting from zero makes the first residual equal to g, so no product with H is needed
        // before the loop.
        x.assign(vars_, 0.0);
        std::vector<double> diag(vars_, 0.0);
        for (std::size_t k = 0; k < model_.pairings.size(); ++k) {
            const auto &[w, b] = model_.pairings[k];
            if (var(w) >= 0)
                diag[var(w)] += weight[k];
            if (var(b) >= 0)
                diag[var(b)] += weight[k];
            if (shift_var_ >= 0)
                diag[shift_var_] += weight[k];
        }
        double g_norm = 0;
        for (double v : g)
            g_norm += v * v;
        g_norm = std::sqrt(g_norm);
        if (g_norm == 0)
            return 0;
        std::vector<double> r = g, z(vars_), p, hp;
        auto precondition = [&] {
            // An unknown whose pairings all have zero weight has no diagonal to divide by and
            // keeps its raw residual.
            for (int i = 0; i < vars_; ++i)
                z[i] = diag[i] > 0 ? r[i] / diag[i] : r[i];
        };
        precondition();
        p = z;
        double rz = 0;
        for (int i = 0; i < vars_; ++i)
            rz += r[i] * z[i];
        // Exact arithmetic would finish within vars_ iterations; the surplus allows for rounding.
        const int limit = 2 * vars_ + 20;
        int it = 0;
        for (; it < limit; ++it) {
            curvature_times(weight, p, hp);
            double php = 0;
            for (int i = 0; i < vars_; ++i)
                php += p[i] * hp[i];
            // Without curvature along p, alpha has no meaning, so x stays as built so far. Written
            // negated, the test also stops on NaN.
            if (!(php > 0))
                break;
            const double alpha = rz / php;
            double r_norm = 0;
            for (int i = 0; i < vars_; ++i) {
                x[i] += alpha * p[i];
                r[i] -= alpha * hp[i];
                r_norm += r[i] * r[i];
            }
            if (std::sqrt(r_norm) <= 1e-13 * g_norm)
                return it + 1;
            precondition();
            double rz_next = 0;
            for (int i = 0; i < vars_; ++i)
                rz_next += r[i] * z[i];
            const double beta = rz_next / rz;
            rz = rz_next;
            for (int i = 0; i < vars_; ++i)
                p[i] = z[i] + beta * p[i];
        }
        return it;
    }

    void move(const std::vector<double> &from, double from_shift, const std::vector<double> &step, double t,
              std::vector<double> &to, double &to_shift) const
    {
        // The full copy carries the held players' ratings over unchanged.
        to = from;
        for (int v = 0; v < players_; ++v)
            to[player_of_var_[v]] += t * step[v];
        to_shift = shift_var_ >= 0 ? from_shift + t * step[shift_var_] : from_shift;
    }

    bool runaway(const std::vector<double> &r, double shift) const
    {
        if (std::abs(shift) > settings_.runaway)
            return true;
        // Only gaps between paired players count, because the model sees rating differences and
        // never absolute levels.
        for (const auto &[w, b] : model_.pairings) {
            if (std::abs(r[w] - r[b]) > settings_.runaway)
                return true;
        }
        return false;
    }

private:
    const PairwiseModel &model_;
    const NewtonSettings &settings_;
    std::vector<int> player_of_var_;
    int vars_ = 0;
    int players_ = 0;
    int shift_var_ = -1;
};

}  // namespace

// On failure, ratings and shift stay at the last accepted step, not at their starting values. The
// step count is set on success and when max_steps runs out; the other errors leave it at 0.
NewtonOutcome newton_maximize(const PairwiseModel &model, const NewtonSettings &settings,
                              std::vector<double> &ratings, double &shift)
{
    NewtonOutcome outcome;
    const Solver solver(model, settings);
    std::vector<double> g, weight, step, trial;
    // With nothing free the loop is skipped and the input is returned as a success.
    bool converged = solver.vars() == 0;
    int s = 0;
    for (; !converged && s < settings.max_steps; ++s) {
        NewtonReport report;
        report.step = s;
        report.gradient_rms = solver.gradient(ratings, shift, g, weight);
        report.inner = solver.solve(weight, g, step);

        double largest = 0;
        for (double v : step)
            largest = std::max(largest, std::abs(v));
        if (!std::isfinite(largest)) {
            outcome.error = "the rating calculation broke down (non-finite step)";
            return outcome;
        }
        // Long steps are cut so that a runaway pool is seen coming.
        double t = largest > 400 ? 400 / largest : 1.0;
        const double before = solver.value(ratings, shift);
        // Near the maximum, true gains drown in rounding, so a tiny drop is accepted: for a value
        // of -5000 the slack is about 5e-10.
        const double slack = 1e-13 * (1 + std::abs(before));
        bool improved = false;
        // Halving starts from the cut factor: a largest change of 1000 gives t = 0.4, so 400 is
        // tried first, then 200, then 100.
        for (int halvings = 0; halvings < 60; ++halvings, t *= 0.5) {
            double trial_shift = 0;
            solver.move(ratings, shift, step, t, trial, trial_shift);
            if (solver.value(trial, trial_shift) >= before - slack) {
                ratings.swap(trial);
                shift = trial_shift;
                improved = true;
                break;
            }
        }
        // The break above skips the halving, so t is still the factor that was applied.
        report.largest_change = improved ? t * largest : 0.0;
        if (settings.on_step)
            settings.on_step(report);
        // At the limit of double precision the log-likelihood stops rising;
        // a step that small is convergence, not failure.
        if (report.largest_change < settings.tolerance || (!improved && largest < 1e-6)) {
            converged = true;
        } else if (!improved) {
            outcome.error = "the rating calculation stalled";
            return outcome;
        }
        // Tested even after convergence, so a settled answer with too wide a gap is still refused.
        if (solver.runaway(ratings, shift)) {
            outcome.error = "no finite ratings: the results leave a rating gap or the white advantage unbounded";
            return outcome;
        }
    }
    outcome.steps = s;
    if (!converged) {
        outcome.error = "the ratings did not converge in " + std::to_string(settings.max_steps) + " steps";
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace ratingcore
