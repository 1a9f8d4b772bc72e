/*
 * Checks the rating simulation from its parts upwards: single-game odds, counts drawn for a
 * pairing, the random source, the logistic fit, and finally the spread found over many simulated
 * tournaments. The simulation tests share one path: round_robin builds a table, players_with_games
 * marks who takes part, fit_logistic gives ratings, and simulate_tournaments replays the pairs
 * from those ratings. Expected values come from formulas worked out in the tests, and statistical
 * checks allow margins wide against sampling noise. The check for stranded groups stands apart and
 * needs no table.
 */
#include "ratingcore/game_table.h"
#include "ratingcore/logistic_fit.h"
#include "ratingcore/pool_check.h"
#include "ratingcore/simulation.h"

#include <QtTest>

#include <cmath>

using ratingcore::GameTable;
using ratingcore::Outcome;
using ratingcore::PairResults;

namespace {

// `count` games of each colour between every two of `players` engines, each
// pairing's results split as given (white wins, draws, black wins).
GameTable round_robin(int players, int wins, int draws, int losses)
{
    GameTable table;
    // Names are interned in order because the loops below, and the tests' indices into ratings,
    // take player p to be the p-th name interned. 'A' + p stays a letter for up to 26 players.
    for (int p = 0; p < players; ++p)
        table.intern(std::string(1, static_cast<char>('A' + p)));
    // Ordered pairs, so every two players meet with both colours. With 4 players and 3, 4, 1 that
    // is 12 pairings of 8 games, 96 in all.
    for (int a = 0; a < players; ++a) {
        for (int b = 0; b < players; ++b) {
            if (a == b)
                continue;
            for (int i = 0; i < wins; ++i)
                table.add_game(a, b, Outcome::WhiteWin);
            for (int i = 0; i < draws; ++i)
                table.add_game(a, b, Outcome::Draw);
            for (int i = 0; i < losses; ++i)
                table.add_game(a, b, Outcome::BlackWin);
        }
    }
    return table;
}

}  // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus _data, so the two names must stay in step.
class TestRatingSimulation : public QObject {
    Q_OBJECT

private slots:
    void game_odds_data();
    void game_odds();
    void pairing_counts_follow_the_odds_data();
    void pairing_counts_follow_the_odds();
    void same_seed_same_sequence();
    void warm_start_gives_the_same_fit();
    void spread_of_two_engines_matches_theory_data();
    void spread_of_two_engines_matches_theory();
    void anchored_engine_has_no_spread();
    void stranded_group_data();
    void stranded_group();
};

void TestRatingSimulation::game_odds_data()
{
    QTest::addColumn<double>("difference");
    QTest::addColumn<double>("drawRate");
    QTest::addColumn<double>("expectedDraw");

    QTest::newRow("equals, half drawn") << 0.0 << 0.5 << 0.5;
    QTest::newRow("equals, no draws") << 0.0 << 0.0 << 0.0;
    // With a draw rate of 0.5 the draw share is 2 * E * (1 - E) for expected score E. At E = 0.76
    // it is 0.3648, leaving 0.5776 white wins and 0.0576 black wins. The tolerance of 1e-3 also
    // pins the scale: a logistic curve with 400 points per factor of ten gives about 0.3629 and
    // fails.
    QTest::newRow("202 points apart") << 202.0 << 0.5 << 2 * 0.76 * 0.24;
    QTest::newRow("202 points below") << -202.0 << 0.5 << 2 * 0.76 * 0.24;
    // A negative expectation is a marker, not a probability: the test then only asks that draws
    // have all but vanished.
    QTest::newRow("far apart") << 1500.0 << 0.5 << -1.0;
}

void TestRatingSimulation::game_odds()
{
    QFETCH(double, difference);
    QFETCH(double, drawRate);
    QFETCH(double, expectedDraw);
    const ratingcore::GameOdds odds = ratingcore::game_odds(difference, drawRate);
    QVERIFY(odds.white_win >= 0 && odds.draw >= 0 && odds.black_win >= 0);
    QVERIFY(std::abs(odds.white_win + odds.draw + odds.black_win - 1) < 1e-12);
    // The model's expected score is kept whatever the draw rate.
    QVERIFY(std::abs(odds.white_win + odds.draw / 2 - ratingcore::logistic_expectation(difference)) < 1e-12);
    if (expectedDraw >= 0)
        QVERIFY2(std::abs(odds.draw - expectedDraw) < 1e-3, qPrintable(QString::number(odds.draw)));
    else
        QVERIFY(odds.draw < 0.01);
}

void TestRatingSimulation::pairing_counts_follow_the_odds_data()
{
    QTest::addColumn<int>("games");
    QTest::addColumn<double>("difference");
    QTest::newRow("a few games, drawn one by one") << 4 << 50.0;
    QTest::newRow("64 games") << 64 << -120.0;
    QTest::newRow("a long match, approximated") << 100000 << 80.0;
}

void TestRatingSimulation::pairing_counts_follow_the_odds()
{
    QFETCH(int, games);
    QFETCH(double, difference);
    const ratingcore::GameOdds odds = ratingcore::game_odds(difference, 0.5);
    // The fixed seed makes the statistical checks below repeatable from run to run.
    ratingcore::Random random(7);
    // Short pairings need more rounds to narrow the error: 4 games * 4000 rounds is 16000 games,
    // while 200 rounds of the long match already give 20 million.
    const int rounds = games > 1000 ? 200 : 4000;
    double wins = 0, draws = 0;
    for (int r = 0; r < rounds; ++r) {
        const PairResults p = ratingcore::draw_pairing(3, 5, games, odds, random);
        QCOMPARE(p.white, 3);
        QCOMPARE(p.black, 5);
        QCOMPARE(p.games(), static_cast<std::uint64_t>(games));
        wins += p.white_wins;
        draws += p.draws;
    }
    // Means within five standard errors of the odds.
    const double n = static_cast<double>(rounds) * games;
    // A share p over n independent games has standard error sqrt(p * (1 - p) / n); for 16000 games
    // five of them come to at most about 0.02.
    QVERIFY2(std::abs(wins / n - odds.white_win) < 5 * std::sqrt(odds.white_win * (1 - odds.white_win) / n),
             qPrintable(QString::number(wins / n)));
    QVERIFY2(std::abs(draws / n - odds.draw) < 5 * std::sqrt(odds.draw * (1 - odds.draw) / n),
             qPrintable(QString::number(draws / n)));
}

void TestRatingSimulation::same_seed_same_sequence()
{
    ratingcore::Random a(42), b(42), c(43);
    bool differs = false;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.uniform();
        QCOMPARE(x, b.uniform());
        QVERIFY(x >= 0 && x < 1);
        // After the first difference the || no longer draws from c, which does no harm, as only a
        // and b must stay in step.
        differs = differs || x != c.uniform();
        sum += x;
    }
    QVERIFY(differs);
    // The mean of 10000 uniform draws has a standard error near 0.003, so 0.02 is almost seven of
    // them.
    QVERIFY(std::abs(sum / 10000 - 0.5) < 0.02);
}

void TestRatingSimulation::warm_start_gives_the_same_fit()
{
    GameTable table = round_robin(4, 3, 4, 1);
    // The round robin alone treats all players alike; these two games make the ratings differ, so
    // the comparison is not between equal values.
    table.add_game(0, 1, Outcome::WhiteWin);
    table.add_game(2, 3, Outcome::BlackWin);
    const std::vector<char> included = ratingcore::players_with_games(table);
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    const ratingcore::LogisticResult cold = ratingcore::fit_logistic(table, included, options);
    QVERIFY(cold.ok);
    // Uneven starts far from the solution: neither their average of 2125 nor the -300 may show in
    // the result. The second fit also goes through the overload taking pairs.
    options.start_ratings = {1000, 2000, 3000, 2500};
    options.start_white_advantage = -300;
    const ratingcore::LogisticResult warm =
        ratingcore::fit_logistic(table.player_count(), table.pairs(), included, options);
    QVERIFY(warm.ok);
    for (int p = 0; p < 4; ++p)
        QVERIFY(std::abs(warm.ratings[p] - cold.ratings[p]) < 1e-6);
    QVERIFY(std::abs(warm.white_advantage - cold.white_advantage) < 1e-6);
}

// Two equal engines, n games of each colour: the rating difference's
// estimate has variance 2 / (2 n beta^2) with half the games drawn at equal
// strength (a game's score varies by 1/8 instead of 1/4), each engine half
// of it around the fixed average.
void TestRatingSimulation::spread_of_two_engines_matches_theory_data()
{
    QTest::addColumn<int>("perColour");
    QTest::newRow("200 games of each colour") << 200;
    QTest::newRow("5000 games of each colour (approximated counts)") << 5000;
}

void TestRatingSimulation::spread_of_two_engines_matches_theory()
{
    QFETCH(int, perColour);
    // perColour must be divisible by 4, or integer division drops games that the theory still
    // counts: 202 would give 50 + 101 + 50 = 201.
    const GameTable table = round_robin(2, perColour / 4, perColour / 2, perColour / 4);
    const std::vector<char> included = ratingcore::players_with_games(table);
    ratingcore::SimulationSettings settings;
    settings.tournaments = 2000;
    const ratingcore::LogisticResult fit = ratingcore::fit_logistic(table, included, settings.fit);
    QVERIFY(fit.ok);
    const ratingcore::SimulationResult sim =
        ratingcore::simulate_tournaments(2, table.pairs(), included, fit.ratings, 0.0, settings);
    QCOMPARE(sim.tournaments + sim.failed, 2000);
    QCOMPARE(sim.failed, 0);
    const double beta = ratingcore::kLogisticBeta;
    // For 200 games of each colour this is sqrt(2 / 400) / beta, about 0.0707 / beta.
    const double theory = std::sqrt(2.0 / (2 * perColour * beta * beta));
    const double pair = sim.difference_sd(0, 1);
    QCOMPARE(sim.difference_sd(1, 0), pair);
    // A standard deviation estimated from 2000 tournaments is itself off by about 1 / sqrt(4000),
    // or 1.6%, so 8% allows five such errors.
    QVERIFY2(std::abs(pair / theory - 1) < 0.08, qPrintable(QStringLiteral("%1 vs %2").arg(pair).arg(theory)));
    // With the average fixed, the two ratings move by equal and opposite amounts, each half the
    // change in their difference.
    QVERIFY(std::abs(sim.rating_sd[0] - pair / 2) < 1e-6);
    QVERIFY(std::abs(sim.rating_sd[1] - pair / 2) < 1e-6);
    QCOMPARE(sim.white_advantage_sd, 0.0);
}

void TestRatingSimulation::anchored_engine_has_no_spread()
{
    const GameTable table = round_robin(3, 2, 4, 2);
    const std::vector<char> included = ratingcore::players_with_games(table);
    ratingcore::SimulationSettings settings;
    settings.tournaments = 300;
    settings.fit.anchors = {{1, 2500.0}};
    settings.fit.estimate_white_advantage = true;
    const ratingcore::LogisticResult fit = ratingcore::fit_logistic(table, included, settings.fit);
    QVERIFY(fit.ok);
    const ratingcore::SimulationResult sim =
        ratingcore::simulate_tournaments(3, table.pairs(), included, fit.ratings, fit.white_advantage, settings);
    // QCOMPARE's tolerance for doubles is relative, so against 0.0 only an exact zero passes: the
    // anchor may not move in any tournament.
    QCOMPARE(sim.rating_sd[1], 0.0);
    QVERIFY(sim.rating_sd[0] > 10 && sim.rating_sd[2] > 10);
    QVERIFY(sim.white_advantage_sd > 1);
    // Against the anchor, the spread of the difference is the engine's own.
    QVERIFY(std::abs(sim.difference_sd(0, 1) - sim.rating_sd[0]) < 1e-6);
}

// The pool check picks the smallest group that never scored, or never
// conceded, against another group; none when every group did both, or when
// only the anchored group would qualify.
void TestRatingSimulation::stranded_group_data()
{
    // Position i in the three lists describes group i. A 0 in "out" marks a group that never
    // scored, a 0 in "in" one that never conceded; -1 stands for no group in "skipped" and "pick".
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QList<int>>("out");
    QTest::addColumn<QList<int>>("size");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<int>("pick");

    QTest::newRow("every group scored and conceded") << QList<int>{1, 1, 1} << QList<int>{1, 1, 1}
                                                     << QList<int>{2, 3, 1} << -1 << -1;
    QTest::newRow("only the anchored group qualifies") << QList<int>{1, 0, 1} << QList<int>{1, 1, 1}
                                                       << QList<int>{2, 3, 1} << 1 << -1;
    QTest::newRow("a winless group") << QList<int>{1, 1, 1} << QList<int>{1, 0, 1} << QList<int>{2, 3, 1} << -1
                                     << 1;
    // Groups 0 and 2 both qualify, one for each reason, and size 2 beats size 4.
    QTest::newRow("the smaller of two") << QList<int>{0, 1, 1} << QList<int>{1, 1, 0} << QList<int>{4, 3, 2}
                                        << -1 << 2;
    // Same groups with 2 skipped: the choice falls back to group 0 although it is larger.
    QTest::newRow("the anchored one passed over") << QList<int>{0, 1, 1} << QList<int>{1, 1, 0}
                                                  << QList<int>{4, 3, 2} << 2 << 0;
    QTest::newRow("no groups") << QList<int>{} << QList<int>{} << QList<int>{} << -1 << -1;
}

void TestRatingSimulation::stranded_group()
{
    QFETCH(QList<int>, in);
    QFETCH(QList<int>, out);
    QFETCH(QList<int>, size);
    QFETCH(int, skipped);
    QFETCH(int, pick);
    const std::vector<char> has_in(in.begin(), in.end()), has_out(out.begin(), out.end());
    const std::vector<int> sizes(size.begin(), size.end());
    QCOMPARE(ratingcore::stranded_group(has_in, has_out, sizes, skipped), pick);
}

// The guiless main needs no display. The .moc include after it is required because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(TestRatingSimulation)
#include "test_rating_simulation.moc"
