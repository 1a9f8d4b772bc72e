#include "calc/run_time.h"

#include <algorithm>

namespace {
constexpr qint64 kBaseLimitS = 300;
constexpr qint64 kExtraSPerStep = 60;
constexpr qint64 kStepBytes = 100LL * 1000 * 1000;
}  // namespace

QString elapsed_text(qint64 ms)
{
    const qint64 total = (std::max<qint64>(ms, 0) + 500) / 1000;
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    const QLatin1Char zero('0');
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, zero).arg(seconds, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, zero);
}

qint64 bayeselo_time_limit_ms(qint64 pgn_bytes)
{
    const qint64 bytes = std::max<qint64>(pgn_bytes, 0);
    // Whole seconds, so that the time-out message names a round limit; whole
    // steps and the rest apart, so that no product overflows.
    const qint64 extra_s = bytes / kStepBytes * kExtraSPerStep + bytes % kStepBytes * kExtraSPerStep / kStepBytes;
    return (kBaseLimitS + extra_s) * 1000;
}

QString limit_seconds_text(qint64 ms)
{
    if (ms % 1000 == 0)
        return QString::number(ms / 1000);
    return QString::number(double(ms) / 1000.0, 'g', 12);
}
