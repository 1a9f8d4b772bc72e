#pragma once

#include <cmath>

namespace ratingcore {

// Two-sided 95 % normal quantile: Ordo's ERROR is this many standard deviations.
constexpr double kMarginOfOneSd = 1.959963984540054;

// Likelihood that a rating difference measured as `difference`, with normal
// error of standard deviation `sd`, is above zero, in percent; 100, 0 or 50
// when sd is 0.
inline double superiority_percent(double difference, double sd)
{
    if (!(sd > 0))
        return difference > 0 ? 100.0 : difference < 0 ? 0.0 : 50.0;
    return 50.0 * std::erfc(-difference / (sd * std::sqrt(2.0)));
}

}  // namespace ratingcore
