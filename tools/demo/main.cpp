// quorvel-demo-pgn: writes a simulated round robin of engines whose true
// strengths are known, for the demo tournament and for tests.

#include "round_robin.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The defaults quoted here repeat the initial values in RoundRobin and have to change with them.
const char *const kUsage =
    "usage: quorvel-demo-pgn [-o FILE.pgn] [-t FILE.csv] [-n ENGINES] [-g GAMES] [-G TOTAL] [-s SEED]\n"
    "Simulates a round robin and writes its games as PGN (default: standard output).\n"
    "  -o FILE   the PGN to write\n"
    "  -t FILE   the true ratings, one \"name\", elo line each (an anchors file)\n"
    "  -n N      N numbered engines instead of the eight named ones\n"
    "  -g N      games per pairing, colours alternating (default 40)\n"
    "  -G N      stop after N games in all\n"
    "  -s N      seed of the generator (default 20220226)\n";

// Requires at least one digit and nothing after the digits. The minus is refused separately
// because strtoull accepts it and wraps, turning "-1" into the largest value.
bool read_count(const char *text, unsigned long long *value)
{
    char *end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-')
        return false;
    *value = v;
    return true;
}

// Returns the exit code, so that main can report and leave in one statement; failed writes use it
// too.
int usage_error(const std::string &reason)
{
    std::fprintf(stderr, "quorvel-demo-pgn: %s\n", reason.c_str());
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    demo::RoundRobin tournament;
    tournament.entrants = demo::default_entrants();
    std::string pgn_path, truth_path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Every option but help takes a value, so a last argument standing alone is either a known
        // option lacking its value or an unknown one.
        if (i + 1 >= argc)
            return usage_error(arg == "-o" || arg == "-t" || arg == "-n" || arg == "-g" || arg == "-G" || arg == "-s"
                                   ? "option " + arg + " needs a value"
                                   : "unknown option " + arg);
        const char *value = argv[++i];
        unsigned long long number = 0;
        if (arg == "-o") {
            pgn_path = value;
        } else if (arg == "-t") {
            truth_path = value;
        } else if (arg != "-n" && arg != "-g" && arg != "-G" && arg != "-s") {
            // Refused before any number is parsed, so the message blames the option and not its
            // value.
            return usage_error("unknown option " + arg);
        } else if (!read_count(value, &number)) {
            return usage_error("option " + arg + " needs a whole number");
        } else if (arg == "-n") {
            // Two engines are the least that make a pairing; with fewer, per_round below would be
            // 0 and the division would fail.
            if (number < 2 || number > 9999)
                return usage_error("between 2 and 9999 engines");
            tournament.entrants = demo::numbered_entrants(static_cast<int>(number));
        } else if (arg == "-g") {
            tournament.games_per_pairing = static_cast<int>(number);
        } else if (arg == "-G") {
            tournament.game_limit = number;
        } else {
            tournament.seed = number;
        }
    }
    // Done after all options are read, so -G overrides -g and uses the final number of engines
    // whatever their order.
    if (tournament.game_limit) {
        // Enough rounds to reach the total.
        const unsigned long long n = tournament.entrants.size();
        const unsigned long long per_round = n * (n - 1) / 2;
        // Rounds up: 8 engines make 28 games a round, so 100 games need (100 + 27) / 28 = 4
        // rounds, and the writer stops inside the fourth.
        tournament.games_per_pairing = static_cast<int>((tournament.game_limit + per_round - 1) / per_round);
    }

    if (pgn_path.empty() || pgn_path == "-") {
        demo::write_round_robin(tournament, std::cout);
        // Buffered output can still fail, so it is flushed before the stream is tested.
        std::cout.flush();
        if (!std::cout)
            return usage_error("cannot write the games");
    } else {
        // Binary mode keeps line ends the same on every platform.
        std::ofstream pgn(pgn_path, std::ios::binary);
        if (!pgn)
            return usage_error("cannot write " + pgn_path + ": " + std::strerror(errno));
        demo::write_round_robin(tournament, pgn);
        // Closing writes out what is still buffered, so the test has to follow it.
        pgn.close();
        if (!pgn)
            return usage_error("cannot write " + pgn_path);
    }
    if (!truth_path.empty()) {
        std::ofstream truth(truth_path, std::ios::binary);
        if (truth)
            demo::write_true_ratings(tournament.entrants, truth);
        // Closing a file that never opened also sets the fail state, so the one test below covers
        // opening, writing and closing.
        truth.close();
        if (!truth)
            return usage_error("cannot write " + truth_path);
    }
    return 0;
}
