#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace demo {

struct Entrant {
    std::string name;
    double elo = 0;
};

struct RoundRobin {
    std::vector<Entrant> entrants;
    int games_per_pairing = 40;       // colours alternate from one round to the next
    std::uint64_t game_limit = 0;     // stop after this many games when not 0
    std::uint64_t seed = 20220226;
    double advantage = 32.8;          // white's edge, Elo
    double draw_elo = 97.3;
};

// Eight fictitious engines about 240 points apart from first to last.
std::vector<Entrant> default_entrants();
// `count` engines named Engine 01, Engine 02 ... spread evenly over 400 points.
std::vector<Entrant> numbered_entrants(int count);

// Plays the round robin by BayesElo's model (white wins with
// f(d + advantage - draw_elo), loses with f(-d - advantage - draw_elo), draws
// otherwise; f(x) = 1 / (1 + 10^(-x/400))) with a seeded generator whose
// output is the same on every platform, and writes the games as PGN with a
// short movetext. Returns the number of games written.
std::uint64_t write_round_robin(const RoundRobin &tournament, std::ostream &pgn);

// One `"name", elo` line per entrant, the form of the window's anchors file.
void write_true_ratings(const std::vector<Entrant> &entrants, std::ostream &out);

}  // namespace demo
