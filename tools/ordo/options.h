#pragma once

#include <string>

namespace ordo {

// Exit codes: the window takes 0 and 1 as success, so every failure is 2 or more.
enum ExitCode {
    kExitOk = 0,
    kExitUsage = 2,       // bad command line or anchors file
    kExitInput = 3,       // PGN unreadable or without games, anchor not among the games
    kExitNoRatings = 4,   // the games admit no finite ratings
    kExitOutput = 5,      // an output file cannot be written
};

struct Options {
    std::string pgn;
    std::string pgn_list;        // -P: one PGN path a line, read after -p
    std::string synonyms_file;   // -Y: "main","alias",… lines
    std::string exclude_file;    // -x: engines whose games are left out
    std::string include_file;    // -i: only games between these engines
    std::string out_txt;
    std::string out_csv;
    std::string anchors_file;
    std::string out_head_to_head;
    std::string out_superiority;  // -C: only written with simulations
    std::string anchor_name;  // -A: this engine is fixed at `average`
    bool white_advantage = false;
    double average = 2300;    // -a: the pool average, or the -A engine's rating
    int simulations = 0;      // -s
    long long min_games = 0;  // -t: engines with fewer games are left out of the lists
    bool model_errors = false;  // -K: errors from the model's covariance instead of simulations
    bool quiet = false;
    bool help = false;
};

// Upper bound of -s: beyond it the figures stop changing, only the time grows.
constexpr int kMaxSimulations = 100000;

// Parses argv; on failure returns false with a one-line reason.
bool parse_options(int argc, const char *const *argv, Options &options, std::string &error);

const char *usage_text();

}  // namespace ordo
