#pragma once

#include "ratingcore/head_to_head.h"

#include <string>
#include <vector>

namespace bayeselo {

struct TableRow {
    std::string name;
    double elo = 0;
    double plus = 0;
    double minus = 0;
    ratingcore::HeadToHead record;  // every game of the engine, both colours
    double opponents = 0;           // average rating of the opponents, per game
};

// BayesElo's current table: "Rank Name ... Rating Δ + - # Σ Σ% W L D W% =%
// OppR" between two rules, then the notes on Δ, # and Σ. The name column is
// as wide as the longest name; rows come in the given order, highest first,
// each Δ measured from the row above.
std::string ratings_table(const std::vector<TableRow> &rows);

// BayesElo's likelihood of superiority (los): a header of each name's first
// two characters, then one row per name, padded one past the longest name,
// and each column's whole percentage right-aligned in two places after a
// blank, the diagonal blank. `percent` is row-major, names.size() squared.
std::string los_table(const std::vector<std::string> &names, const std::vector<int> &percent);

}  // namespace bayeselo
