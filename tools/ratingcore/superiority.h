#pragma once

#include <cmath>
#include <cstdint>

namespace ratingcore {

// Two-sided 95 % normal quantile: Ordo's ERROR is this many standard deviations.
constexpr double kMarginOfOneSd = 1.959963984540054;

// Likelihood that a rating difference measured as `difference`, with normal
// error of standard deviation `sd`, is above zero, from 0 to 1; 1, 0 or 1/2
// when sd is 0.
inline double superiority_probability(double difference, double sd)
{
    if (!(sd > 0))
        return difference > 0 ? 1.0 : difference < 0 ? 0.0 : 0.5;
    return 0.5 * std::erfc(-difference / (sd * std::sqrt(2.0)));
}

// The same in percent (halving is exact: the figures are those of 50 erfc).
inline double superiority_percent(double difference, double sd)
{
    return 100.0 * superiority_probability(difference, sd);
}

// Likelihood that a player is the stronger from its decisive games against
// one opponent alone: 1/2 (1 + erf((W - L) / sqrt(2 (W + L)))). Draws carry
// no information on which is stronger; 1/2 without decisive games.
inline double superiority_from_record(std::uint64_t wins, std::uint64_t losses)
{
    if (wins + losses == 0)
        return 0.5;
    const double w = double(wins);
    const double l = double(losses);
    return 0.5 * (1.0 + std::erf((w - l) / std::sqrt(2.0 * (w + l))));
}

}  // namespace ratingcore
