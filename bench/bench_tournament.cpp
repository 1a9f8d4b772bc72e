// bench_tournament FILE: times reading a PGN's games into the tournament
// view's cross table (the reader, then the table in ranking order), and
// reports the games, engines, pairings and peak resident memory.

#include "tournament/cross_table.h"
#include "tournament/game_reader.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const double megabytes = double(QFileInfo(path).size()) / 1e6;

    QElapsedTimer timer;
    timer.start();
    const GameRead read = read_games(path);
    if (!read.ok) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(read.error));
        return 1;
    }
    QStringList order;
    for (const std::string &name : read.table.names())
        order.prepend(QString::fromStdString(name));
    const CrossTable table = CrossTable::build(read.table, order);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("games: %llu\n", static_cast<unsigned long long>(table.games()));
    std::printf("engines: %d\n", table.size());
    std::printf("pairings: %d\n", table.pairings());
    std::printf("size: %.1f MB\n", megabytes);
    std::printf("time: %.3f s\n", seconds);
    std::printf("peak RSS: %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
