#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ordo {

struct RankedPlayer {
    std::string name;
    double rating = 0;
    double points = 0;
    std::uint64_t games = 0;
};

// Ordo's rating list: a blank line, the header, one row per player in the
// given order, a blank line, the white advantage and draw-rate lines.
std::string rating_list_text(const std::vector<RankedPlayer> &ranking, double white_advantage);

// The same list as CSV, points and percentage with two decimals.
std::string rating_list_csv(const std::vector<RankedPlayer> &ranking);

// Number of characters of a UTF-8 text, for padding.
std::size_t display_width(const std::string &text);

}  // namespace ordo
