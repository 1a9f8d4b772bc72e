#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bayeselo {

struct TableRow {
    std::string name;
    double elo = 0;
    double plus = 0;
    double minus = 0;
    std::uint64_t games = 0;
    double score = 0;     // per cent
    double opponents = 0; // average rating of the opponents, per game
    double draws = 0;     // per cent
};

// BayesElo's classic table: "Rank Name ... Elo + - games score oppo. draws",
// the name column as wide as the longest name, rows in the given order.
std::string ratings_table(const std::vector<TableRow> &rows);

}  // namespace bayeselo
