/*
 * Simulates games between entrants of known strength and writes them as PGN, together with a list
 * of the true ratings. Each game's result comes from one random draw held against the win and loss
 * chances of its pairing. The draws follow the order of the games, so the same seed and entrants
 * give the same sequence, and a game limit just cuts it short.
 */
#include "round_robin.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace demo {

namespace {

// Gives 0.5 at 0 and about 0.91 at 400.
double expected(double x)
{
    return 1 / (1 + std::pow(10.0, -x / 400));
}

// Uniform in [0, 1) from the 53 high bits: mt19937_64's output is fixed by
// the standard, unlike the standard distributions.
double uniform(std::mt19937_64 &generator)
{
    // Each 53-bit integer fits a double exactly, so the largest result stays just below 1 instead
    // of rounding up to it.
    return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

// Taken in turn by game number; the modulus in write_round_robin must match the number of entries.
const char *const kMoves[] = {
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7",
    "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. e3 O-O 5. Bd3 d5",
    "1. c4 e5 2. Nc3 Nf6 3. g3 d5 4. cxd5 Nxd5 5. Bg2 Nb6",
    "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6",
};

}  // namespace

std::vector<Entrant> default_entrants()
{
    return {{"Aurora 3.1", 2810}, {"Basalt 2.0", 2775}, {"Cobalt 1.7", 2745}, {"Dynamo 5", 2715},
            {"Ember 0.9", 2690},  {"Fjord 12", 2650},   {"Granite 4.2", 2610}, {"Halcyon 2.5", 2570}};
}

std::vector<Entrant> numbered_entrants(int count)
{
    std::vector<Entrant> entrants;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Engine %02d", i + 1);
        // Five engines get steps of 100, from 2800 down to 2400. A single engine would divide by
        // zero and gets no spread.
        const double spread = count > 1 ? 400.0 * i / (count - 1) : 0.0;
        // Whole ratings mean that the rounding in write_true_ratings loses nothing.
        entrants.push_back({name, std::round(2800 - spread)});
    }
    return entrants;
}

std::uint64_t write_round_robin(const RoundRobin &t, std::ostream &pgn)
{
    std::mt19937_64 generator(t.seed);
    const int n = static_cast<int>(t.entrants.size());
    std::uint64_t written = 0;
    for (int round = 0; round < t.games_per_pairing; ++round) {
        int board = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                // Checked before each game, so the limit can fall in the middle of a round; 0
                // means no limit.
                if (t.game_limit && written == t.game_limit)
                    return written;
                // The entrant listed first has white in even rounds and black in odd ones, so two
                // rounds give a pairing both colours.
                const Entrant &white = round % 2 == 0 ? t.entrants[i] : t.entrants[j];
                const Entrant &black = round % 2 == 0 ? t.entrants[j] : t.entrants[i];
                const double d = white.elo - black.elo;
                // For equal players and the default settings, win is f(-64.5), about 0.41, and
                // loss is f(-130.1), about 0.32, which leaves about 0.27 for draws.
                const double win = expected(d + t.advantage - t.draw_elo);
                const double loss = expected(-d - t.advantage - t.draw_elo);
                const double u = uniform(generator);
                // Splits [0, 1) into win, loss and draw in that order: with those chances 0.35 is
                // a win for white, 0.5 a loss and 0.8 a draw.
                const char *result = u < win ? "1-0" : u < win + loss ? "0-1" : "1/2-1/2";
                ++board;
                pgn << "[Event \"Quorvel demo round robin\"]\n"
                    << "[Site \"simulated\"]\n"
                    << "[Date \"2024.01.01\"]\n"
                    << "[Round \"" << round + 1 << '.' << board << "\"]\n"
                    << "[White \"" << white.name << "\"]\n"
                    << "[Black \"" << black.name << "\"]\n"
                    << "[Result \"" << result << "\"]\n\n"
                    << kMoves[written % 4] << ' ' << result << "\n\n";
                ++written;
            }
        }
    }
    return written;
}

void write_true_ratings(const std::vector<Entrant> &entrants, std::ostream &out)
{
    for (const Entrant &e : entrants)
        out << '"' << e.name << "\", " << std::lround(e.elo) << '\n';
}

}  // namespace demo
