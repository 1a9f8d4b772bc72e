/*
 * Joins rating entries to counted games through a hash from displayed name to player index, then
 * overwrites the points of the entries that match.
 */
#include "calc/counted_points.h"

#include <QHash>
#include <QString>

#include <string>
#include <vector>

namespace bayeselo {

namespace {

// The name as a table row shows it once split at blanks and joined again.
QString table_form(const std::string &name)
{
    return QString::fromUtf8(name.data(), qsizetype(name.size())).simplified();
}

}  // namespace

void use_counted_points(QList<RatingEntry> &entries, const ratingcore::GameTable &games)
{
    constexpr int AMBIGUOUS = -1;
    QHash<QString, int> player_of;
    const std::vector<std::string> &names = games.names();
    player_of.reserve(qsizetype(names.size()));
    for (int p = 0; p < int(names.size()); ++p) {
        const QString key = table_form(names[std::size_t(p)]);
        // A second engine with the same displayed form, such as "A  B" beside "A B", turns the key
        // ambiguous, and a third leaves it so.
        player_of.insert(key, player_of.contains(key) ? AMBIGUOUS : p);
    }
    const std::vector<std::uint64_t> played = games.games_per_player();
    const std::vector<double> points = games.points_per_player();
    for (RatingEntry &e : entries) {
        const int p = player_of.value(e.name, AMBIGUOUS);
        // The negative test must precede the cast, which would turn -1 into a huge count.
        if (p == AMBIGUOUS || e.played < 0 || played[std::size_t(p)] != std::uint64_t(e.played))
            continue;
        e.pts = points[std::size_t(p)];
    }
}

}  // namespace bayeselo
