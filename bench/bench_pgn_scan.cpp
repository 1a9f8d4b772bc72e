// bench_pgn_scan FILE: times the silent engine scan of a PGN file and reports
// the distinct names found, the throughput and the peak resident memory.

#include "anchors/pgn_engines.h"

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
    const PgnScan scan = scan_pgn_engines(path, true);
    const qint64 nanoseconds = timer.nsecsElapsed();

    if (!scan.ok) {
        std::fprintf(stderr, "scan failed: %s\n", qPrintable(scan.error));
        return 1;
    }
    const double seconds = double(nanoseconds) / 1e9;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("names: %lld\n", static_cast<long long>(scan.names.size()));
    std::printf("size: %.1f MB\n", megabytes);
    std::printf("time: %.3f s\n", seconds);
    std::printf("throughput: %.0f MB/s\n", seconds > 0 ? megabytes / seconds : 0.0);
    std::printf("peak RSS: %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
