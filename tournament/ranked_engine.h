#pragma once

#include <QList>
#include <QString>

#include <optional>

// One engine of the ranking shown, as the tournament view needs it. The
// errors are the calculator's own (Ordo's ERROR column, BayesElo's margins),
// empty when the ranking carries none.
struct RankedEngine {
    QString name;
    double elo = 0.0;
    std::optional<double> err_plus, err_minus;
    bool anchor = false;
    // The ± the ranking table shows (the calculator's own, else the score's
    // estimate); what the chart draws.
    std::optional<double> shown_plus, shown_minus;
};

// What the calculator's own errors stand for. Both calculators give 95 %
// bounds: BayesElo's margins are the distances to the 2.5 % and 97.5 % points,
// and Ordo's ERROR column measures about 1.96 times the spread of its
// simulated ratings (the head-to-head SD of the same run is the plain one).
enum class ErrorKind { None, Interval95 };

// None when some engine that is not an anchor has no error, else Interval95.
ErrorKind error_kind(const QList<RankedEngine> &ranking);

// The standard deviation of the engine's rating on the side facing `upward`
// (true: towards higher ratings); 0 for an engine without error.
double rating_sd(const RankedEngine &engine, ErrorKind kind, bool upward);
