/*
 * Builds the cross table first and uses it to find which ranked engines played, then hands it on
 * only if enough did.
 */
#include "tournament/event_match.h"

#include <QStringList>

EventMatch match_event(const QList<RankedEngine> &ranking, const ratingcore::GameTable &games)
{
    QStringList order;
    order.reserve(ranking.size());
    for (const RankedEngine &engine : ranking)
        order.append(engine.name);
    auto cross = std::make_shared<const CrossTable>(CrossTable::build(games, order));

    EventMatch match;
    match.ranked = int(ranking.size());
    QList<RankedEngine> shown;
    for (const RankedEngine &engine : ranking) {
        if (cross->index_of(engine.name) >= 0)
            shown.append(engine);
    }
    match.played = int(shown.size());
    // Doubled to avoid halving: 5 of 10 still match, 4 do not, and an empty ranking counts as a
    // match.
    match.other_event = 2 * match.played < match.ranked;
    if (!match.other_event) {
        match.shown = std::move(shown);
        match.cross = std::move(cross);
    }
    return match;
}
