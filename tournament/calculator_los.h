#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where a likelihood-of-superiority matrix comes from: which calculator
// printed it, and how, or the window's own model.
enum class CalculatorLosOrigin {
    OrdoSimulations,  // Ordo's -C matrix, from its simulated tournaments
    BayesEloLos,      // BayesElo's los command, from the ratings' covariance
    Model,            // the logistic model's covariance at Ordo's ratings, without simulations
};

// A likelihood-of-superiority matrix as a calculator printed it: the
// probability that each row's engine is stronger than each column's, in the
// calculator's own order. Values only, so that it crosses threads as it is.
struct CalculatorLos {
    CalculatorLosOrigin origin = CalculatorLosOrigin::OrdoSimulations;
    QStringList names;
    // Row-major, names.size() squared, each in [0, 1]; the diagonal is not read.
    QList<double> probability;

    int size() const { return int(names.size()); }
    // Nothing for the same engine twice or a name the matrix does not hold.
    std::optional<double> at(const QString &row, const QString &col) const;
};
