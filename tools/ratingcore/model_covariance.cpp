#include "model_covariance.h"

#include "second_order.h"
#include "simulation.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace ratingcore {

// The information matrix by rows, for conjugate gradients when a dense one
// would not fit: only the pairs of unknowns that met are stored.
struct RatingCovariance::Sparse {
    std::vector<std::size_t> start;  // row u's entries are [start[u], start[u + 1])
    std::vector<int> column;
    std::vector<double> value;
    std::vector<double> diagonal;

    // From entries (u, v, value) of the upper triangle, repeats summed.
    void assemble(std::vector<std::tuple<int, int, double>> entries, std::size_t n)
    {
        std::sort(entries.begin(), entries.end());
        diagonal.assign(n, 0.0);
        std::vector<std::pair<std::pair<int, int>, double>> off;
        for (const auto &[u, v, x] : entries) {
            if (u == v)
                diagonal[u] += x;
            else if (!off.empty() && off.back().first == std::make_pair(u, v))
                off.back().second += x;
            else
                off.push_back({{u, v}, x});
        }
        std::vector<std::size_t> count(n, 0);
        for (const auto &entry : off) {
            ++count[entry.first.first];
            ++count[entry.first.second];
        }
        start.assign(n + 1, 0);
        for (std::size_t u = 0; u < n; ++u)
            start[u + 1] = start[u] + count[u];
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        column.assign(start[n], 0);
        value.assign(start[n], 0.0);
        for (const auto &[key, x] : off) {
            column[next[key.first]] = key.second;
            value[next[key.first]++] = x;
            column[next[key.second]] = key.first;
            value[next[key.second]++] = x;
        }
    }

    std::vector<double> times(const std::vector<double> &x) const
    {
        std::vector<double> y(diagonal.size());
        for (std::size_t u = 0; u < diagonal.size(); ++u) {
            double s = diagonal[u] * x[u];
            for (std::size_t k = start[u]; k < start[u + 1]; ++k)
                s += value[k] * x[column[k]];
            y[u] = s;
        }
        return y;
    }

    // Preconditioned conjugate gradients (Jacobi), to a relative residual
    // far below what the printed figures show.
    std::vector<double> solve(const std::vector<double> &b) const
    {
        const std::size_t n = diagonal.size();
        std::vector<double> x(n, 0.0), r = b, z(n), p(n);
        double b_norm = 0;
        for (double v : b)
            b_norm += v * v;
        if (b_norm == 0)
            return x;
        for (std::size_t u = 0; u < n; ++u)
            z[u] = r[u] / diagonal[u];
        p = z;
        double rz = 0;
        for (std::size_t u = 0; u < n; ++u)
            rz += r[u] * z[u];
        const std::size_t limit = 10 * n + 100;
        for (std::size_t it = 0; it < limit; ++it) {
            const std::vector<double> q = times(p);
            double pq = 0;
            for (std::size_t u = 0; u < n; ++u)
                pq += p[u] * q[u];
            const double alpha = rz / pq;
            double r_norm = 0;
            for (std::size_t u = 0; u < n; ++u) {
                x[u] += alpha * p[u];
                r[u] -= alpha * q[u];
                r_norm += r[u] * r[u];
            }
            if (r_norm <= 1e-24 * b_norm)
                break;
            double rz_next = 0;
            for (std::size_t u = 0; u < n; ++u) {
                z[u] = r[u] / diagonal[u];
                rz_next += r[u] * z[u];
            }
            const double beta = rz_next / rz;
            rz = rz_next;
            for (std::size_t u = 0; u < n; ++u)
                p[u] = z[u] + beta * p[u];
        }
        return x;
    }
};

RatingCovariance::RatingCovariance() = default;
RatingCovariance::~RatingCovariance() = default;
RatingCovariance::RatingCovariance(RatingCovariance &&) noexcept = default;
RatingCovariance &RatingCovariance::operator=(RatingCovariance &&) noexcept = default;

namespace {

// One pairing's games in the information matrix: their weight n e (1 − e),
// in units of β², links the unknowns of white, black and the white advantage
// (-1 where one is held or not estimated).
struct Weight {
    int white = -1;
    int black = -1;
    double h = 0;
};

// Calls add(u, v, value) for every entry of the upper triangle (u <= v)
// that one pairing touches.
template <typename Add>
void for_each_entry(const Weight &w, int shift, Add add)
{
    auto ordered = [&](int u, int v, double value) {
        if (u >= 0 && v >= 0)
            add(std::min(u, v), std::max(u, v), value);
    };
    ordered(w.white, w.white, w.h);
    ordered(w.black, w.black, w.h);
    ordered(w.white, w.black, -w.h);
    ordered(shift, shift, w.h);
    ordered(w.white, shift, w.h);
    ordered(w.black, shift, -w.h);
}

std::vector<double> dense_information(const std::vector<Weight> &weights, int shift, std::size_t n)
{
    std::vector<double> m(n * n, 0.0);
    for (const Weight &w : weights)
        for_each_entry(w, shift, [&](int u, int v, double value) { m[std::size_t(u) * n + v] += value; });
    return m;
}

}  // namespace

RatingCovariance model_covariance(int player_count, const std::vector<PairResults> &pairs,
                                  const std::vector<char> &included, const std::vector<double> &ratings,
                                  double white_advantage, const CovarianceSettings &settings)
{
    RatingCovariance result;
    const std::size_t n = player_count;
    std::vector<char> held(n, 0);
    for (const auto &anchor : settings.fit.anchors)
        held[anchor.first] = 1;

    // Unknowns: the free players' ratings, then the white advantage. Without
    // anchors one player is pinned: the others are measured from it, then
    // from the pool average.
    result.centred_ = settings.fit.anchors.empty();
    result.var_of_.assign(n, -1);
    bool pinned = !result.centred_;
    int unknowns = 0;
    for (std::size_t p = 0; p < n; ++p) {
        if (!included[p] || held[p])
            continue;
        if (pinned)
            result.var_of_[p] = unknowns++;
        pinned = true;
    }
    const int shift = settings.fit.estimate_white_advantage ? unknowns++ : -1;
    const double fixed_shift = settings.fit.estimate_white_advantage ? white_advantage
                                                                     : settings.fit.white_advantage;
    result.variance_.assign(n, 0.0);
    if (unknowns == 0) {
        result.ok_ = true;
        return result;
    }

    std::vector<Weight> weights;
    std::vector<PairingGames> games;
    for (const PairResults &pair : pairs) {
        if (pair.games() == 0 || !included[pair.white] || !included[pair.black])
            continue;
        const double e = logistic_expectation(ratings[pair.white] - ratings[pair.black] + fixed_shift);
        weights.push_back({result.var_of_[pair.white], result.var_of_[pair.black],
                           static_cast<double>(pair.games()) * e * (1 - e)});
        games.push_back({result.var_of_[pair.white], result.var_of_[pair.black], static_cast<double>(pair.games()), e});
    }
    // Every game's score varies by (1 − r) e (1 − e) under the draw model:
    // the factor is read from the draw model between equals.
    const GameOdds equal = game_odds(0, settings.draw_rate);
    const double score_variance = equal.white_win + equal.draw / 4 - 0.25;
    result.scale_ = score_variance / 0.25 / (kLogisticBeta * kLogisticBeta);

    const std::size_t dim = static_cast<std::size_t>(unknowns);
    if (dim * dim * sizeof(double) <= settings.dense_limit_bytes) {
        auto inverse = std::make_unique<CholeskyInverse>();
        if (!inverse->factor(dense_information(weights, shift, dim), dim)) {
            result.error_ = "the games leave some rating undetermined";
            return result;
        }
        // Few games a pairing: the refits spread wider than first order says.
        // The information they lack is taken off J; should that leave it
        // without a factor (a pool far too small for the expansion), the
        // first order stays.
        if (settings.second_order) {
            const std::vector<double> lacking = second_order_information(
                games, shift, *inverse, settings.draw_rate, kSecondOrderPairings, kSecondOrderUnknowns);
            if (!lacking.empty()) {
                std::vector<double> effective = dense_information(weights, shift, dim);
                for (std::size_t i = 0; i < effective.size(); ++i)
                    effective[i] -= lacking[i];
                auto corrected = std::make_unique<CholeskyInverse>();
                if (corrected->factor(std::move(effective), dim))
                    inverse = std::move(corrected);
            }
        }
        result.dense_ = std::move(inverse);
    } else {
        auto sparse = std::make_unique<RatingCovariance::Sparse>();
        std::vector<std::tuple<int, int, double>> entries;
        for (const Weight &w : weights)
            for_each_entry(w, shift, [&](int u, int v, double value) { entries.emplace_back(u, v, value); });
        sparse->assemble(std::move(entries), dim);
        if (std::any_of(sparse->diagonal.begin(), sparse->diagonal.end(), [](double d) { return !(d > 0); })) {
            result.error_ = "the games leave some rating undetermined";
            return result;
        }
        result.sparse_ = std::move(sparse);
    }

    // Without anchors: C = P R P with P the projection onto ratings that sum
    // to zero and R the covariance measured from the pinned player, so each
    // player's mean covariance with the pool is needed: R · 1 / m.
    result.centring_.assign(n, 0.0);
    if (result.centred_) {
        std::vector<double> ones(dim, 0.0);
        std::size_t pool = 0;
        for (std::size_t p = 0; p < n; ++p) {
            if (included[p]) {
                ++pool;
                if (result.var_of_[p] >= 0)
                    ones[result.var_of_[p]] = 1;
            }
        }
        const std::vector<double> row_sums =
            result.dense_ ? result.dense_->inverse_times(ones) : result.sparse_->solve(ones);
        double centre = 0;
        for (std::size_t p = 0; p < n; ++p) {
            if (included[p] && result.var_of_[p] >= 0)
                result.centring_[p] = row_sums[result.var_of_[p]] / static_cast<double>(pool);
            centre += result.centring_[p];
        }
        result.pool_centre_ = centre / static_cast<double>(pool);
    }

    for (std::size_t p = 0; p < n; ++p) {
        if (!included[p] || held[p])
            continue;
        const int u = result.var_of_[p];
        double v = result.pinned_covariance(u, u);
        if (result.centred_)
            v += result.pool_centre_ - 2 * result.centring_[p];
        result.variance_[p] = std::max(0.0, v * result.scale_);
    }
    if (shift >= 0)
        result.white_advantage_variance_ = result.pinned_covariance(shift, shift) * result.scale_;
    result.ok_ = true;
    return result;
}

double RatingCovariance::pinned_covariance(int u, int v) const
{
    if (u < 0 || v < 0)
        return 0;
    if (dense_)
        return dense_->inverse(static_cast<std::size_t>(u), static_cast<std::size_t>(v));
    std::vector<double> unit(sparse_->diagonal.size(), 0.0);
    unit[v] = 1;
    return sparse_->solve(unit)[u];
}

double RatingCovariance::pinned_difference_variance(int u, int v) const
{
    if (dense_)
        return pinned_covariance(u, u) + pinned_covariance(v, v) - 2 * pinned_covariance(u, v);
    // One solve for e_u − e_v gives the whole variance of the difference.
    std::vector<double> rhs(sparse_->diagonal.size(), 0.0);
    if (u >= 0)
        rhs[u] += 1;
    if (v >= 0)
        rhs[v] -= 1;
    const std::vector<double> x = sparse_->solve(rhs);
    return (u >= 0 ? x[u] : 0.0) - (v >= 0 ? x[v] : 0.0);
}

double RatingCovariance::variance(int player) const
{
    return player >= 0 && static_cast<std::size_t>(player) < variance_.size() ? variance_[player] : 0.0;
}

double RatingCovariance::margin(int player) const
{
    return kMarginOfOneSd * std::sqrt(variance(player));
}

double RatingCovariance::difference_variance(int a, int b) const
{
    if (!ok_ || a == b || (!dense_ && !sparse_))
        return 0;
    return std::max(0.0, pinned_difference_variance(var_of_[a], var_of_[b]) * scale_);
}

double RatingCovariance::covariance(int a, int b) const
{
    return (variance(a) + variance(b) - difference_variance(a, b)) / 2;
}

double RatingCovariance::superiority(int a, int b, double difference) const
{
    return superiority_percent(difference, std::sqrt(difference_variance(a, b)));
}

}  // namespace ratingcore
