#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>

class QFileDevice;

// Names that stand for one engine, each alias mapped to its main name.
using AliasMap = QHash<QString, QString>;

// The aliases file as rating lists take it: on each line a main name, then
// its aliases, comma-separated, each in double quotes or bare; blanks around
// a name are dropped as around a PGN's (trimmed_name). A name given as alias of two engines keeps the first.
AliasMap read_aliases(const QString &text);

// The engine's main name: itself unless it is an alias.
QString main_name(const AliasMap &aliases, const QString &name);

// The aliases file's text with `alias` added to `main`'s line, or with a new
// line `"main","alias"` when main has none; line ends as found, LF for new.
QString with_alias(const QString &text, const QString &main, const QString &alias);

// Which games a rating keeps besides one PGN as it is.
struct GameRules {
    AliasMap aliases;
    QStringList names;        // engines left out, or the only ones kept
    bool only_names = false;  // keep only games between `names`
    int min_games = 0;        // engines with fewer games leave the list; 0: off

    // True when the games read need rewriting (main names, games dropped).
    bool rewrites_games() const { return !aliases.isEmpty() || !names.isEmpty(); }
};

// Whether the game between these two engines (main names) is kept.
bool keeps_game(const GameRules &rules, const QString &white, const QString &black);

// Reads every game of `pgns` with the calculators' own reader and writes, to
// `out` (open for writing), the games kept as a bare PGN: the White, Black
// and Result tags with main names, and the result as the move text. False
// with the file facility's reason in *error when a PGN cannot be read or the
// copy cannot be written, or with an empty reason when `stop` was set.
bool write_kept_games(const QStringList &pgns, const GameRules &rules, QFileDevice &out, QString *error,
                      const std::atomic<bool> *stop = nullptr);

// One PGN path a line, LF ends: the list file Ordo's -P reads.
QByteArray pgn_list_text(const QStringList &pgns);

// One engine name a line, in double quotes, LF ends: the file Ordo's -x and
// -i read.
QByteArray engine_names_text(const QStringList &names);
