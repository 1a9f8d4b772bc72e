/*
 * Feeds a PGN file to the scanner in blocks cut at line ends, reporting progress and checking for
 * a stop between reads. ok is set only after finish; an early return leaves the table as far as it
 * was filled.
 */
#include "tournament/game_reader.h"

#include "ratingcore/pgn_reader.h"

#include <QFile>

#include <cstring>
#include <vector>

GameRead read_games(const QString &path, const std::function<void(qint64, qint64)> &progress,
                    const std::atomic<bool> *stop, qint64 block_size)
{
    GameRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    const qint64 total = file.size();
    ratingcore::PgnScanner scanner(read.table);

    // The scanner takes text cut at line ends: the unfinished last line of a
    // block is carried over to the next one.
    std::vector<char> buffer(static_cast<std::size_t>(qMax<qint64>(block_size, 1)));
    std::size_t kept = 0;
    qint64 done = 0;
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            read.cancelled = true;
            return read;
        }
        // A full buffer holds one unfinished line; without growing, the next read would ask for 0
        // bytes and be taken for the end.
        if (kept == buffer.size())
            buffer.resize(buffer.size() * 2);
        const qint64 got = file.read(buffer.data() + kept, qint64(buffer.size() - kept));
        if (got < 0) {
            read.error = file.errorString();
            return read;
        }
        if (got == 0)
            break;
        done += got;
        const std::size_t filled = kept + std::size_t(got);
        // The cut falls just after the last line end: with 100 bytes filled and the last newline
        // at index 79, 80 are fed and 20 kept.
        std::size_t cut = filled;
        while (cut > 0 && buffer[cut - 1] != '\n')
            --cut;
        if (cut > 0) {
            scanner.feed(buffer.data(), cut);
            kept = filled - cut;
            std::memmove(buffer.data(), buffer.data() + cut, kept);
        } else {
            kept = filled;
        }
        if (progress)
            progress(done, total);
    }
    // The last line may lack a line end.
    if (kept > 0)
        scanner.feed(buffer.data(), kept);
    scanner.finish();
    read.ok = true;
    return read;
}
