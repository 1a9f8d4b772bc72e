/*
 * Decides for a whole ranking whether its errors count as 95 % bounds, then turns one engine's
 * bound into a standard deviation under that verdict.
 */
#include "tournament/ranked_engine.h"

#include <cmath>

ErrorKind error_kind(const QList<RankedEngine> &ranking)
{
    bool any = false;
    for (const RankedEngine &e : ranking) {
        if (!e.err_plus || !e.err_minus) {
            if (!e.anchor)
                return ErrorKind::None;
            continue;
        }
        any = true;
    }
    // Reached by an empty ranking or one of anchors without errors.
    if (!any)
        return ErrorKind::None;
    return ErrorKind::Interval95;
}

double rating_sd(const RankedEngine &engine, ErrorKind kind, bool upward)
{
    // An error of 19.6 gives about 10, whatever its sign.
    const std::optional<double> &err = upward ? engine.err_plus : engine.err_minus;
    if (!err || kind == ErrorKind::None)
        return 0.0;
    // 1.959964 standard deviations hold 95 % of a normal distribution.
    return std::abs(*err) / 1.959963984540054;
}
