/*
 * Works out margins and pairwise superiority for a ranking from the model's covariance at the
 * listed Elo figures. Two numberings meet here, ranking rows and the game table's players, and
 * player_of leads from the first to the second. model_error_options() prepares the anchors and
 * white advantage that model_errors() takes; ok is set only at its end.
 */
#include "tournament/model_errors.h"

#include "ratingcore/model_covariance.h"

#include <QSet>

#include <cmath>

#include <algorithm>
#include <vector>

ModelErrors model_errors(const QList<RankedEngine> &ranking, const ratingcore::GameTable &games,
                         const ModelErrorOptions &options)
{
    ModelErrors out;
    QHash<QString, int> place;
    // Runs backwards so that a repeated name keeps its first, best-ranked row.
    for (int i = int(ranking.size()) - 1; i >= 0; --i)
        place.insert(ranking.at(i).name, i);
    const QSet<QString> held(options.anchors.begin(), options.anchors.end());

    const int n = games.player_count();
    const std::vector<std::uint64_t> played = games.games_per_player();
    std::vector<char> included(std::size_t(n), 0);
    std::vector<double> ratings(std::size_t(n), 0.0);
    QList<int> player_of(ranking.size(), -1);
    ratingcore::CovarianceSettings settings;
    for (int p = 0; p < n; ++p) {
        // A player without games keeps included at 0 and gets no row, like one missing from the
        // ranking.
        if (played[std::size_t(p)] == 0)
            continue;
        const std::string &raw = games.names()[std::size_t(p)];
        const int i = place.value(QString::fromUtf8(raw.data(), qsizetype(raw.size())), -1);
        if (i < 0)
            continue;
        included[std::size_t(p)] = 1;
        ratings[std::size_t(p)] = ranking.at(i).elo;
        player_of[i] = p;
        if (held.contains(ranking.at(i).name))
            settings.fit.anchors.emplace_back(p, ranking.at(i).elo);
    }
    // Collected in ranking order, not player order, because the matrix below takes its row order
    // from this list.
    QList<int> shown;
    for (int i = 0; i < ranking.size(); ++i) {
        if (player_of.at(i) >= 0)
            shown.append(i);
    }
    if (shown.isEmpty())
        return out;

    settings.fit.estimate_white_advantage = options.estimate_white_advantage;
    settings.fit.white_advantage = options.white_advantage;
    const ratingcore::RatingCovariance covariance =
        ratingcore::model_covariance(n, games.pairs(), included, ratings, options.white_advantage, settings);
    if (!covariance.ok())
        return out;

    for (int i : std::as_const(shown)) {
        const QString &name = ranking.at(i).name;
        if (held.contains(name))
            out.anchors.append(name);
        else
            out.margins.insert(name, covariance.margin(player_of.at(i)));
    }
    // Pairs grow with the square: 600 engines already make 179,700. Past the limit los stays null,
    // while the margins are still given and ok is still set.
    if (shown.size() <= kModelLosLimit) {
        auto los = std::make_shared<CalculatorLos>();
        los->origin = CalculatorLosOrigin::Model;
        const qsizetype m = shown.size();
        // The diagonal keeps this 0.5; the loops overwrite all other cells.
        los->probability.resize(m * m, 0.5);
        for (qsizetype r = 0; r < m; ++r) {
            const RankedEngine &a = ranking.at(shown.at(r));
            los->names.append(a.name);
            for (qsizetype c = r + 1; c < m; ++c) {
                const RankedEngine &b = ranking.at(shown.at(c));
                const double p = covariance.superiority(player_of.at(shown.at(r)), player_of.at(shown.at(c)),
                                                        a.elo - b.elo) / 100.0;
                // Divided by 100 above, so 75 is stored as 0.75, and the mirrored cell gets 0.25
                // without a second calculation.
                los->probability[r * m + c] = p;
                los->probability[c * m + r] = 1.0 - p;
            }
        }
        out.los = std::move(los);
    }
    out.ok = true;
    return out;
}

ModelErrorOptions model_error_options(QStringView list_text, const QList<RatingEntry> &entries,
                                      const QList<Anchor> &anchors)
{
    ModelErrorOptions options;
    const std::optional<double> white = read_white_advantage(list_text);
    // A listed 32.5 gives true and 32.5; a missing figure or 0 gives false and 0.
    options.estimate_white_advantage = white && *white != 0.0;
    options.white_advantage = white.value_or(0.0);
    for (const Anchor &anchor : anchors) {
        // An anchor set at 2800 matches a listed 2800.04 but not 2800.1.
        const bool held = std::any_of(entries.begin(), entries.end(), [&anchor](const RatingEntry &e) {
            return e.name == anchor.name && std::abs(e.elo - anchor.elo) < 0.05;
        });
        if (held && !options.anchors.contains(anchor.name))
            options.anchors.append(anchor.name);
    }
    return options;
}
