#include "second_order.h"

#include <array>

namespace ratingcore {

namespace {

// A pairing's difference vector: up to three unknowns with signs.
struct Difference {
    std::array<int, 3> unknown{};
    std::array<double, 3> sign{};
    int size = 0;
};

// Per pairing: n e″, n e‴ and the third cumulant of its score total, in
// units of β, under the draw model (draws 4 r e (1 − e), half a point each).
struct Curvature {
    double e2 = 0;
    double e3 = 0;
    double skew = 0;
};

Curvature curvature_of(const PairingGames &p, double draw_rate)
{
    const double e = p.expected, q = e * (1 - e);
    const double draw = 4 * draw_rate * q;
    const double win = e - draw / 2, loss = 1 - win - draw;
    const double third = win * (1 - e) * (1 - e) * (1 - e) + draw * (0.5 - e) * (0.5 - e) * (0.5 - e) - loss * e * e * e;
    return {p.games * q * (1 - 2 * e), p.games * q * (1 - 6 * q), p.games * third};
}

}  // namespace

std::vector<double> second_order_information(const std::vector<PairingGames> &pairings, int shift,
                                             const CholeskyInverse &first, double draw_rate,
                                             std::size_t pairing_limit, std::size_t dimension_limit)
{
    const std::size_t dim = first.size();
    const std::size_t count = pairings.size();
    const double c = 1 - draw_rate;
    if (count > pairing_limit || dim > dimension_limit || dim == 0 || !(c > 0))
        return {};

    std::vector<double> m(dim * dim);
    for (std::size_t i = 0; i < dim; ++i)
        for (std::size_t j = i; j < dim; ++j)
            m[i * dim + j] = m[j * dim + i] = first.inverse(i, j);

    std::vector<Difference> x(count);
    std::vector<Curvature> curve(count);
    for (std::size_t k = 0; k < count; ++k) {
        Difference &d = x[k];
        const PairingGames &p = pairings[k];
        for (const auto &[u, s] : {std::pair{p.white, 1.0}, std::pair{p.black, -1.0}, std::pair{shift, 1.0}}) {
            if (u >= 0) {
                d.unknown[d.size] = u;
                d.sign[d.size++] = s;
            }
        }
        curve[k] = curvature_of(p, draw_rate);
    }
    auto q_of = [&](std::size_t k, std::size_t l) {
        double s = 0;
        for (int i = 0; i < x[k].size; ++i)
            for (int j = 0; j < x[l].size; ++j)
                s += x[k].sign[i] * x[l].sign[j] * m[std::size_t(x[k].unknown[i]) * dim + x[l].unknown[j]];
        return s;
    };
    std::vector<double> g(dim * dim, 0.0);
    auto add = [&](std::size_t k, std::size_t l, double value) {
        for (int i = 0; i < x[k].size; ++i)
            for (int j = 0; j < x[l].size; ++j)
                g[std::size_t(x[k].unknown[i]) * dim + x[l].unknown[j]] += value * x[k].sign[i] * x[l].sign[j];
    };

    // H: Σₗ Qₖₗ e″ₗ Qₗₗ is xₖᵀ M y with y = Σₗ e″ₗ Qₗₗ xₗ.
    std::vector<double> diagonal(count), y(dim, 0.0);
    for (std::size_t l = 0; l < count; ++l) {
        diagonal[l] = q_of(l, l);
        for (int i = 0; i < x[l].size; ++i)
            y[x[l].unknown[i]] += curve[l].e2 * diagonal[l] * x[l].sign[i];
    }
    const std::vector<double> my = first.inverse_times(y);
    for (std::size_t k = 0; k < count; ++k) {
        double t = 0;
        for (int i = 0; i < x[k].size; ++i)
            t += x[k].sign[i] * my[x[k].unknown[i]];
        add(k, k, c * c * (curve[k].e2 * t - curve[k].e3 * diagonal[k]));
    }
    // A + Aᵀ + 5 B, symmetric in k and l: each unordered pair once, both ways.
    for (std::size_t k = 0; k < count; ++k) {
        for (std::size_t l = k; l < count; ++l) {
            const double q = l == k ? diagonal[k] : q_of(k, l);
            const double value = q * q *
                                 (2.5 * c * c * curve[k].e2 * curve[l].e2 -
                                  0.5 * (curve[k].skew * curve[l].e2 + curve[l].skew * curve[k].e2));
            add(k, l, value);
            if (l != k)
                add(l, k, value);
        }
    }
    for (double &v : g)
        v /= c;
    return g;
}

}  // namespace ratingcore
