#pragma once

#include "anchors/anchor.h"
#include "ratingcore/game_table.h"
#include "results/rating_list.h"
#include "tournament/calculator_los.h"
#include "tournament/ranked_engine.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// How the ranking was fitted, as far as its errors depend on it.
struct ModelErrorOptions {
    // Whether the white advantage was estimated with the ratings (Ordo -W),
    // and the figure the list gives for it (held at that figure otherwise).
    bool estimate_white_advantage = false;
    double white_advantage = 0.0;
    // Engines whose ratings were fixed: they get no error, and the others'
    // errors are measured from them; without any, from the pool average.
    QStringList anchors;
};

// The errors of a ranking from the logistic model's covariance, evaluated at
// the ranking's own ratings: what Ordo's simulations measure, without them.
struct ModelErrors {
    bool ok = false;
    // 95 % margin (1.96 standard deviations) of each engine that played and
    // is not an anchor, by name.
    QHash<QString, double> margins;
    // Anchors that played: their ratings were held, so they have none.
    QStringList anchors;
    // Likelihood of superiority between every pair of the ranking's engines
    // that played, in ranking order; nothing past kModelLosLimit engines,
    // where the pairs would cost too much.
    std::shared_ptr<const CalculatorLos> los;
};

constexpr int kModelLosLimit = 600;

// Engines are matched to the games by the calculators' name rule (the name as
// the PGN spells it). Games against engines not in the ranking are left out,
// as the calculator left them out of its fit. Not ok when no engine of the
// ranking played or the games leave some rating undetermined.
ModelErrors model_errors(const QList<RankedEngine> &ranking, const ratingcore::GameTable &games,
                         const ModelErrorOptions &options);

// The options a rating list shows it was fitted with: the white advantage
// estimated when its line gives one other than 0 (Ordo prints 0 when it was
// not), and of the anchors set, those the list rates exactly at their Elo
// (an anchor changed since the run, or a list of another run, holds none).
ModelErrorOptions model_error_options(QStringView list_text, const QList<RatingEntry> &entries,
                                      const QList<Anchor> &anchors);
