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
    std::string out_txt;
    std::string out_csv;
    std::string anchors_file;
    bool white_advantage = false;
    double average = 2300;
    bool quiet = false;
    bool help = false;
};

// Parses argv; on failure returns false with a one-line reason.
bool parse_options(int argc, const char *const *argv, Options *options, std::string *error);

const char *usage_text();

}  // namespace ordo
