#include "dense_cholesky.h"

#include <algorithm>
#include <cmath>

namespace ratingcore {

namespace {

// Rows are combined in panels of this many, so that a row being updated stays
// in the cache while the whole panel is applied to it.
constexpr std::size_t kPanel = 16;

// y[0, len) -= c * x[0, len); plain loops that the compiler vectorises.
void subtract_scaled(double *y, const double *x, double c, std::size_t len)
{
    for (std::size_t j = 0; j < len; ++j)
        y[j] -= c * x[j];
}

// y -= c0 x0 + c1 x1 + c2 x2 + c3 x3: one pass over y for four rows.
void subtract_scaled4(double *y, const double *const x[4], const double c[4], std::size_t len)
{
    const double *x0 = x[0], *x1 = x[1], *x2 = x[2], *x3 = x[3];
    for (std::size_t j = 0; j < len; ++j)
        y[j] -= c[0] * x0[j] + c[1] * x1[j] + c[2] * x2[j] + c[3] * x3[j];
}

// Applies rows [first, last) of the finished part (rows of U, or of V) to the
// row whose columns [from, n) start at y: y -= Σ coef(k) · row k. Those rows
// are zero left of their diagonal, so each group of four starts at its first
// row's diagonal when that lies right of `from`.
template <typename Coefficient>
void apply_rows(double *y, const std::vector<double> &m, std::size_t n, std::size_t first, std::size_t last,
                std::size_t from, Coefficient coef)
{
    std::size_t k = first;
    for (; k + 4 <= last; k += 4) {
        const std::size_t c0 = std::max(from, k);
        const double *x[4] = {&m[k * n + c0], &m[(k + 1) * n + c0], &m[(k + 2) * n + c0], &m[(k + 3) * n + c0]};
        const double c[4] = {coef(k), coef(k + 1), coef(k + 2), coef(k + 3)};
        subtract_scaled4(y + (c0 - from), x, c, n - c0);
    }
    for (; k < last; ++k) {
        const std::size_t c0 = std::max(from, k);
        subtract_scaled(y + (c0 - from), &m[k * n + c0], coef(k), n - c0);
    }
}

}  // namespace

bool CholeskyInverse::factor(std::vector<double> matrix, std::size_t n, double tiny)
{
    v_.clear();
    n_ = 0;
    std::vector<double> &a = matrix;
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i)
        largest = std::max(largest, std::abs(a[i * n + i]));
    const double floor = tiny * largest;

    // Right-looking Cholesky by panels: a[i][j] (j >= i) becomes U_ij.
    for (std::size_t kb = 0; kb < n; kb += kPanel) {
        const std::size_t ke = std::min(n, kb + kPanel);
        for (std::size_t k = kb; k < ke; ++k) {
            double *row = &a[k * n];
            apply_rows(row + k, a, n, kb, k, k, [&](std::size_t j) { return a[j * n + k]; });
            if (!(row[k] > floor))
                return false;
            const double d = std::sqrt(row[k]);
            row[k] = d;
            for (std::size_t j = k + 1; j < n; ++j)
                row[j] /= d;
        }
        for (std::size_t i = ke; i < n; ++i)
            apply_rows(&a[i * n + i], a, n, kb, ke, i, [&](std::size_t k) { return a[k * n + i]; });
    }

    // V = U⁻¹ in place, from the last row up: row i of V is
    // (e_i − Σ_{k>i} U_ik · row k of V) / U_ii. Rows are done in panels so
    // that each finished row is read once per panel, not once per row.
    std::vector<double> u(kPanel * n);
    for (std::size_t end = n; end > 0;) {
        const std::size_t begin = end > kPanel ? end - kPanel : 0;
        for (std::size_t i = begin; i < end; ++i) {
            double *row = &a[i * n];
            std::copy(row, row + n, &u[(i - begin) * n]);
            std::fill(row, row + n, 0.0);  // also what lay below the diagonal
        }
        for (std::size_t i = begin; i < end; ++i) {
            const double *ui = &u[(i - begin) * n];
            apply_rows(&a[i * n + end], a, n, end, n, end, [&](std::size_t k) { return ui[k]; });
        }
        for (std::size_t i = end; i-- > begin;) {
            const double *ui = &u[(i - begin) * n];
            double *row = &a[i * n];
            for (std::size_t k = i + 1; k < end; ++k)
                subtract_scaled(row + k, &a[k * n + k], ui[k], n - k);
            const double d = ui[i];
            for (std::size_t j = i + 1; j < n; ++j)
                row[j] /= d;
            row[i] = 1 / d;
        }
        end = begin;
    }
    v_ = std::move(matrix);
    n_ = n;
    return true;
}

double CholeskyInverse::inverse(std::size_t a, std::size_t b) const
{
    const double *x = &v_[a * n_];
    const double *y = &v_[b * n_];
    // Four sums side by side: independent additions go faster.
    double s[4] = {0, 0, 0, 0};
    std::size_t k = std::max(a, b);
    for (; k + 4 <= n_; k += 4) {
        s[0] += x[k] * y[k];
        s[1] += x[k + 1] * y[k + 1];
        s[2] += x[k + 2] * y[k + 2];
        s[3] += x[k + 3] * y[k + 3];
    }
    for (; k < n_; ++k)
        s[0] += x[k] * y[k];
    return (s[0] + s[1]) + (s[2] + s[3]);
}

std::vector<double> CholeskyInverse::inverse_times(const std::vector<double> &x) const
{
    // V (Vᵀ x): first t = Vᵀ x row by row, then V t.
    std::vector<double> t(n_, 0.0);
    for (std::size_t a = 0; a < n_; ++a) {
        if (x[a] != 0)
            subtract_scaled(&t[a], &v_[a * n_ + a], -x[a], n_ - a);
    }
    std::vector<double> out(n_, 0.0);
    for (std::size_t a = 0; a < n_; ++a) {
        double s = 0;
        for (std::size_t k = a; k < n_; ++k)
            s += v_[a * n_ + k] * t[k];
        out[a] = s;
    }
    return out;
}

}  // namespace ratingcore
