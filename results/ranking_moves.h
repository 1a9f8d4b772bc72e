#pragma once

#include "results/rating_list.h"

#include <QList>
#include <QString>
#include <QStringList>

// Gives each entry its move since `previous`, the ranking shown before for
// the same output: places climbed, Elo gained, or newcomer. Returns the
// engines of `previous` that are no longer ranked, in their former order.
// Without a previous ranking nothing is known: the entries get no move and
// no engine has left.
QStringList apply_ranking_moves(QList<RatingEntry> &entries, const QList<RatingEntry> &previous);

// True when some entry carries a move (the ranking has a previous one).
bool has_ranking_moves(const QList<RatingEntry> &entries);

// The move cells as the table shows them: "▲ 2", "▼ 1", "=" or the
// newcomer's word; "+12.3", "-4.0" or "0.0"; "—" where nothing is known.
QString rank_move_text(const RatingEntry &entry);
QString elo_change_text(const RatingEntry &entry);

// Their sort values. A newcomer climbed from outside the list: above every
// climb. Its Elo change, unknown, sorts below every change.
double rank_move_sort_value(const RatingEntry &entry);
double elo_change_sort_value(const RatingEntry &entry);
