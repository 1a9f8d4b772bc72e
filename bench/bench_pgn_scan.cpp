// bench_pgn_scan FILE: times the silent engine scan of a PGN file and reports
// the distinct names found, the throughput and the peak resident memory.

#include "anchors/pgn_engines.h"
#include "bench_support.h"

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
    const PgnScan scan = scan_pgn_engines(path, true);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!scan.ok) {
        std::fprintf(stderr, "scan failed: %s\n", qPrintable(scan.error));
        return 1;
    }
    std::printf("names: %lld\n", static_cast<long long>(scan.names.size()));
    bench::print_file_figures(path, seconds);
    return 0;
}
