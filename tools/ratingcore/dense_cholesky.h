#pragma once

#include <cstddef>
#include <vector>

namespace ratingcore {

// The inverse of a symmetric positive definite matrix, kept as the inverse V
// of its Cholesky factor U (A = Uᵀ U, A⁻¹ = V Vᵀ, V upper triangular), so
// that any entry of A⁻¹ costs one dot product and no second n × n matrix is
// ever needed.
class CholeskyInverse {
public:
    // `matrix` is row-major n × n; only its upper triangle is read. False when
    // the matrix is not positive definite (a pivot not above `tiny` times the
    // largest diagonal entry).
    bool factor(std::vector<double> matrix, std::size_t n, double tiny = 1e-13);

    std::size_t size() const { return n_; }
    // Entry (a, b) of the inverse.
    double inverse(std::size_t a, std::size_t b) const;
    // A⁻¹ x, for a vector of length n.
    std::vector<double> inverse_times(const std::vector<double> &x) const;

private:
    std::vector<double> v_;  // row-major; the upper triangle holds V
    std::size_t n_ = 0;
};

}  // namespace ratingcore
