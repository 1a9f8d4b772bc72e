#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ratingcore {
class GameTable;
}  // namespace ratingcore

namespace ordo {

struct RankedPlayer {
    int player = -1;  // index in the game table
    std::string name;
    double rating = 0;
    double points = 0;
    std::uint64_t games = 0;
    double error = 0;  // 95 % margin, from simulated tournaments or the model
    bool anchor = false;  // rating fixed: no error, printed as Ordo does
};

// Ordo's rating list: a blank line, the header, one row per player in the
// given order, a blank line, the white advantage and draw-rate lines. With
// the white advantage's standard deviation (from simulations) the list has an
// ERROR column, "----" for an anchor, and the two last lines carry "+/- x".
std::string rating_list_text(const std::vector<RankedPlayer> &ranking, double white_advantage,
                             std::optional<double> white_advantage_sd = std::nullopt);

// The same list as CSV, points and percentage with two decimals, ERROR "-"
// without simulations and for an anchor.
std::string rating_list_csv(const std::vector<RankedPlayer> &ranking, bool with_errors = false);

// Head-to-head file: for each player in the ranking's order, its totals and
// every ranked opponent it met (in the same order) with games, wins, draws,
// losses, score, rating difference and, given `difference_sd` (players'
// indices in the game table), the difference's standard deviation and the
// confidence that the first is stronger.
using DifferenceSd = std::function<double(int a, int b)>;
std::string head_to_head_text(const ratingcore::GameTable &table, const std::vector<RankedPlayer> &ranking,
                              const DifferenceSd &difference_sd);

// Ordo's matrix of confidence for superiority (-C): a header
// "N","NAME",0,1,… then one row per player in the ranking's order, its index,
// its name right-aligned in quotes, and its confidence (%, one decimal) of
// being stronger than each column's player, empty on the diagonal. From the
// rating difference and that difference's spread.
std::string superiority_matrix_csv(const std::vector<RankedPlayer> &ranking, const DifferenceSd &difference_sd);

// Number of characters of a UTF-8 text, for padding.
std::size_t display_width(const std::string &text);

}  // namespace ordo
