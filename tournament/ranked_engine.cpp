#include "tournament/ranked_engine.h"

#include <cmath>

ErrorKind error_kind(const QList<RankedEngine> &ranking)
{
    bool any = false;
    bool symmetric = true;
    for (const RankedEngine &e : ranking) {
        if (!e.err_plus || !e.err_minus) {
            if (!e.anchor)
                return ErrorKind::None;
            continue;
        }
        any = true;
        if (std::abs(*e.err_plus - *e.err_minus) > 1e-9)
            symmetric = false;
    }
    if (!any)
        return ErrorKind::None;
    return symmetric ? ErrorKind::StandardDeviation : ErrorKind::Interval95;
}

double rating_sd(const RankedEngine &engine, ErrorKind kind, bool upward)
{
    const std::optional<double> &err = upward ? engine.err_plus : engine.err_minus;
    if (!err || kind == ErrorKind::None)
        return 0.0;
    // 1.959964 standard deviations hold 95 % of a normal distribution.
    return kind == ErrorKind::Interval95 ? std::abs(*err) / 1.959963984540054 : std::abs(*err);
}
