// bench_calculators [GAMES] [ENGINES] [FOLDER]: writes a simulated round robin
// of GAMES games (default 1,000,000) among ENGINES engines (default 320) with
// short movetext into FOLDER (default /tmp), then times, best of three runs
// each, a plain scan of it (grep -c for the White tags, and bench_pgn_scan
// when built) against rating it with the bundled ordo and bayeselo (its whole
// script, readpgn to ratings), reports their peak memory and bayeselo against
// ordo. The file is removed at the end.

#include "demo/round_robin.h"

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Timing {
    bool ok = false;
    double wall = 1e300;  // seconds, best run
    double cpu = 1e300;   // user + system seconds, best run
    long peak_kib = 0;    // largest resident size over the runs
};

std::string sink_path;

// Runs argv with stdin from `input` (or /dev/null) and stdout to a file: GNU
// grep stops at the first match when it writes to /dev/null.
Timing run(const std::vector<std::string> &argv, const std::string &input = {}, int times = 3)
{
    Timing timing;
    for (int t = 0; t < times; ++t) {
        int in_pipe[2] = {-1, -1};
        if (!input.empty() && pipe(in_pipe) != 0)
            return timing;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (!input.empty()) {
                dup2(in_pipe[0], 0);
                close(in_pipe[0]);
                close(in_pipe[1]);
            } else {
                const int null_in = open("/dev/null", O_RDONLY);
                dup2(null_in, 0);
            }
            const int sink = open(sink_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(sink, 1);
            std::vector<char *> args;
            for (const std::string &a : argv)
                args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            setenv("LC_ALL", "C", 1);
            execvp(args[0], args.data());
            _exit(127);
        }
        if (pid < 0)
            return timing;
        if (!input.empty()) {
            close(in_pipe[0]);
            if (write(in_pipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
                std::fprintf(stderr, "short write to %s\n", argv[0].c_str());
            close(in_pipe[1]);
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
            return timing;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
            + usage.ru_stime.tv_usec / 1e6;
        timing.wall = std::min(timing.wall, wall);
        timing.cpu = std::min(timing.cpu, cpu);
        timing.peak_kib = std::max(timing.peak_kib, static_cast<long>(usage.ru_maxrss));
    }
    timing.ok = true;
    return timing;
}

void report(const char *what, const Timing &t, const Timing &base)
{
    if (!t.ok) {
        std::printf("%-27s failed\n", what);
        return;
    }
    std::printf("%-27s wall %7.3f s (x%4.2f)   cpu %7.3f s (x%4.2f)   peak %7.1f MiB\n", what, t.wall,
                t.wall / base.wall, t.cpu, t.cpu / base.cpu, t.peak_kib / 1024.0);
}

}  // namespace

int main(int argc, char **argv)
{
    const unsigned long long games = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000ull;
    const int engines = argc > 2 ? std::atoi(argv[2]) : 320;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    if (games == 0 || engines < 2) {
        std::fprintf(stderr, "usage: %s [GAMES] [ENGINES] [FOLDER]\n", argv[0]);
        return 2;
    }
    const std::string pgn = folder + "/quorvel-bench-" + std::to_string(getpid()) + ".pgn";
    const std::string list = pgn + ".txt";
    sink_path = pgn + ".out";

    demo::RoundRobin tournament;
    tournament.entrants = demo::numbered_entrants(engines);
    tournament.game_limit = games;
    const unsigned long long per_round = static_cast<unsigned long long>(engines) * (engines - 1) / 2;
    tournament.games_per_pairing = static_cast<int>((games + per_round - 1) / per_round);
    {
        std::ofstream out(pgn, std::ios::binary);
        demo::write_round_robin(tournament, out);
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", pgn.c_str());
            return 1;
        }
    }
    std::ifstream size_probe(pgn, std::ios::binary | std::ios::ate);
    std::printf("%llu games of %d engines, %.1f MB\n", games, engines, size_probe.tellg() / 1e6);

    // Warm the page cache so that every run reads from memory.
    run({"cat", pgn}, {}, 1);
    const Timing grep = run({"grep", "-c", "\\[White ", pgn});
    report("grep -c '[White '", grep, grep);
#ifdef QUORVEL_BENCH_PGN_SCAN
    report("bench_pgn_scan", run({QUORVEL_BENCH_PGN_SCAN, pgn}), grep);
#endif
    const Timing ordo = run({QUORVEL_BENCH_ORDO, "-W", "-q", "-p", pgn, "-o", list});
    report("ordo -W", ordo, grep);
    const Timing bayeselo =
        run({QUORVEL_BENCH_BAYESELO}, "readpgn " + pgn + "\nelo\nmm\nexactdist\nratings\nx\nx\n");
    report("bayeselo (readpgn..ratings)", bayeselo, grep);
    if (ordo.ok && bayeselo.ok) {
        std::printf("bayeselo against ordo -W    wall x%4.2f   cpu x%4.2f\n", bayeselo.wall / ordo.wall,
                    bayeselo.cpu / ordo.cpu);
    }
    std::remove(pgn.c_str());
    std::remove(list.c_str());
    std::remove(sink_path.c_str());
    return 0;
}
