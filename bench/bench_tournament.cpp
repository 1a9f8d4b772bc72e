// bench_tournament FILE: times reading a PGN's games into the tournament
// view's cross table (the reader, then the table in ranking order), and
// reports the games, engines, pairings and peak resident memory.

#include "bench_support.h"
#include "tournament/cross_table.h"
#include "tournament/game_reader.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    const QString path = bench::file_argument(argc, argv);
    if (path.isEmpty())
        return 2;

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

    std::printf("games: %llu\n", static_cast<unsigned long long>(table.games()));
    std::printf("engines: %d\n", table.size());
    std::printf("pairings: %d\n", table.pairings());
    bench::print_file_figures(path, seconds);
    return 0;
}
