#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// `name` without the blanks at its ends, by the rating core's rule for engine
// names, so that the window and the bundled calculators see the same engine.
QStringView trimmed_name(QStringView name);

struct PgnScan {
    bool ok = false;       // false when the file could not be opened or read
    QString error;         // the file facility's description of the failure
    QStringList names;     // distinct names, sorted by character code
};

// Streams the file in large blocks, looking only at lines that can be White or
// Black tags, and keeps only the distinct names. With drop_unknown, "?", ""
// and "Unknown" are left out (the silent scan); without it every name counts.
PgnScan scan_pgn_engines(const QString &path, bool drop_unknown);

// The same scan reading blocks of block_size bytes (at least 1), so that tests
// can make every tag line straddle a block boundary.
PgnScan scan_pgn_engines(const QString &path, bool drop_unknown, qint64 block_size);
