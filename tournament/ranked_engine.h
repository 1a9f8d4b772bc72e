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

// What the calculator's own errors stand for: one standard deviation (the same
// value up and down, as Ordo's simulations give it) or the distances to the
// 2.5 % and 97.5 % points (BayesElo's margins, rarely symmetric).
enum class ErrorKind { None, StandardDeviation, Interval95 };

// None when some engine that is not an anchor has no error; otherwise
// StandardDeviation when every error is symmetric, else Interval95.
ErrorKind error_kind(const QList<RankedEngine> &ranking);

// The standard deviation of the engine's rating on the side facing `upward`
// (true: towards higher ratings); 0 for an engine without error.
double rating_sd(const RankedEngine &engine, ErrorKind kind, bool upward);
