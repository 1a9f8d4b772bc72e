#pragma once

#include "tournament/calculator_los.h"

#include <QString>
#include <QStringList>

#include <optional>

// Readers of the likelihood-of-superiority matrices the calculators print.
// Outside text: anything that does not fit gives nothing, never a guess.

// Ordo's -C file: a header "N","NAME",0,1,… then per engine its index, its
// name in quotes (padded with blanks, which go) and its confidence (%) over
// each column's engine, empty on the diagonal.
std::optional<CalculatorLos> read_ordo_cfs_matrix(const QString &text);

// Where BayesElo's los output begins in its console output: the header line,
// a prompt then blanks then two-character name heads one blank apart; the
// size of the output when there is none. What comes before is the ratings
// table's part, which los rows must not be taken for.
qsizetype bayeselo_los_start(QStringView output);

// BayesElo's los output, found in its console output after the ratings
// table: per engine of `names` (the table's rows, in the table's order) a
// line with that name (prompts before it removed), then its whole
// percentages over every other engine, the diagonal left blank.
std::optional<CalculatorLos> read_bayeselo_los(const QString &output, const QStringList &names);
