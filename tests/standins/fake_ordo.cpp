// Takes Ordo's command line (-W, -s N, -A NAME, -a ELO, -m FILE, -p FILE,
// -o FILE, -c FILE) and does what the control file says. With -s the built-in
// rating list is the one Ordo writes with simulations (an ERROR column). Its own directives, besides those of control.h:
//   progress            a few lines the way Ordo reports its progress
//   write_output FILE   copies FILE to the -o path
//   touch_output TEXT   writes TEXT and a line feed to the -o path
//   builtin_output      writes the built-in rating list to the -o path
//   read_stdin          reads standard input to its end, prints the byte count
//   record_anchors FILE copies the -m file to FILE (the run removes its own)
//   record_option OPT FILE copies the file given after option OPT (-P, -Y,
//                       -x, -i) to FILE, or writes "absent" when there is none
// Without a control file: progress, the built-in rating list to -o, exit 0.

#include "control.h"

#include <iostream>
#include <iterator>
#include <string>

namespace {

const char *const RATING_LIST =
    "\n"
    "   # PLAYER                       :  RATING  POINTS  PLAYED   (%)\n"
    "   1 rofChade 2.321               :  2363.5    16.5      28    59\n"
    "   2 SlowChess Blitz 2.83 avx2    :  2363.5    16.5      28    59\n"
    "   3 Koivisto 7.15_L1             :  2350.8    16.0      28    57\n"
    "   4 RubiChess 20220223           :  2325.5    15.0      28    54\n"
    "   5 Ethereal 13.56_NNUE-A27E     :  2313.0    14.5      28    52\n"
    "   6 Revenge 20220211             :  2287.9    13.5      28    48\n"
    "   7 Nemorino 6.11                :  2224.5    11.0      28    39\n"
    "   8 Minic 3.18                   :  2171.3     9.0      28    32\n"
    "\n"
    "White advantage = 117.91\n"
    "Draw rate (equal opponents) = 50.00 %\n"
    "\n";

const char *const RATING_LIST_SIM =
    "\n"
    "   # PLAYER                       :  RATING  ERROR  POINTS  PLAYED   (%)\n"
    "   1 rofChade 2.321               :  2363.5   92.3    16.5      28    59\n"
    "   2 SlowChess Blitz 2.83 avx2    :  2363.5   91.7    16.5      28    59\n"
    "   3 Koivisto 7.15_L1             :  2350.8   91.5    16.0      28    57\n"
    "   4 RubiChess 20220223           :  2325.5   87.6    15.0      28    54\n"
    "   5 Ethereal 13.56_NNUE-A27E     :  2313.0   89.4    14.5      28    52\n"
    "   6 Revenge 20220211             :  2287.9   91.5    13.5      28    48\n"
    "   7 Nemorino 6.11                :  2224.5   90.7    11.0      28    39\n"
    "   8 Minic 3.18                   :  2171.3   95.8     9.0      28    32\n"
    "\n"
    "White advantage = 117.91 +/- 27.89\n"
    "Draw rate (equal opponents) = 50.00 % +/- 0.00\n"
    "\n";

const char *const PROGRESS =
    "\n"
    "File: league.pgn\n"
    "Loading data (2000 games x dot): \n"
    "\n"
    "|\n"
    "\n"
    "Total games                 112\n"
    "Convergence rating calculation (cycle #1)\n"
    "\n"
    "phase iteration    deviation    resolution\n"
    "  0       3     19.467150592      29.73007\n"
    "  1       4     17.391428904      21.85720\n"
    "done\n"
    "\n"
    "done!\n";

struct Options {
    std::string pgn, out, csv, anchors;
    bool white = false;
    bool simulations = false;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "-W")
            o.white = true;
        else if (a == "-s" && has_value)
            o.simulations = ++i > 0;
        else if ((a == "-A" || a == "-a") && has_value)
            ++i;
        else if (a == "-m" && has_value)
            o.anchors = argv[++i];
        else if (a == "-p" && has_value)
            o.pgn = argv[++i];
        else if (a == "-o" && has_value)
            o.out = argv[++i];
        else if (a == "-c" && has_value)
            o.csv = argv[++i];
    }
    return o;
}

}  // namespace

int main(int argc, char **argv)
{
    const Options opt = parse(argc, argv);
    const auto directives = standin::read_control();
    if (directives.empty()) {
        standin::out(PROGRESS);
        if (!opt.out.empty())
            standin::write_file(opt.out, opt.simulations ? RATING_LIST_SIM : RATING_LIST);
        return 0;
    }
    for (const auto &d : directives) {
        if (standin::run_common(d, argc, argv))
            continue;
        if (d.word == "progress")
            standin::out(PROGRESS);
        else if (d.word == "write_output")
            standin::write_file(opt.out, standin::read_file(d.arg));
        else if (d.word == "builtin_output")
            standin::write_file(opt.out, opt.simulations ? RATING_LIST_SIM : RATING_LIST);
        else if (d.word == "touch_output")
            standin::write_file(opt.out, d.arg + "\n");
        else if (d.word == "record_anchors")
            standin::write_file(d.arg, standin::read_file(opt.anchors));
        else if (d.word == "record_option") {
            const std::string option = d.arg.substr(0, d.arg.find(' '));
            const std::string target = d.arg.substr(d.arg.find(' ') + 1);
            std::string found;
            for (int i = 1; i + 1 < argc; ++i) {
                if (argv[i] == option)
                    found = argv[i + 1];
            }
            standin::write_file(target, found.empty() ? std::string("absent") : standin::read_file(found));
        } else if (d.word == "read_stdin")
            standin::out("stdin " + std::to_string(std::string(std::istreambuf_iterator<char>(std::cin), {}).size())
                         + " bytes\n");
        else
            standin::out("fake_ordo: unknown directive " + d.word + "\n");
    }
    return 0;
}
