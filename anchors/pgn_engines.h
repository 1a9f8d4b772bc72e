#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// `name` without the blanks at its ends, by the rating core's rule for engine
// names, so that the window and the bundled calculators see the same engine.
QStringView trimmed_name(QStringView name);

// The PGN tag rule: on a line trimmed of white space at both ends, an opening
// bracket, the tag name White or Black (case-sensitive), at least one
// white-space character, a double quote, then the shortest text of at least
// one character that is followed by a double quote and "]". The name is that
// text trimmed by trimmed_name. `line` may carry surrounding white space and its line end.
std::optional<QString> pgn_tag_name(QStringView line);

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

// Names from a rating list text: each line matching ^\s*\d+\s+(.+?)\s*: yields
// its captured name, trimmed, in file order, repeats kept. The colon that ends
// a name is the first one that the rating columns follow, when one is.
QStringList rating_list_names(const QString &text);
