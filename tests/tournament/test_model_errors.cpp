// The model's errors of a ranking without its own, worked out from its games:
// against what real Ordo's simulations measured for the same league, the
// rating core's covariance, the name rule and the options a list shows.
#include "support/files.h"

#include "ratingcore/model_covariance.h"
#include "tournament/game_reader.h"
#include "tournament/model_errors.h"

#include <QTest>

#include <cmath>

namespace {

using ratingcore::GameTable;
using ratingcore::Outcome;

QList<RankedEngine> ranking_of(const QList<RatingEntry> &entries)
{
    QList<RankedEngine> out;
    for (const RatingEntry &e : entries) {
        RankedEngine r;
        r.name = e.name;
        r.elo = e.elo;
        out.append(r);
    }
    return out;
}

void add_games(GameTable &table, const char *white, const char *black, int wins, int draws, int losses)
{
    const int w = table.intern(white);
    const int b = table.intern(black);
    for (int i = 0; i < wins; ++i)
        table.add_game(w, b, Outcome::WhiteWin);
    for (int i = 0; i < draws; ++i)
        table.add_game(w, b, Outcome::Draw);
    for (int i = 0; i < losses; ++i)
        table.add_game(w, b, Outcome::BlackWin);
}

RankedEngine ranked(const char *name, double elo)
{
    RankedEngine r;
    r.name = QString::fromUtf8(name);
    r.elo = elo;
    return r;
}

}  // namespace

class TestModelErrors : public QObject
{
    Q_OBJECT

private slots:
    // Real Ordo's ERROR columns of 1,000 simulated tournaments of the league,
    // without anchors and with one, against the model at Ordo's ratings of
    // the same options: both 95 % bounds, measured from the same reference.
    void near_real_ordos_simulations_data()
    {
        QTest::addColumn<QString>("plain");      // the run without simulations: the ratings
        QTest::addColumn<QString>("simulated");  // the same run with them: the errors
        QTest::addColumn<QStringList>("anchors");
        QTest::newRow("pool average") << "ordo-rating.txt" << "ordo-rating-sim.txt" << QStringList();
        QTest::newRow("one anchor") << "ordo-rating-sim-anchored.txt" << "ordo-rating-sim-anchored.txt"
                                    << QStringList{"RubiChess 20220223"};
    }

    void near_real_ordos_simulations()
    {
        QFETCH(QString, plain);
        QFETCH(QString, simulated);
        QFETCH(QStringList, anchors);
        const GameRead games = read_games(fixture_path("league.pgn"));
        QVERIFY(games.ok);
        const QString list = fixture_text(plain);
        QList<Anchor> set;
        for (const QString &name : anchors)
            set.append({name, 3500});
        const ModelErrorOptions options = model_error_options(list, parse_rating_list(list), set);
        QVERIFY(options.estimate_white_advantage);
        QCOMPARE(options.anchors, anchors);
        const ModelErrors model = model_errors(ranking_of(parse_rating_list(list)), games.table, options);
        QVERIFY(model.ok);
        QCOMPARE(model.anchors, anchors);
        QCOMPARE(model.margins.size(), 8 - anchors.size());
        for (const RatingEntry &e : read_rating_table(fixture_text(simulated)).entries) {
            if (e.anchor) {
                QVERIFY(!model.margins.contains(e.name));
                continue;
            }
            const double margin = model.margins.value(e.name, -1);
            // Random to a few per cent in 1,000 tournaments; a standard
            // deviation instead of a 95 % bound would be half of it.
            QVERIFY2(std::abs(margin / *e.err_plus - 1) < 0.1,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(e.name).arg(margin).arg(*e.err_plus)));
        }
    }

    // The figures are the rating core's covariance at the ranking's ratings,
    // and the matrix its likelihood of superiority, in ranking order.
    void the_rating_cores_figures()
    {
        const GameRead games = read_games(fixture_path("league.pgn"));
        const QString list = fixture_text(QStringLiteral("ordo-rating.txt"));
        const QList<RankedEngine> ranking = ranking_of(parse_rating_list(list));
        const ModelErrorOptions options = model_error_options(list, parse_rating_list(list), {});
        const ModelErrors model = model_errors(ranking, games.table, options);
        QVERIFY(model.ok && model.los);
        QCOMPARE(model.los->origin, CalculatorLosOrigin::Model);

        const GameTable &table = games.table;
        std::vector<char> included(std::size_t(table.player_count()), 0);
        std::vector<double> ratings(std::size_t(table.player_count()), 0.0);
        for (const RankedEngine &e : ranking) {
            const int p = table.find(e.name.toStdString());
            QVERIFY(p >= 0);
            included[std::size_t(p)] = 1;
            ratings[std::size_t(p)] = e.elo;
        }
        ratingcore::CovarianceSettings settings;
        settings.fit.estimate_white_advantage = true;
        const ratingcore::RatingCovariance covariance = ratingcore::model_covariance(
            table.player_count(), table.pairs(), included, ratings, 117.91, settings);
        QStringList names;
        for (const RankedEngine &e : ranking)
            names.append(e.name);
        QCOMPARE(model.los->names, names);
        for (const RankedEngine &a : ranking) {
            const int pa = table.find(a.name.toStdString());
            QCOMPARE(model.margins.value(a.name), covariance.margin(pa));
            for (const RankedEngine &b : ranking) {
                if (a.name == b.name)
                    continue;
                const int pb = table.find(b.name.toStdString());
                const double p = *model.los->at(a.name, b.name);
                QCOMPARE(p, covariance.superiority(pa, pb, a.elo - b.elo) / 100.0);
                QCOMPARE(p + *model.los->at(b.name, a.name), 1.0);
                QCOMPARE(p > 0.5, a.elo > b.elo);
            }
        }
    }

    // Engines are matched by name: one of the ranking without games gets
    // nothing, and games against an engine the ranking left out do not count.
    void only_the_rankings_engines_and_games()
    {
        GameTable games;
        add_games(games, "A", "B", 3, 4, 1);
        add_games(games, "B", "C", 2, 5, 2);
        add_games(games, "C", "A", 1, 4, 3);
        GameTable with_outsider = games;
        add_games(with_outsider, "A", "Outsider", 10, 0, 0);
        const QList<RankedEngine> ranking = {ranked("A", 2450), ranked("Ghost", 2400), ranked("B", 2390),
                                             ranked("C", 2360)};
        const ModelErrors alone = model_errors(ranking, games, {});
        const ModelErrors mixed = model_errors(ranking, with_outsider, {});
        QVERIFY(alone.ok && mixed.ok);
        QCOMPARE(alone.margins.keys().size(), 3);
        QVERIFY(!alone.margins.contains(QStringLiteral("Ghost")));
        QCOMPARE(alone.los->names, (QStringList{"A", "B", "C"}));
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            QVERIFY(alone.margins.value(name) > 0);
            QCOMPARE(mixed.margins.value(name), alone.margins.value(name));
        }

        // An anchor has none, and the others are measured from it: wider.
        ModelErrorOptions anchored;
        anchored.anchors = {QStringLiteral("A")};
        const ModelErrors from_a = model_errors(ranking, games, anchored);
        QVERIFY(from_a.ok);
        QCOMPARE(from_a.anchors, QStringList{"A"});
        QVERIFY(!from_a.margins.contains(QStringLiteral("A")));
        QVERIFY(from_a.margins.value(QStringLiteral("B")) > alone.margins.value(QStringLiteral("B")));
        // The likelihood of a difference does not depend on the reference.
        QCOMPARE(qRound(1e9 * *from_a.los->at(QStringLiteral("B"), QStringLiteral("C"))), qRound(1e9 * *alone.los->at(QStringLiteral("B"), QStringLiteral("C"))));
    }

    void undetermined_or_unmatched_give_none_data()
    {
        QTest::addColumn<bool>("split");
        QTest::newRow("two groups that never met") << true;
        QTest::newRow("no engine of the ranking played") << false;
    }

    void undetermined_or_unmatched_give_none()
    {
        QFETCH(bool, split);
        GameTable games;
        add_games(games, "A", "B", 3, 4, 1);
        add_games(games, "C", "D", 2, 5, 2);
        const QList<RankedEngine> ranking = split
            ? QList<RankedEngine>{ranked("A", 10), ranked("B", 0), ranked("C", 5), ranked("D", -5)}
            : QList<RankedEngine>{ranked("X", 10), ranked("Y", 0)};
        const ModelErrors model = model_errors(ranking, games, {});
        QVERIFY(!model.ok);
        QVERIFY(model.margins.isEmpty());
        QVERIFY(!model.los);
    }

    void options_the_list_shows_data()
    {
        QTest::addColumn<QString>("white_line");
        QTest::addColumn<bool>("estimated");
        QTest::addColumn<QStringList>("held");
        QTest::newRow("-W, the anchor at its Elo") << "White advantage = 117.91" << true << QStringList{"B"};
        QTest::newRow("no -W") << "White advantage = 0.00" << false << QStringList{"B"};
        QTest::newRow("no line") << "" << false << QStringList{"B"};
    }

    void options_the_list_shows()
    {
        QFETCH(QString, white_line);
        QFETCH(bool, estimated);
        QFETCH(QStringList, held);
        const QList<RatingEntry> entries = {{1, QStringLiteral("A"), 2512.4, 5, 8, 62},
                                            {2, QStringLiteral("B"), 2500.0, 4, 8, 50},
                                            {3, QStringLiteral("C"), 2450.0, 3, 8, 38}};
        const QString text = write_rating_list(entries) + QLatin1Char('\n') + white_line + QLatin1Char('\n');
        // B is held at its Elo; A's anchor was changed since (2512.4 is no
        // whole number); a ticked engine not in the list holds nothing.
        const ModelErrorOptions options = model_error_options(
            text, entries, {{QStringLiteral("A"), 2512}, {QStringLiteral("B"), 2500}, {QStringLiteral("Z"), 2450}});
        QCOMPARE(options.estimate_white_advantage, estimated);
        QCOMPARE(options.white_advantage, estimated ? 117.91 : 0.0);
        QCOMPARE(options.anchors, held);
    }
};

QTEST_GUILESS_MAIN(TestModelErrors)
#include "test_model_errors.moc"
