#include "ratingcore/bayes_fit.h"
#include "ratingcore/game_table.h"
#include "ratingcore/head_to_head.h"
#include "ratingcore/logistic_fit.h"
#include "ratingcore/pgn_reader.h"
#include "ratingcore/pool_check.h"
#include "ratingcore/superiority.h"
#include "ratingcore/whole_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>
#include <string>

using ratingcore::GameTable;
using ratingcore::Outcome;
using ratingcore::PoolProblem;

namespace {

std::string game(const char *white, const char *black, const char *result)
{
    return std::string("[Event \"t\"]\n[White \"") + white + "\"]\n[Black \"" + black + "\"]\n[Result \"" + result
        + "\"]\n\n1. e4 e5 " + result + "\n\n";
}

// Games given as "A>B" (white A won), "A=B" (draw), "A<B" (black B won),
// with one-letter engine names; repeated by `times`.
GameTable table_of(const QStringList &games, int times = 1)
{
    GameTable table;
    for (int t = 0; t < times; ++t) {
        for (const QString &g : games) {
            const int white = table.intern(g.left(1).toStdString());
            const int black = table.intern(g.right(1).toStdString());
            const QChar sign = g.at(1);
            table.add_game(white, black,
                           sign == '>' ? Outcome::WhiteWin : sign == '=' ? Outcome::Draw : Outcome::BlackWin);
        }
    }
    return table;
}

QStringList names_of(const GameTable &table, const std::vector<int> &players)
{
    QStringList names;
    for (int p : players)
        names << QString::fromStdString(table.names()[p]);
    names.sort();
    return names;
}

double expected_points(const GameTable &table, const std::vector<double> &r, double w, int player)
{
    double sum = 0;
    for (const auto &p : table.pairs()) {
        const double e = ratingcore::logistic_expectation(r[p.white] - r[p.black] + w);
        if (p.white == player)
            sum += p.games() * e;
        if (p.black == player)
            sum += p.games() * (1 - e);
    }
    return sum;
}

// BayesElo's log-posterior, written out independently of the fit: the real
// games, and per pair of players that met (c games, n_a and n_b in all)
// (prior / 2) (c / n_a + c / n_b) virtual draws, half with either as White.
double log_posterior(const GameTable &table, const std::vector<double> &r, const ratingcore::BayesModel &m)
{
    const auto f = [](double x) { return 1 / (1 + std::pow(10.0, -x / 400)); };
    const auto draw = [&](double d) { return 1 - f(d + m.advantage - m.draw_elo) - f(-d - m.advantage - m.draw_elo); };
    const std::vector<std::uint64_t> games = table.games_per_player();
    std::map<std::pair<int, int>, double> met;
    double sum = 0;
    for (const auto &p : table.pairs()) {
        const double d = r[p.white] - r[p.black];
        sum += p.white_wins * std::log(f(d + m.advantage - m.draw_elo))
            + p.black_wins * std::log(f(-d - m.advantage - m.draw_elo)) + p.draws * std::log(draw(d));
        met[{std::min(p.white, p.black), std::max(p.white, p.black)}] += static_cast<double>(p.games());
    }
    for (const auto &[pair, c] : met) {
        const auto [a, b] = pair;
        const double virtual_draws = m.prior / 2 * (c / games[a] + c / games[b]);
        sum += virtual_draws / 2 * (std::log(draw(r[a] - r[b])) + std::log(draw(r[b] - r[a])));
    }
    return sum;
}

}  // namespace

class TestRatingCore : public QObject {
    Q_OBJECT

private slots:
    void reads_games_data();
    void reads_games();
    void names_follow_the_engine_list_rule();
    void condenses_pairings();
    void pieces_cut_at_line_ends_read_alike();
    void file_larger_than_one_block();
    void missing_file_is_reported();

    void logistic_tiny_pools_data();
    void logistic_tiny_pools();
    void logistic_scores_match_expectations();
    void anchors_stay_fixed();
    void white_always_winning_has_no_finite_answer();
    void white_advantage_needs_both_colours();

    void all_wins_and_losses_removed_data();
    void all_wins_and_losses_removed();
    void pool_problems_data();
    void pool_problems();

    void bayes_is_at_posterior_maximum();
    void bayes_newton_finishes_where_sweeps_stop();
    void bayes_prior_keeps_unbeaten_finite();
    void bayes_rates_groups_that_never_met();
    void bayes_margins_follow_the_posterior_data();
    void bayes_margins_follow_the_posterior();
    void bayes_scale_is_the_slope_at_equal_ratings_data();
    void bayes_scale_is_the_slope_at_equal_ratings();

    void superiority_in_percent_and_as_probability_data();
    void superiority_in_percent_and_as_probability();
    void superiority_from_decisive_games_data();
    void superiority_from_decisive_games();
    void head_to_head_folds_both_colours();

    void whole_file_is_read_byte_for_byte();
    void whole_file_missing_names_what_and_path();
};

void TestRatingCore::reads_games_data()
{
    QTest::addColumn<QString>("pgn");
    QTest::addColumn<int>("whiteWins");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("blackWins");
    QTest::addColumn<int>("skipped");

    const QString three = QString::fromStdString(game("A", "B", "1-0") + game("B", "A", "1/2-1/2")
                                                 + game("A", "B", "0-1"));
    QTest::newRow("three results counted") << three << 1 << 1 << 1 << 0;
    QTest::newRow("unfinished game skipped") << QString::fromStdString(game("A", "B", "*") + game("A", "B", "1-0"))
                                             << 1 << 0 << 0 << 1;
    QTest::newRow("game without result tag skipped")
        << QStringLiteral("[White \"A\"]\n[Black \"B\"]\n\n1. e4 1-0\n\n") + QString::fromStdString(game("A", "B", "0-1"))
        << 0 << 0 << 1 << 1;
    QTest::newRow("engine against itself skipped") << QString::fromStdString(game("A", "A", "1-0")) << 0 << 0 << 0 << 1;
    QTest::newRow("empty name skipped") << QString::fromStdString(game("", "B", "1-0")) << 0 << 0 << 0 << 1;
    QTest::newRow("carriage returns and byte-order mark")
        << QString::fromStdString("\xEF\xBB\xBF" + game("A", "B", "1-0") + game("B", "A", "1-0")).replace("\n", "\r\n")
        << 2 << 0 << 0 << 0;
    QTest::newRow("indented tag lines")
        << QStringLiteral("  [White \"A\"]\n\t[Black \"B\"]\n [Result \"1/2-1/2\"]\n\n1. d4 1/2-1/2\n")
        << 0 << 1 << 0 << 0;
    QTest::newRow("bracket comment at a line start is movetext")
        << QStringLiteral("[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 {\n[%clk 0:01:00]} e5\n[%eval 0.3]\n1-0\n\n")
               + QString::fromStdString(game("B", "A", "0-1"))
        << 1 << 0 << 1 << 0;
    QTest::newRow("next game right after the movetext")
        << QStringLiteral("[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n1. e4 1-0\n[White \"B\"]\n[Black \"A\"]\n"
                          "[Result \"1-0\"]\n1. e4 1-0")
        << 2 << 0 << 0 << 0;
    QTest::newRow("last line without line feed")
        << QStringLiteral("[White \"A\"]\n[Black \"B\"]\n[Result \"0-1\"]\n\n1. e4 0-1") << 0 << 0 << 1 << 0;
    QTest::newRow("last game without its movetext is still being written")
        << QStringLiteral("[White \"A\"]\n[Black \"B\"]\n[Result \"0-1\"]") << 0 << 0 << 0 << 0;
    QTest::newRow("other results such as 1/2 skipped") << QString::fromStdString(game("A", "B", "1/2"))
                                                       << 0 << 0 << 0 << 1;
}

void TestRatingCore::reads_games()
{
    QFETCH(QString, pgn);
    GameTable table;
    ratingcore::read_pgn_text(pgn.toStdString(), table);
    QFETCH(int, whiteWins);
    QFETCH(int, draws);
    QFETCH(int, blackWins);
    QFETCH(int, skipped);
    QCOMPARE(int(table.white_wins()), whiteWins);
    QCOMPARE(int(table.draws()), draws);
    QCOMPARE(int(table.black_wins()), blackWins);
    QCOMPARE(int(table.skipped()), skipped);
}

void TestRatingCore::names_follow_the_engine_list_rule()
{
    GameTable table;
    ratingcore::read_pgn_text("[White \"  Deep \\\"Q\\\" 2 \"]\n[WhiteElo \"3000\"]\n[Black \"Beta \"x\"]\"]\n"
                              "[Result \"1-0\"]\n\n1-0\n",
                              table);
    QCOMPARE(table.games(), std::uint64_t(1));
    QCOMPARE(QString::fromStdString(table.names().at(0)), QStringLiteral("Deep \\\"Q\\\" 2"));
    QCOMPARE(QString::fromStdString(table.names().at(1)), QStringLiteral("Beta \"x"));
}

void TestRatingCore::condenses_pairings()
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += game("A", "B", i % 2 ? "1-0" : "1/2-1/2") + game("B", "A", "0-1") + game("C", "A", "1-0");
    GameTable table;
    ratingcore::read_pgn_text(text, table);
    QCOMPARE(table.games(), std::uint64_t(150));
    QCOMPARE(table.pairs().size(), std::size_t(3));
    const auto &ab = table.pairs().at(0);
    QCOMPARE(ab.white_wins, std::uint64_t(25));
    QCOMPARE(ab.draws, std::uint64_t(25));
    QCOMPARE(table.points_per_player().at(table.find("A")), 25 + 12.5 + 50.0);
    QCOMPARE(table.games_per_player().at(table.find("A")), std::uint64_t(150));
}

void TestRatingCore::pieces_cut_at_line_ends_read_alike()
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += game(i % 3 ? "A" : "C", "B", i % 5 ? "1-0" : "*");
    GameTable whole;
    ratingcore::read_pgn_text(text, whole);

    GameTable pieces;
    ratingcore::PgnScanner scanner(pieces);
    std::size_t from = 0;
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && ++lines % 3 == 0) {
            scanner.feed(text.data() + from, i + 1 - from);
            from = i + 1;
        }
    }
    scanner.feed(text.data() + from, text.size() - from);
    scanner.finish();

    QCOMPARE(pieces.games(), whole.games());
    QCOMPARE(pieces.skipped(), whole.skipped());
    QCOMPARE(pieces.white_wins(), whole.white_wins());
    QCOMPARE(whole.games() + whole.skipped(), std::uint64_t(40));
}

void TestRatingCore::file_larger_than_one_block()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.pgn");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Long comments make the games cross the reader's block boundaries. Each
    // stands before its game: the last game ends with its result, as a game
    // whose end is written.
    const std::string comment = "{" + std::string(3000, 'x') + "}\n";
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        const std::string g = game(i % 2 ? "Engine A" : "Engine B", i % 2 ? "Engine B" : "Engine A", "1/2-1/2");
        file.write(comment.data(), comment.size());
        file.write(g.data(), g.size());
    }
    file.close();
    QVERIFY(file.size() > (8 << 20));

    GameTable table;
    std::string error;
    std::uint64_t ticks = 0;
    QVERIFY(ratingcore::read_pgn_file(path.toStdString(), table, &error, 1000, [&](std::uint64_t) { ++ticks; }));
    QCOMPARE(table.draws(), std::uint64_t(count));
    QCOMPARE(table.skipped(), std::uint64_t(0));
    QCOMPARE(ticks, std::uint64_t(3));
}

void TestRatingCore::missing_file_is_reported()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("none.pgn").toStdString();
    GameTable table;
    std::string error;
    QVERIFY(!ratingcore::read_pgn_file(path, table, &error));
    QVERIFY(error.find(path) != std::string::npos);
    QVERIFY(!ratingcore::read_pgn_file(dir.path().toStdString(), table, &error));
}

void TestRatingCore::logistic_tiny_pools_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<bool>("whiteAdvantage");
    QTest::addColumn<double>("gapAB");
    QTest::addColumn<double>("advantage");

    const double beta = ratingcore::kLogisticBeta;
    // A scores 3/4: the gap is ln(3) / beta, about 191.4.
    QTest::newRow("three quarters of the points") << QStringList{"A>B", "A=B"} << false << std::log(3.0) / beta << 0.0;
    QTest::newRow("76 % is 202 points") << (QStringList(19, "A>B") + QStringList(6, "A<B")) << false << 202.0 << 0.0;
    QTest::newRow("white scoring 3/4 with equal engines")
        << QStringList{"A>B", "A=B", "B>A", "B=A"} << true << 0.0 << std::log(3.0) / beta;
    QTest::newRow("cycle of three equals") << QStringList{"A>B", "B>C", "C>A", "A<B", "B<C", "C<A"} << false << 0.0
                                           << 0.0;
}

void TestRatingCore::logistic_tiny_pools()
{
    QFETCH(QStringList, games);
    QFETCH(bool, whiteAdvantage);
    QFETCH(double, gapAB);
    QFETCH(double, advantage);
    const GameTable table = table_of(games);
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = whiteAdvantage;
    const auto fit = ratingcore::fit_logistic(table, ratingcore::players_with_games(table), options);
    QVERIFY2(fit.ok, fit.error.c_str());
    const double a = fit.ratings[table.find("A")];
    const double b = fit.ratings[table.find("B")];
    QVERIFY(std::abs((a - b) - gapAB) < 1e-6);
    QVERIFY(std::abs(fit.white_advantage - advantage) < 1e-6);
    double sum = 0;
    for (double r : fit.ratings)
        sum += r;
    QVERIFY(std::abs(sum / table.player_count() - 2300) < 1e-6);
}

void TestRatingCore::logistic_scores_match_expectations()
{
    const GameTable table =
        table_of({"A>B", "A=B", "B>C", "C=A", "C>D", "D=A", "D>B", "B=D", "A<C", "D<C", "B=C", "A>D"}, 3);
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    options.pool_average = 1500;
    int steps = 0;
    options.on_step = [&](const ratingcore::LogisticStep &) { ++steps; };
    const auto fit = ratingcore::fit_logistic(table, ratingcore::players_with_games(table), options);
    QVERIFY2(fit.ok, fit.error.c_str());
    QCOMPARE(steps, fit.steps);
    const std::vector<double> points = table.points_per_player();
    for (int p = 0; p < table.player_count(); ++p)
        QVERIFY(std::abs(expected_points(table, fit.ratings, fit.white_advantage, p) - points[p]) < 1e-8);
    double white_expected = 0, white_points = 0;
    for (const auto &pair : table.pairs()) {
        white_expected += pair.games()
            * ratingcore::logistic_expectation(fit.ratings[pair.white] - fit.ratings[pair.black] + fit.white_advantage);
        white_points += pair.white_wins + 0.5 * pair.draws;
    }
    QVERIFY(std::abs(white_expected - white_points) < 1e-8);
}

void TestRatingCore::anchors_stay_fixed()
{
    const GameTable table = table_of({"A>B", "A=B", "B>C", "C=A", "C>B", "B=A", "C<A"}, 2);
    ratingcore::LogisticOptions options;
    options.anchors = {{table.find("A"), 3000.0}, {table.find("C"), 2900.0}};
    const auto fit = ratingcore::fit_logistic(table, ratingcore::players_with_games(table), options);
    QVERIFY2(fit.ok, fit.error.c_str());
    QCOMPARE(fit.ratings[table.find("A")], 3000.0);
    QCOMPARE(fit.ratings[table.find("C")], 2900.0);
    const int b = table.find("B");
    QVERIFY(std::abs(expected_points(table, fit.ratings, 0, b) - table.points_per_player()[b]) < 1e-8);
}

void TestRatingCore::white_always_winning_has_no_finite_answer()
{
    const GameTable table = table_of({"A>B", "B>A", "B>C", "C>B", "C>A", "A>C"});
    std::vector<char> included = ratingcore::players_with_games(table);
    QCOMPARE(ratingcore::find_pool_problem(table, included, {}).kind, PoolProblem::Kind::None);
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    const auto fit = ratingcore::fit_logistic(table, included, options);
    QVERIFY(!fit.ok);
    QVERIFY(fit.error.find("no finite") != std::string::npos);
}

void TestRatingCore::white_advantage_needs_both_colours()
{
    const GameTable table = table_of({"A>B", "A=B", "B>C", "B<C"});
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    const auto fit = ratingcore::fit_logistic(table, ratingcore::players_with_games(table), options);
    QVERIFY(!fit.ok);
    QVERIFY(fit.error.find("white advantage") != std::string::npos);
    options.estimate_white_advantage = false;
    QVERIFY(ratingcore::fit_logistic(table, ratingcore::players_with_games(table), options).ok);
}

void TestRatingCore::all_wins_and_losses_removed_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QStringList>("allWins");
    QTest::addColumn<QStringList>("allLosses");

    const QStringList core{"A=B", "B>C", "C>A", "A>B"};
    QTest::newRow("one engine won everything") << (core + QStringList{"D>A", "B<D"}) << QString() << QStringList{"D"}
                                               << QStringList{};
    QTest::newRow("one engine lost everything") << (core + QStringList{"E<A", "C>E"}) << QString() << QStringList{}
                                                << QStringList{"E"};
    QTest::newRow("removal uncovers another") << (core + QStringList{"F>G", "G>A", "B<G"}) << QString()
                                              << QStringList{"F", "G"} << QStringList{};
    QTest::newRow("an anchor stays even when unbeaten") << (core + QStringList{"D>A", "B<D"}) << QStringLiteral("D")
                                                        << QStringList{} << QStringList{};
    QTest::newRow("nothing to remove") << core << QString() << QStringList{} << QStringList{};
}

void TestRatingCore::all_wins_and_losses_removed()
{
    QFETCH(QStringList, games);
    QFETCH(QString, anchor);
    QFETCH(QStringList, allWins);
    QFETCH(QStringList, allLosses);
    const GameTable table = table_of(games);
    std::vector<char> included = ratingcore::players_with_games(table);
    std::vector<char> fixed(table.player_count(), 0);
    if (!anchor.isEmpty())
        fixed[table.find(anchor.toStdString())] = 1;
    const ratingcore::Removed removed = ratingcore::remove_all_wins_and_losses(table, included, fixed);
    QCOMPARE(names_of(table, removed.all_wins), allWins);
    QCOMPARE(names_of(table, removed.all_losses), allLosses);
    for (int p : removed.all_wins)
        QVERIFY(!included[p]);
    if (anchor.isEmpty())
        QCOMPARE(ratingcore::find_pool_problem(table, included, fixed).kind, PoolProblem::Kind::None);
}

void TestRatingCore::pool_problems_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QStringList>("anchors");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("group");

    const QStringList ab{"A>B", "B>A"};
    QTest::newRow("held together") << (ab + QStringList{"B=C", "C>A"}) << QStringList{}
                                   << int(PoolProblem::Kind::None) << QStringList{};
    QTest::newRow("two groups that never met") << (ab + QStringList{"C>D", "D>C", "D=E", "E>C"}) << QStringList{}
                                               << int(PoolProblem::Kind::Split) << QStringList{"A", "B"};
    QTest::newRow("a group without anchor") << (ab + QStringList{"C>D", "D>C"}) << QStringList{"C", "D"}
                                            << int(PoolProblem::Kind::Split) << QStringList{"A", "B"};
    QTest::newRow("an anchor in each group") << (ab + QStringList{"C>D", "D>C"}) << QStringList{"A", "C"}
                                             << int(PoolProblem::Kind::None) << QStringList{};
    QTest::newRow("a group lost every game to the rest")
        << QStringList{"A=B", "B=C", "C=A", "D=E", "A>D", "E<B", "D<C"} << QStringList{}
        << int(PoolProblem::Kind::Winless) << QStringList{"D", "E"};
    QTest::newRow("a group won every game against the anchors")
        << QStringList{"A=B", "C=D", "A>C", "D<B"} << QStringList{"C", "D"} << int(PoolProblem::Kind::Unbeaten)
        << QStringList{"A", "B"};
}

void TestRatingCore::pool_problems()
{
    QFETCH(QStringList, games);
    QFETCH(QStringList, anchors);
    QFETCH(int, kind);
    QFETCH(QStringList, group);
    const GameTable table = table_of(games);
    std::vector<char> fixed(table.player_count(), 0);
    for (const QString &a : anchors)
        fixed[table.find(a.toStdString())] = 1;
    const PoolProblem problem = ratingcore::find_pool_problem(table, ratingcore::players_with_games(table), fixed);
    QCOMPARE(int(problem.kind), kind);
    QCOMPARE(names_of(table, problem.group), group);
    const std::string text = ratingcore::describe(problem, table, !anchors.isEmpty());
    QCOMPARE(text.empty(), problem.kind == PoolProblem::Kind::None);
    for (int p : problem.group)
        QVERIFY(text.find(table.names()[p]) != std::string::npos);
}

void TestRatingCore::bayes_is_at_posterior_maximum()
{
    // Unequal numbers of games, so that the prior's spreading matters.
    const GameTable table =
        table_of({"A>B", "A=B", "B>C", "C=A", "C>D", "D=A", "D>B", "B=D", "A<C", "C=D", "A>B", "B=A", "A<D"}, 2);
    ratingcore::BayesModel model;
    const auto fit = ratingcore::fit_bayes(table, model);
    QVERIFY2(fit.ok, fit.error.c_str());
    QCOMPARE(fit.newton_steps, 0);
    // Every partial derivative of the log-posterior vanishes at the result.
    for (int p = 0; p < table.player_count(); ++p) {
        std::vector<double> up = fit.ratings, down = fit.ratings;
        up[p] += 0.01;
        down[p] -= 0.01;
        const double slope = (log_posterior(table, up, model) - log_posterior(table, down, model)) / 0.02;
        QVERIFY2(std::abs(slope) < 1e-7, qPrintable(QString::number(slope)));
    }
    double sum = 0;
    for (double r : fit.ratings)
        sum += r;
    QVERIFY(std::abs(sum) < 1e-6);
}

void TestRatingCore::bayes_newton_finishes_where_sweeps_stop()
{
    const GameTable table = table_of({"A>B", "A=B", "B>C", "C=A", "C>D", "D=A", "D>B", "A<C", "A>B", "A<D"}, 3);
    ratingcore::BayesModel model;
    const auto swept = ratingcore::fit_bayes(table, model);
    const auto finished = ratingcore::fit_bayes(table, model, 1e-9, 3);
    QVERIFY(swept.ok && finished.ok);
    QCOMPARE(swept.newton_steps, 0);
    QCOMPARE(finished.iterations, 3);
    QVERIFY(finished.newton_steps > 0);
    for (int p = 0; p < table.player_count(); ++p)
        QVERIFY(std::abs(swept.ratings[p] - finished.ratings[p]) < 1e-7);
}

void TestRatingCore::bayes_prior_keeps_unbeaten_finite()
{
    const GameTable table = table_of({"A>B", "B<A", "B=C", "C>B"});
    const auto fit = ratingcore::fit_bayes(table, ratingcore::BayesModel{});
    QVERIFY2(fit.ok, fit.error.c_str());
    const double a = fit.ratings[table.find("A")];
    QVERIFY(std::isfinite(a));
    QVERIFY(a > fit.ratings[table.find("C")]);
    QVERIFY(fit.ratings[table.find("C")] > fit.ratings[table.find("B")]);

    ratingcore::BayesModel without_prior;
    without_prior.prior = 0;
    const auto bare = ratingcore::fit_bayes(table, without_prior);
    QVERIFY(!bare.ok);
    QVERIFY(bare.error.find("A won every game") != std::string::npos);
}

// Groups that never met are rated, each group's differences being those it
// gets alone; without the prior nothing would set their levels apart.
void TestRatingCore::bayes_rates_groups_that_never_met()
{
    const QStringList first{"A>B", "B=A", "A=B"};
    const QStringList second{"C>D", "D=C", "D>E", "E=C", "C>E"};
    const GameTable table = table_of(first + second);
    const auto fit = ratingcore::fit_bayes(table, ratingcore::BayesModel{});
    QVERIFY2(fit.ok, fit.error.c_str());
    const auto rating = [&](const GameTable &t, const ratingcore::BayesFit &f, const char *name) {
        return f.ratings[t.find(name)];
    };
    double sum = 0;
    for (const char *name : {"A", "B", "C", "D", "E"}) {
        QVERIFY(std::isfinite(rating(table, fit, name)));
        sum += rating(table, fit, name);
    }
    QVERIFY(std::abs(sum) < 1e-6);
    const GameTable alone_first = table_of(first);
    const GameTable alone_second = table_of(second);
    const auto fit_first = ratingcore::fit_bayes(alone_first, ratingcore::BayesModel{});
    const auto fit_second = ratingcore::fit_bayes(alone_second, ratingcore::BayesModel{});
    QVERIFY(fit_first.ok && fit_second.ok);
    QVERIFY(std::abs((rating(table, fit, "A") - rating(table, fit, "B"))
                     - (rating(alone_first, fit_first, "A") - rating(alone_first, fit_first, "B")))
            < 1e-6);
    QVERIFY(std::abs((rating(table, fit, "C") - rating(table, fit, "E"))
                     - (rating(alone_second, fit_second, "C") - rating(alone_second, fit_second, "E")))
            < 1e-6);

    // Newton's finish holds each group's level where the sweeps left it.
    const auto finished = ratingcore::fit_bayes(table, ratingcore::BayesModel{}, 1e-9, 3);
    QVERIFY(finished.ok && finished.newton_steps > 0);
    QVERIFY(std::abs((rating(table, finished, "C") - rating(table, finished, "D"))
                     - (rating(table, fit, "C") - rating(table, fit, "D")))
            < 1e-6);

    ratingcore::BayesModel without_prior;
    without_prior.prior = 0;
    const auto bare = ratingcore::fit_bayes(table, without_prior);
    QVERIFY(!bare.ok);
    QVERIFY(bare.error.find("A, B") != std::string::npos);
}

void TestRatingCore::bayes_margins_follow_the_posterior_data()
{
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<int>("times");

    QTest::newRow("two players, even") << QStringList{"A>B", "A=B", "B>A", "B=A", "A<B", "A=B", "B<A", "B=A"} << 1;
    QTest::newRow("two players, many games") << QStringList{"A>B", "A=B", "B>A", "B=A", "A=B", "B<A"} << 20;
    QTest::newRow("three players, lopsided") << QStringList{"A>B", "A>C", "B=C", "C>B", "A=B", "C<A"} << 1;
    QTest::newRow("four players, one unbeaten")
        << QStringList{"A>B", "B>C", "C=D", "D>B", "A>D", "C<A", "B=D", "D<C"} << 2;
}

// Each margin against the posterior integrated finely along the line on
// which this player moves by D and every other one by -D / (N - 1): the
// 97.5 % and 2.5 % points of that distribution.
void TestRatingCore::bayes_margins_follow_the_posterior()
{
    QFETCH(QStringList, games);
    QFETCH(int, times);
    const GameTable table = table_of(games, times);
    const ratingcore::BayesModel model;
    const auto fit = ratingcore::fit_bayes(table, model);
    QVERIFY2(fit.ok, fit.error.c_str());
    const auto margins = ratingcore::exact_margins(table, model, fit.ratings, fit.rated);
    const int n = table.player_count();
    const double step = 0.02;
    for (int p = 0; p < n; ++p) {
        std::vector<double> density;
        const double top = log_posterior(table, fit.ratings, model);
        for (double d = -800; d <= 800; d += step) {
            std::vector<double> r = fit.ratings;
            for (int q = 0; q < n; ++q)
                r[q] += q == p ? d : -d / (n - 1);
            density.push_back(std::exp(log_posterior(table, r, model) - top));
        }
        double total = 0;
        for (double v : density)
            total += v;
        auto point = [&](double q) {
            double below = 0;
            for (std::size_t k = 0; k < density.size(); ++k) {
                below += density[k];
                if (below >= q * total)
                    return -800 + k * step;
            }
            return 800.0;
        };
        const double plus = point(0.975), minus = -point(0.025);
        const QString what = QStringLiteral("player %1: +%2 -%3, integrated +%4 -%5")
                                 .arg(p)
                                 .arg(margins[p].plus)
                                 .arg(margins[p].minus)
                                 .arg(plus)
                                 .arg(minus);
        // The margins come from a grid of 3-point steps, as BayesElo's do:
        // a few tenths off the continuous figures, never half a step.
        QVERIFY2(std::abs(margins[p].plus - plus) < 0.3, qPrintable(what));
        QVERIFY2(std::abs(margins[p].minus - minus) < 0.3, qPrintable(what));
    }
}

void TestRatingCore::bayes_scale_is_the_slope_at_equal_ratings_data()
{
    QTest::addColumn<double>("drawElo");
    QTest::newRow("almost no draws") << 0.01;
    QTest::newRow("default") << 97.3;
    QTest::newRow("many draws") << 200.0;
}

// The printed scale is the slope of the expected score (draws counting half)
// at equal ratings, relative to that of the draw-free logistic.
void TestRatingCore::bayes_scale_is_the_slope_at_equal_ratings()
{
    QFETCH(double, drawElo);
    ratingcore::BayesModel model;
    model.draw_elo = drawElo;
    const auto f = [](double x) { return 1 / (1 + std::pow(10.0, -x / 400)); };
    const auto expected = [&](double d) { return (f(d - drawElo) + f(d + drawElo)) / 2; };
    const double h = 1e-3;
    const double slope = (expected(h) - expected(-h)) / (2 * h);
    const double logistic_slope = (f(h) - f(-h)) / (2 * h);
    QVERIFY2(std::abs(ratingcore::printed_scale(model) - slope / logistic_slope) < 1e-6,
             qPrintable(QString::number(ratingcore::printed_scale(model))));
}

void TestRatingCore::superiority_in_percent_and_as_probability_data()
{
    QTest::addColumn<double>("difference");
    QTest::addColumn<double>("sd");
    QTest::addColumn<double>("probability");
    QTest::newRow("equal") << 0.0 << 10.0 << 0.5;
    QTest::newRow("one sd above") << 10.0 << 10.0 << 0.8413447460685429;
    QTest::newRow("two sd below") << -20.0 << 10.0 << 0.022750131948179195;
    QTest::newRow("exact, above") << 3.0 << 0.0 << 1.0;
    QTest::newRow("exact, below") << -3.0 << 0.0 << 0.0;
    QTest::newRow("exact, equal") << 0.0 << 0.0 << 0.5;
}

// The percent is the probability times 100 to the last bit, as Ordo's
// matrix of 50 erfc printed it, and the two sides add up to one.
void TestRatingCore::superiority_in_percent_and_as_probability()
{
    QFETCH(double, difference);
    QFETCH(double, sd);
    QFETCH(double, probability);
    const double p = ratingcore::superiority_probability(difference, sd);
    QVERIFY2(std::abs(p - probability) < 1e-12, qPrintable(QString::number(p, 'g', 17)));
    QVERIFY(std::abs(p + ratingcore::superiority_probability(-difference, sd) - 1.0) < 1e-12);
    const double percent = sd > 0 ? 50.0 * std::erfc(-difference / (sd * std::sqrt(2.0))) : 100.0 * probability;
    QCOMPARE(ratingcore::superiority_percent(difference, sd), percent);
}

void TestRatingCore::superiority_from_decisive_games_data()
{
    QTest::addColumn<int>("wins");
    QTest::addColumn<int>("losses");
    QTest::addColumn<double>("probability");
    QTest::newRow("no decisive game") << 0 << 0 << 0.5;
    QTest::newRow("even") << 7 << 7 << 0.5;
    // (3 - 1) / sqrt(8) = 1/sqrt(2): Phi(1).
    QTest::newRow("three to one") << 3 << 1 << 0.8413447460685429;
    QTest::newRow("one to three") << 1 << 3 << 0.15865525393145707;
}

void TestRatingCore::superiority_from_decisive_games()
{
    QFETCH(int, wins);
    QFETCH(int, losses);
    QFETCH(double, probability);
    const double p = ratingcore::superiority_from_record(std::uint64_t(wins), std::uint64_t(losses));
    QVERIFY2(std::abs(p - probability) < 1e-12, qPrintable(QString::number(p, 'g', 17)));
}

// A player's record against one opponent sums its games with White and with
// Black, each seen from its own side.
void TestRatingCore::head_to_head_folds_both_colours()
{
    const GameTable t = table_of({"A>B", "A>B", "A=B", "B>A", "A<B", "A<B", "B=A"});
    ratingcore::HeadToHead a_vs_b;
    ratingcore::HeadToHead b_vs_a;
    for (const ratingcore::PairResults &pair : t.pairs()) {
        const bool a_white = t.names()[std::size_t(pair.white)] == "A";
        (a_white ? a_vs_b : b_vs_a) += ratingcore::white_side(pair);
        (a_white ? b_vs_a : a_vs_b) += ratingcore::black_side(pair);
    }
    // A: two wins, a draw and two losses with White; a loss and a draw with Black.
    QCOMPARE(a_vs_b.wins, std::uint64_t(2));
    QCOMPARE(a_vs_b.draws, std::uint64_t(2));
    QCOMPARE(a_vs_b.losses, std::uint64_t(3));
    QCOMPARE(b_vs_a.wins, a_vs_b.losses);
    QCOMPARE(b_vs_a.losses, a_vs_b.wins);
    QCOMPARE(b_vs_a.draws, a_vs_b.draws);
    QCOMPARE(a_vs_b.games(), std::uint64_t(7));
    QCOMPARE(a_vs_b.points(), 3.0);
    QCOMPARE(b_vs_a.score(), 4.0 / 7.0);
}

// The tools' lists, aliases and anchors files are all read this way: line
// ends, a NUL and bytes that are no UTF-8 come through untouched, so each
// parser sees the file as written.
void TestRatingCore::whole_file_is_read_byte_for_byte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    static const char raw[] = "a.pgn\r\n\"Z\xE9ro\",2500\n\0tail\rno end";
    const QByteArray bytes(raw, sizeof raw - 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    std::string text = "earlier content";
    std::string error;
    QVERIFY(ratingcore::read_whole_file(path.toStdString(), "PGN list", &text, &error));
    QCOMPARE(QByteArray::fromStdString(text), bytes);
    QVERIFY(error.empty());

    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    QVERIFY(ratingcore::read_whole_file(path.toStdString(), "PGN list", &text, &error));
    QVERIFY(text.empty());
}

void TestRatingCore::whole_file_missing_names_what_and_path()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("none.csv").toStdString();
    std::string text = "kept";
    std::string error;
    QVERIFY(!ratingcore::read_whole_file(path, "anchors file", &text, &error));
    QCOMPARE(error, "cannot open anchors file " + path + ": No such file or directory");
    QCOMPARE(text, std::string("kept"));
}

QTEST_GUILESS_MAIN(TestRatingCore)
#include "test_rating_core.moc"
