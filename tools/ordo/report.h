#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ratingcore {
class GameTable;
struct SimulationResult;
}  // namespace ratingcore

namespace ordo {

// Two-sided 95 % normal quantile: ERROR = this many standard deviations.
constexpr double kMarginOfOneSd = 1.959963984540054;

struct RankedPlayer {
    int player = -1;  // index in the game table
    std::string name;
    double rating = 0;
    double points = 0;
    std::uint64_t games = 0;
    double error = 0;  // 95 % margin from simulated tournaments
};

// Ordo's rating list: a blank line, the header, one row per player in the
// given order, a blank line, the white advantage and draw-rate lines. With
// the white advantage's standard deviation (from simulations) the list has an
// ERROR column and the two last lines carry "+/- x".
std::string rating_list_text(const std::vector<RankedPlayer> &ranking, double white_advantage,
                             std::optional<double> white_advantage_sd = std::nullopt);

// The same list as CSV, points and percentage with two decimals, ERROR "-"
// without simulations.
std::string rating_list_csv(const std::vector<RankedPlayer> &ranking, bool with_errors = false);

// Head-to-head file: for each player in the ranking's order, its totals and
// every ranked opponent it met (in the same order) with games, wins, draws,
// losses, score, rating difference and, with simulations, the difference's
// standard deviation and the confidence that the first is stronger.
std::string head_to_head_text(const ratingcore::GameTable &table, const std::vector<RankedPlayer> &ranking,
                              const ratingcore::SimulationResult *simulation);

// Ordo's matrix of confidence for superiority (-C): a header
// "N","NAME",0,1,… then one row per player in the ranking's order, its index,
// its name right-aligned in quotes, and its confidence (%, one decimal) of
// being stronger than each column's player, empty on the diagonal. From the
// rating difference and that difference's spread over the simulations.
std::string superiority_matrix_csv(const std::vector<RankedPlayer> &ranking,
                                   const ratingcore::SimulationResult &simulation);

// Percent confidence that a rating difference `difference` with standard
// deviation `sd` is above zero (normal distribution).
double superiority_confidence(double difference, double sd);

// Number of characters of a UTF-8 text, for padding.
std::size_t display_width(const std::string &text);

}  // namespace ordo
