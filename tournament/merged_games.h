#pragma once

#include "calc/game_rules.h"
#include "tournament/game_reader.h"

#include <QStringList>

// The games of `first` and of `more` as one table, an alias under its main
// name; a game between an engine and its alias is skipped. Not ok with the
// first failure (its file named) or when stopped. progress follows the
// first file only; the others are read after it.
GameRead read_games_merged(const QString &first, const QStringList &more, const AliasMap &aliases,
                           const std::function<void(qint64, qint64)> &progress = {},
                           const std::atomic<bool> *stop = nullptr);

// `table`'s games with every name under its main name.
ratingcore::GameTable merge_aliases(const ratingcore::GameTable &table, const AliasMap &aliases);
