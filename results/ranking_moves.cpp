/*
 * Compares a ranking with an earlier one by engine name, then turns the outcome into cell texts
 * and sort values. apply_ranking_moves comes first: the other functions read only the move fields
 * it sets on the entries. In both changes a positive number means the engine did better.
 */
#include "results/ranking_moves.h"

#include "i18n/catalogue.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

// Ratings are compared as the table shows them, to the tenth: a change too
// small to see is no change.
qint64 tenths(double elo)
{
    return std::llround(elo * 10.0);
}

}  // namespace

QStringList apply_ranking_moves(QList<RatingEntry> &entries, const QList<RatingEntry> &previous)
{
    for (RatingEntry &e : entries) {
        e.rank_change.reset();
        e.elo_change.reset();
        e.newcomer = false;
    }
    if (previous.isEmpty())
        return {};
    // Points into previous, which must stay unchanged while this is used. insert() replaces an
    // existing value, hence the backward walk.
    QHash<QString, const RatingEntry *> before;
    // A name listed twice: its first place counts.
    for (auto it = previous.crbegin(); it != previous.crend(); ++it)
        before.insert(it->name, &*it);

    QSet<QString> still;
    for (RatingEntry &e : entries) {
        still.insert(e.name);
        const auto found = before.constFind(e.name);
        if (found == before.cend()) {
            e.newcomer = true;
            continue;
        }
        // Former minus present: from 5th to 3rd is +2.
        e.rank_change = (*found)->rank - e.rank;
        // Rounded before subtracting, so the change agrees with the two ratings on show: 2500.06
        // against 2500.04 gives 0.1, 2500.04 against 2499.96 gives 0.0.
        e.elo_change = double(tenths(e.elo) - tenths((*found)->elo)) / 10.0;
    }
    QStringList left;
    for (const RatingEntry &e : previous) {
        if (!still.contains(e.name) && !left.contains(e.name))
            left.append(e.name);
    }
    return left;
}

bool has_ranking_moves(const QList<RatingEntry> &entries)
{
    for (const RatingEntry &e : entries) {
        // Tests whether a change is set, not its value: an engine that kept its rank holds 0 and
        // counts.
        if (e.newcomer || e.rank_change)
            return true;
    }
    return false;
}

QString rank_move_text(const RatingEntry &entry)
{
    if (entry.newcomer)
        return i18n::tr("cell_new");
    if (!entry.rank_change)
        return QStringLiteral("—");
    const int change = *entry.rank_change;
    if (change > 0)
        return QStringLiteral("▲ %1").arg(change);
    if (change < 0)
        return QStringLiteral("▼ %1").arg(-change);
    return QStringLiteral("=");
}

QString elo_change_text(const RatingEntry &entry)
{
    if (!entry.elo_change)
        return QStringLiteral("—");
    const double change = *entry.elo_change;
    // The sign is added apart from the digits, so zero carries none.
    QString number = QString::number(std::abs(change), 'f', 1);
    if (change > 0)
        return QLatin1Char('+') + number;
    if (change < 0)
        return QLatin1Char('-') + number;
    return number;
}

double rank_move_sort_value(const RatingEntry &entry)
{
    if (entry.newcomer)
        return std::numeric_limits<double>::infinity();
    // An unknown move sorts with the unchanged ranks, between climbs and falls.
    return entry.rank_change ? double(*entry.rank_change) : 0.0;
}

double elo_change_sort_value(const RatingEntry &entry)
{
    return entry.elo_change ? *entry.elo_change : -std::numeric_limits<double>::infinity();
}
