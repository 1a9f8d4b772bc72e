/*
 * Turns scores and probabilities into cell text and colours, blending for scores and using fixed
 * limits for probabilities.
 */
#include "tournament/cell_text.h"

#include "theme/palette.h"

namespace {

// Both as dim as the table's dark cells so that the parchment text stays readable.
const QColor kWin{QLatin1String(palette::WINBG)};
const QColor kLoss{QLatin1String(palette::LOSSBG)};
const QColor kEven{QLatin1String(palette::BGPNL)};

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

QString cross_cell_text(const HeadToHead &h)
{
    // Counted in half points to stay in integers: 2 wins and 1 draw give 5, written 2.5.
    const std::uint64_t halves = 2 * h.wins + h.draws;
    QString points = QString::number(halves / 2);
    if (halves % 2)
        points += QStringLiteral(".5");
    return points + QLatin1Char('/') + QString::number(h.games());
}

QString cross_score_text(const HeadToHead &h)
{
    return QString::number(100.0 * h.score(), 'f', 1);
}

QString los_text(double p)
{
    return QString::number(100.0 * p, 'f', 1);
}

QColor score_colour(double score)
{
    // Each half of the range is stretched to 0 to 1: a score of 0.25 lies midway between loss and
    // even.
    if (score <= 0.5)
        return mix(kLoss, kEven, qBound(0.0, score * 2.0, 1.0));
    return mix(kEven, kWin, qBound(0.0, (score - 0.5) * 2.0, 1.0));
}

bool los_stands_out(double p)
{
    return p >= 0.95 || p <= 0.05;
}

QColor los_colour(double p)
{
    if (p >= 0.95)
        return QColor(QLatin1String(palette::WINSURE));
    if (p <= 0.05)
        return QColor(QLatin1String(palette::LOSSSURE));
    // An invalid colour, for no background. The limits above must match los_stands_out.
    return {};
}
