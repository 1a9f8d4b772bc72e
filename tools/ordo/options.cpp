#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace ordo {

namespace {

bool read_number(const char *text, double *value)
{
    char *end = nullptr;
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

}  // namespace

bool parse_options(int argc, const char *const *argv, Options *options, std::string *error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            options->help = true;
            return true;
        }
        if (arg == "-W") {
            options->white_advantage = true;
            continue;
        }
        if (arg == "-q") {
            options->quiet = true;
            continue;
        }
        std::string *target = nullptr;
        if (arg == "-p")
            target = &options->pgn;
        else if (arg == "-o")
            target = &options->out_txt;
        else if (arg == "-c")
            target = &options->out_csv;
        else if (arg == "-m")
            target = &options->anchors_file;
        else if (arg != "-a") {
            *error = "unknown option " + arg + " (try -h)";
            return false;
        }
        if (i + 1 >= argc) {
            *error = "option " + arg + " needs a value";
            return false;
        }
        const char *value = argv[++i];
        if (target) {
            if (*value == '\0') {
                *error = "option " + arg + " needs a file name";
                return false;
            }
            *target = value;
        } else if (!read_number(value, &options->average)) {
            *error = std::string("option -a needs a number, not \"") + value + "\"";
            return false;
        }
    }
    if (options->pgn.empty()) {
        *error = "no games given: use -p FILE (try -h)";
        return false;
    }
    return true;
}

const char *usage_text()
{
    return "usage: ordo -p FILE [-o FILE] [-c FILE] [-W] [-m FILE] [-a NUM] [-q]\n"
           "Rates the engines of a PGN by maximum likelihood (202 points = 76 %).\n"
           "  -p FILE  games to rate (PGN)\n"
           "  -o FILE  rating list text (default: standard output)\n"
           "  -c FILE  rating list as CSV\n"
           "  -W       estimate the white advantage with the ratings\n"
           "  -m FILE  anchors, one \"name\",elo line each: these ratings are fixed\n"
           "  -a NUM   average of the pool when nothing is anchored (default 2300)\n"
           "  -q       no progress on standard output\n"
           "Exit code 0 on success; 2 bad options or anchors file, 3 unusable games\n"
           "or an anchor not among them, 4 no finite ratings, 5 output not written.\n";
}

}  // namespace ordo
