// Reads BayesElo's command script on its standard input, answering behind
// prompts the way BayesElo's interpreter does, and prints a ratings table on
// "ratings". The control file adds, besides the directives of control.h:
//   session              reads and answers the script here (by default after
//                        every other directive, so that exit N ends after it)
//   hang                 never reads the script and never ends
//   write_output FILE    the table printed on "ratings" is FILE's content
//   no_table             "ratings" prints nothing
//   die_after LINES      "ratings" prints the table's first LINES lines, then
//                        the stand-in kills itself (SIGKILL)
//   record_stdin PATH    saves the script as read
//   stat_pgn PATH        on readpgn, writes the named file's name, mode bits
//                        (octal), modification time (ms) and size to PATH
//   copy_pgn PATH        on readpgn, copies the named file to PATH (a second
//                        file read to PATH.2, and so on)
//   link_pgn PATH        on readpgn, writes what the named file is ("link" for
//                        a symbolic link, else "file"), the device and inode
//                        numbers and link count of the file it reaches, and
//                        the link's target (empty for a file), a line each
//   slow WORD MS         waits MS milliseconds before answering the command
//                        WORD (a phase that lasts); one per command word
// The last six are settings: they hold wherever they stand in the file.

#include "control.h"

#include <sys/stat.h>

#include <iostream>
#include <map>
#include <string>

namespace {

const char *const CLASSIC_TABLE =
    "Rank Name                        Elo    +    - games score oppo. draws \n"
    "   1 SlowChess Blitz 2.83 avx2  3528   83   81    28   59%  3478   68% \n"
    "   2 rofChade 2.321             3526   83   81    28   59%  3479   68% \n"
    "   3 Koivisto 7.15_L1           3519   85   83    28   57%  3480   57% \n"
    "   4 RubiChess 20220223         3500   81   80    28   54%  3482   71% \n"
    "   5 Ethereal 13.56_NNUE-A27E   3491   82   81    28   52%  3484   68% \n"
    "   6 Revenge 20220211           3479   81   82    28   48%  3485   68% \n"
    "   7 Nemorino 6.11              3437   80   82    28   39%  3491   71% \n"
    "   8 Minic 3.18                 3398   83   87    28   32%  3497   57% \n";

struct Settings {
    std::string table = CLASSIC_TABLE;
    std::string record_stdin, stat_pgn, copy_pgn, link_pgn;
    long die_after = -1;
    std::map<std::string, long> slow;
};

void print_table(const Settings &s)
{
    if (s.die_after < 0) {
        standin::out(s.table);
        return;
    }
    std::size_t at = 0;
    for (long n = 0; n < s.die_after && at < s.table.size(); ++n) {
        const std::size_t end = s.table.find('\n', at);
        at = end == std::string::npos ? s.table.size() : end + 1;
    }
    standin::out(s.table.substr(0, at));
    std::raise(SIGKILL);
}

int count_games(const std::string &pgn)
{
    int games = 0;
    for (std::size_t at = pgn.find("[Result "); at != std::string::npos; at = pgn.find("[Result ", at + 1))
        ++games;
    return games;
}

void on_readpgn(const std::string &name, const Settings &s)
{
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        standin::out("Error: could not open " + name + "\n");
        return;
    }
    if (!s.stat_pgn.empty()) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%o", unsigned(st.st_mode & 07777));
        const long long ms = (long long)st.st_mtim.tv_sec * 1000 + st.st_mtim.tv_nsec / 1000000;
        standin::write_file(s.stat_pgn, name + "\n" + mode + "\n" + std::to_string(ms) + "\n"
                                            + std::to_string((long long)st.st_size) + "\n");
    }
    if (!s.link_pgn.empty()) {
        struct stat own {};
        const bool is_link = ::lstat(name.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
        char target[4096] = {};
        if (is_link && ::readlink(name.c_str(), target, sizeof target - 1) < 0)
            target[0] = '\0';
        standin::write_file(s.link_pgn, std::string(is_link ? "link" : "file") + "\n"
                                            + std::to_string((unsigned long long)st.st_dev) + ":"
                                            + std::to_string((unsigned long long)st.st_ino) + "\n"
                                            + std::to_string((unsigned long long)st.st_nlink) + "\n" + target
                                            + "\n");
    }
    const std::string games = standin::read_file(name);
    // The second file read goes to PATH.2, the third to PATH.3, ...
    static int files_read = 0;
    ++files_read;
    if (!s.copy_pgn.empty())
        standin::write_file(files_read == 1 ? s.copy_pgn : s.copy_pgn + "." + std::to_string(files_read), games);
    standin::out(std::to_string(count_games(games)) + " game(s) loaded, 0 game(s) with unknown result ignored.\n");
}

// The script's dialogue: ResultSet> at the top level, ResultSet-EloRating>
// after "elo"; "x" goes one level up, and leaving the top level ends it.
void session(const Settings &s)
{
    std::string script, line;
    bool in_elo = false;
    for (;;) {
        standin::out(in_elo ? "ResultSet-EloRating>" : "ResultSet>");
        if (!std::getline(std::cin, line))
            break;
        script += line + "\n";
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string word = line.substr(0, line.find(' '));
        if (const auto slow = s.slow.find(word); slow != s.slow.end())
            std::this_thread::sleep_for(std::chrono::milliseconds(slow->second));
        if (word == "readpgn")
            on_readpgn(line.substr(line.find(' ') + 1), s);
        else if (word == "elo")
            in_elo = true;
        else if (word == "mm")
            standin::out("00:00:00,00\n");
        else if (word == "exactdist")
            standin::out("0 left    00:00:00,00              \n");
        else if (word == "ratings")
            print_table(s);
        else if (word == "x" && in_elo)
            in_elo = false;
        else if (word == "x")
            break;
    }
    standin::out("\n");
    if (!s.record_stdin.empty())
        standin::write_file(s.record_stdin, script);
}

}  // namespace

int main(int argc, char **argv)
{
    const auto directives = standin::read_control();
    Settings settings;
    bool has_session = false;
    for (const auto &d : directives) {
        if (d.word == "write_output")
            settings.table = standin::read_file(d.arg);
        else if (d.word == "no_table")
            settings.table.clear();
        else if (d.word == "die_after")
            settings.die_after = std::stol(d.arg);
        else if (d.word == "record_stdin")
            settings.record_stdin = d.arg;
        else if (d.word == "stat_pgn")
            settings.stat_pgn = d.arg;
        else if (d.word == "copy_pgn")
            settings.copy_pgn = d.arg;
        else if (d.word == "link_pgn")
            settings.link_pgn = d.arg;
        else if (d.word == "session")
            has_session = true;
        else if (d.word == "slow")
            settings.slow[d.arg.substr(0, d.arg.find(' '))] = std::stol(d.arg.substr(d.arg.find(' ') + 1));
    }
    for (const auto &d : directives) {
        if (standin::run_common(d, argc, argv))
            continue;
        if (d.word == "session") {
            session(settings);
        } else if (d.word == "hang") {
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    if (!has_session)
        session(settings);
    return 0;
}
