/*
 * Turns the command line into Options and holds the usage text. The loop takes switches without a
 * value first, then finds where the value of any other option goes: straight into a file name
 * field, or through one of the number readers. Checks that involve several options wait until all
 * arguments are read, so their order on the line does not matter. When an option is repeated, the
 * last value stays.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ordo {

namespace {

// Accepts a finite number with blanks around it: "2300 " passes, while "2300x", "inf" and an empty
// text fail. The target is written only on success, so a default survives a refused value.
bool read_number(const char *text, double *value)
{
    char *end = nullptr;
    // strtod sets errno on a range error but never clears it; an old ERANGE would make a good
    // number fail.
    errno = 0;
    const double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return false;
    *value = v;
    return true;
}

// Takes 0, which turns the simulations off, or 2 up to kMaxSimulations. Unlike read_number it
// refuses blanks after the digits.
bool read_count(const char *text, int *value)
{
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < 0 || v == 1 || v > kMaxSimulations)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// Any count from 0 up, 1 included. Negative values must be refused here: main compares the result
// as an unsigned number, where -1 would become huge and empty the lists.
bool read_whole_number(const char *text, long long *value)
{
    char *end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v < 0)
        return false;
    *value = v;
    return true;
}

}  // namespace

bool parse_options(int argc, const char *const *argv, Options &options, std::string &error)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string arg = argv[i];
        // Returns at once, before the checks at the end, so help needs no games. A bad option
        // further left is still reported first.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return true;
        }
        if (arg == "-W") {
            options.white_advantage = true;
            continue;
        }
        if (arg == "-q") {
            options.quiet = true;
            continue;
        }
        if (arg == "-K") {
            options.model_errors = true;
            continue;
        }
        // Stays null for -a, -A, -s and -t, whose values are not file names; that is how the code
        // below tells the two kinds apart.
        std::string *target = nullptr;
        if (arg == "-p")
            target = &options.pgn;
        else if (arg == "-o")
            target = &options.out_txt;
        else if (arg == "-c")
            target = &options.out_csv;
        else if (arg == "-m")
            target = &options.anchors_file;
        else if (arg == "-j")
            target = &options.out_head_to_head;
        else if (arg == "-C")
            target = &options.out_superiority;
        else if (arg == "-P")
            target = &options.pgn_list;
        else if (arg == "-Y")
            target = &options.synonyms_file;
        else if (arg == "-x")
            target = &options.exclude_file;
        else if (arg == "-i")
            target = &options.include_file;
        else if (arg != "-a" && arg != "-A" && arg != "-s" && arg != "-t") {
            error = "unknown option " + arg + " (try -h)";
            return false;
        }
        // argv[i + 1] is tested for null as well as by count, as the loop condition does for
        // argv[i].
        if (i + 1 >= argc || !argv[i + 1]) {
            error = "option " + arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "-o -q" writes to a file called
        // -q and does not silence the progress. Negative numbers for -a work for the same reason.
        const char *value = argv[++i];
        if (target) {
            // An empty string in these fields means that the option was not given, so an empty
            // value would be silently ignored.
            if (*value == '\0') {
                error = "option " + arg + " needs a file name";
                return false;
            }
            *target = value;
        } else if (arg == "-A") {
            options.anchor_name = value;
            if (options.anchor_name.empty()) {
                error = "option -A needs an engine name";
                return false;
            }
        } else if (arg == "-s") {
            if (!read_count(value, &options.simulations)) {
                // One tournament has no spread.
                error = std::string("option -s needs 0 or a whole number from 2 to ") + std::to_string(kMaxSimulations)
                    + ", not \"" + value + "\"";
                return false;
            }
        } else if (arg == "-t") {
            if (!read_whole_number(value, &options.min_games)) {
                error = std::string("option -t needs a whole number of games, not \"") + value + "\"";
                return false;
            }
        } else if (!read_number(value, &options.average)) {
            error = std::string("option -a needs a number, not \"") + value + "\"";
            return false;
        }
    }
    // "-K -s 0" passes, since 0 simulations give no errors to compete with the model's.
    if (options.model_errors && options.simulations > 0) {
        error = "options -K and -s both give the errors: choose one";
        return false;
    }
    // Either source is enough. Together with the refusal of a list that names no file, this
    // ensures that main has a first path to take.
    if (options.pgn.empty() && options.pgn_list.empty()) {
        error = "no games given: use -p FILE or -P LIST (try -h)";
        return false;
    }
    return true;
}

const char *usage_text()
{
    // Goes out through fputs, so a single % stands for itself; used as a printf pattern, the text
    // would need each one doubled. The exit codes and the default of -a are written out by hand
    // and must be changed along with the code.
    return "usage: ordo -p FILE | -P LIST [-Y FILE] [-x FILE] [-i FILE] [-t N] [-o FILE] [-c FILE] [-j FILE]\n"
           "            [-C FILE] [-W] [-m FILE] [-A NAME] [-a NUM] [-s N] [-K] [-q]\n"
           "Rates the engines of a PGN by maximum likelihood (202 points = 76 %).\n"
           "  -p FILE  games to rate (PGN)\n"
           "  -P LIST  more games: a file naming one PGN a line (relative to the\n"
           "           working folder), read after -p\n"
           "  -Y FILE  other spellings: \"main\",\"alias\",... lines; games under an\n"
           "           alias count for the main name\n"
           "  -x FILE  engines, one name a line: their games are left out\n"
           "  -i FILE  engines, one name a line: only games between them are rated\n"
           "  -t N     engines with fewer than N games are left out of the lists\n"
           "           (their games still count)\n"
           "  -o FILE  rating list text (default: standard output)\n"
           "  -c FILE  rating list as CSV\n"
           "  -j FILE  head-to-head results of every pair that met\n"
           "  -C FILE  matrix of confidence for superiority (%, CSV) from the\n"
           "           simulations; without -s nothing is written\n"
           "  -W       estimate the white advantage with the ratings\n"
           "  -m FILE  anchors, one \"name\",elo line each: these ratings are fixed\n"
           "  -A NAME  anchor: this engine's rating is fixed at -a\n"
           "  -a NUM   rating of the -A engine, else average of the pool when nothing\n"
           "           is anchored (default 2300)\n"
           "  -s N     N simulated tournaments give each rating's error (ERROR, SD)\n"
           "  -K       each rating's error (ERROR, SD) from the model's covariance,\n"
           "           without simulations (the limit of -s for many tournaments)\n"
           "  -q       no progress on standard output\n"
           "Exit code 0 on success; 2 bad options or anchors file, 3 unusable games\n"
           "or an anchor not among them, 4 no finite ratings, 5 output not written.\n";
}

}  // namespace ordo
