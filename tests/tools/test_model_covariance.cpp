#include "ratingcore/dense_cholesky.h"
#include "ratingcore/game_table.h"
#include "ratingcore/logistic_fit.h"
#include "ratingcore/model_covariance.h"
#include "ratingcore/pgn_reader.h"
#include "ratingcore/simulation.h"

#include <QtTest>

#include <cmath>

using ratingcore::GameTable;
using ratingcore::Outcome;

namespace {

const double kBeta2 = ratingcore::kLogisticBeta * ratingcore::kLogisticBeta;

void add_games(GameTable &table, int white, int black, int wins, int draws, int losses)
{
    for (int i = 0; i < wins; ++i)
        table.add_game(white, black, Outcome::WhiteWin);
    for (int i = 0; i < draws; ++i)
        table.add_game(white, black, Outcome::Draw);
    for (int i = 0; i < losses; ++i)
        table.add_game(white, black, Outcome::BlackWin);
}

GameTable named(int players)
{
    GameTable table;
    for (int p = 0; p < players; ++p)
        table.intern(std::string(1, static_cast<char>('A' + p)));
    return table;
}

struct Rated {
    ratingcore::LogisticResult fit;
    ratingcore::RatingCovariance covariance;
};

Rated rate(const GameTable &table, const ratingcore::LogisticOptions &options, double draw_rate = 0.5,
           std::size_t dense_limit = std::size_t(256) << 20, bool second_order = true)
{
    const std::vector<char> included(table.player_count(), 1);
    Rated r;
    r.fit = ratingcore::fit_logistic(table, included, options);
    ratingcore::CovarianceSettings settings;
    settings.fit = options;
    settings.draw_rate = draw_rate;
    settings.dense_limit_bytes = dense_limit;
    settings.second_order = second_order;
    r.covariance = ratingcore::model_covariance(table.player_count(), table.pairs(), included, r.fit.ratings,
                                                r.fit.white_advantage, settings);
    return r;
}

bool close(double a, double b, double relative = 1e-9)
{
    return std::abs(a - b) <= relative * std::max(std::abs(a), std::abs(b)) + 1e-12;
}

// One pairing of n games, white scoring e, under the draw model with rate r:
// the variance of the refitted difference in Elo², to second order. The refit
// is g(S) = e⁻¹(S / n), S the score total, so Var g = g′² σ² + g′ g″ κ₃ +
// (g′ g‴ + ½ g″²) σ⁴ with σ² and κ₃ the second and third cumulants of S. The
// model folds the second term into the information: w − w² (Var g − c / w) / c.
double two_engine_variance(int n, double e, double draw_rate)
{
    const double c = 1 - draw_rate, q = e * (1 - e);
    const double w = n * q, e2 = n * q * (1 - 2 * e), e3 = n * q * (1 - 6 * q);
    const double draw = 4 * draw_rate * q, win = e - draw / 2, loss = 1 - win - draw;
    const double k3 = n * (win * std::pow(1 - e, 3) + draw * std::pow(0.5 - e, 3) - loss * std::pow(e, 3));
    const double sigma2 = c * w;
    const double g1 = 1 / w, g2 = -e2 / std::pow(w, 3), g3 = -e3 / std::pow(w, 4) + 3 * e2 * e2 / std::pow(w, 5);
    const double second = g1 * g2 * k3 + (g1 * g3 + 0.5 * g2 * g2) * sigma2 * sigma2;
    return c / (kBeta2 * (w - w * w * second / c));
}

}  // namespace

class TestModelCovariance : public QObject {
    Q_OBJECT

private slots:
    void score_variance_of_the_draw_model_data();
    void score_variance_of_the_draw_model();
    void cholesky_inverse_data();
    void cholesky_inverse();
    void two_engines_data();
    void two_engines();
    void round_robin_of_three_data();
    void round_robin_of_three();
    void white_advantage_is_an_unknown();
    void sparse_solves_give_the_dense_figures_data();
    void sparse_solves_give_the_dense_figures();
    void matches_simulated_spread();
    void follows_the_exact_spread_of_few_games_data();
    void follows_the_exact_spread_of_few_games();
    void too_few_games_keep_the_first_order();
};

// The covariance takes every game's score variance as (1 − r) e (1 − e):
// that is how game_odds draws them.
void TestModelCovariance::score_variance_of_the_draw_model_data()
{
    QTest::addColumn<double>("difference");
    QTest::addColumn<double>("drawRate");
    QTest::newRow("equal, half drawn") << 0.0 << 0.5;
    QTest::newRow("200 up, half drawn") << 200.0 << 0.5;
    QTest::newRow("600 down, a third drawn") << -600.0 << 0.33;
    QTest::newRow("no draws") << 150.0 << 0.0;
}

void TestModelCovariance::score_variance_of_the_draw_model()
{
    QFETCH(double, difference);
    QFETCH(double, drawRate);
    const ratingcore::GameOdds odds = ratingcore::game_odds(difference, drawRate);
    const double e = odds.white_win + odds.draw / 2;
    QVERIFY(close(e, ratingcore::logistic_expectation(difference), 1e-12));
    const double variance = odds.white_win + odds.draw / 4 - e * e;
    QVERIFY(close(variance, (1 - drawRate) * e * (1 - e), 1e-12));
}

// Sizes below, at and across the factorisation's panels of 16 rows.
void TestModelCovariance::cholesky_inverse_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 3, 16, 17, 37, 70})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TestModelCovariance::cholesky_inverse()
{
    QFETCH(int, n);
    const std::size_t size = n;
    ratingcore::Random random(n);
    // B Bᵀ + n I: symmetric positive definite, not diagonal.
    std::vector<double> b(size * size), a(size * size, 0.0);
    for (double &x : b)
        x = random.uniform() - 0.5;
    for (std::size_t i = 0; i < size; ++i)
        for (std::size_t j = 0; j < size; ++j) {
            for (std::size_t k = 0; k < size; ++k)
                a[i * size + j] += b[i * size + k] * b[j * size + k];
            a[i * size + j] += i == j ? n : 0;
        }
    ratingcore::CholeskyInverse inverse;
    QVERIFY(inverse.factor(a, size));
    for (std::size_t i = 0; i < size; ++i)
        for (std::size_t j = 0; j < size; ++j) {
            double s = 0;
            for (std::size_t k = 0; k < size; ++k)
                s += a[i * size + k] * inverse.inverse(k, j);
            QVERIFY2(std::abs(s - (i == j ? 1.0 : 0.0)) < 1e-10, qPrintable(QStringLiteral("%1,%2").arg(i).arg(j)));
        }
    std::vector<double> x(size);
    for (double &v : x)
        v = random.uniform();
    const std::vector<double> y = inverse.inverse_times(x);
    for (std::size_t i = 0; i < size; ++i) {
        double s = 0;
        for (std::size_t k = 0; k < size; ++k)
            s += inverse.inverse(i, k) * x[k];
        QVERIFY(close(y[i], s, 1e-10));
    }
    // Not positive definite: refused.
    a[0] = -1;
    QVERIFY(!inverse.factor(a, size));
}

// One pairing of n games with score e: the difference has the variance
// (1 − r) / (β² n e (1 − e)) to first order, and two_engine_variance to
// second; without an anchor each rating, measured from the average of the
// two, has a quarter of it; with one, the other has all.
void TestModelCovariance::two_engines_data()
{
    QTest::addColumn<int>("wins");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("losses");
    QTest::addColumn<double>("drawRate");
    QTest::addColumn<bool>("anchored");
    QTest::newRow("even, half drawn") << 10 << 20 << 10 << 0.5 << false;
    QTest::newRow("75 %, half drawn") << 25 << 10 << 5 << 0.5 << false;
    QTest::newRow("75 %, no draws in the model") << 25 << 10 << 5 << 0.0 << false;
    QTest::newRow("30 %, anchored") << 4 << 4 << 12 << 0.5 << true;
    QTest::newRow("even, anchored, a fifth drawn") << 7 << 6 << 7 << 0.2 << true;
}

void TestModelCovariance::two_engines()
{
    QFETCH(int, wins);
    QFETCH(int, draws);
    QFETCH(int, losses);
    QFETCH(double, drawRate);
    QFETCH(bool, anchored);
    GameTable table = named(2);
    add_games(table, 0, 1, wins, draws, losses);
    ratingcore::LogisticOptions options;
    if (anchored)
        options.anchors = {{0, 2500.0}};
    const Rated r = rate(table, options, drawRate);
    QVERIFY(r.fit.ok);
    QVERIFY(r.covariance.ok());
    const int n = wins + draws + losses;
    const double e = (wins + 0.5 * draws) / n;
    const double difference = two_engine_variance(n, e, drawRate);
    // The second order is there: above first order by more than rounding.
    QVERIFY(difference > 1.01 * (1 - drawRate) / (kBeta2 * n * e * (1 - e)));
    QVERIFY(close(r.covariance.difference_variance(0, 1), difference));
    QVERIFY(close(r.covariance.variance(0), anchored ? 0.0 : difference / 4));
    QVERIFY(close(r.covariance.variance(1), anchored ? difference : difference / 4));
    QVERIFY(close(r.covariance.covariance(0, 1), anchored ? 0.0 : -difference / 4));
    QVERIFY(close(r.covariance.margin(1), ratingcore::kMarginOfOneSd * std::sqrt(r.covariance.variance(1))));
    const double diff = r.fit.ratings[0] - r.fit.ratings[1];
    QVERIFY(close(r.covariance.superiority(0, 1, diff),
                  50 * std::erfc(-diff / std::sqrt(2 * difference)), 1e-12));
}

// Three engines, every pair k games of each colour all drawn: a complete
// graph of weight w = 2k/4 per pair. Measured from the average,
// C = (I − J/3) / (3w) (the pseudo-inverse); with A anchored, the others'
// block [[2w, −w], [−w, 2w]] inverted: 2/(3w) each, 1/(3w) between them.
// At e = ½ the second order keeps only e‴ = −n/8 per pairing (e″ and the
// skewness vanish), which takes (1 − r) Q / 2 of J away, Q = 2/(3w) the
// first-order variance of a pair's difference: every figure grows by
// 1 / (1 − (1 − r) Q / 2).
void TestModelCovariance::round_robin_of_three_data()
{
    QTest::addColumn<bool>("anchored");
    QTest::newRow("pool average") << false;
    QTest::newRow("A anchored") << true;
}

void TestModelCovariance::round_robin_of_three()
{
    QFETCH(bool, anchored);
    const int k = 6;
    GameTable table = named(3);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (a != b)
                add_games(table, a, b, 0, k, 0);
    ratingcore::LogisticOptions options;
    if (anchored)
        options.anchors = {{0, 3000.0}};
    const Rated r = rate(table, options);
    QVERIFY(r.covariance.ok());
    const double w = 2.0 * k / 4;
    const double scale = 0.5 / kBeta2 / (1 - 0.5 * (2 / (3 * w)) / 2);
    const double var_b = scale * (anchored ? 2 / (3 * w) : 2 / (9 * w));
    const double cov_bc = scale * (anchored ? 1 / (3 * w) : -1 / (9 * w));
    QVERIFY(close(r.covariance.variance(0), anchored ? 0.0 : var_b));
    QVERIFY(close(r.covariance.variance(1), var_b));
    QVERIFY(close(r.covariance.variance(2), var_b));
    QVERIFY(close(r.covariance.covariance(1, 2), cov_bc));
    // Differences do not depend on the reference.
    QVERIFY(close(r.covariance.difference_variance(1, 2), scale * 2 / (3 * w)));
    QVERIFY(close(r.covariance.difference_variance(0, 1), scale * 2 / (3 * w)));
    QCOMPARE(r.covariance.white_advantage_variance(), 0.0);
}

// Two engines with both colours n times each, white scoring s: the white
// advantage and the difference are two unknowns whose information,
// 2 n e (1 − e) each, does not mix; at the fit e = s. (First order: the
// structure of J is what is checked here.)
void TestModelCovariance::white_advantage_is_an_unknown()
{
    const int n = 20;
    GameTable table = named(2);
    add_games(table, 0, 1, 9, 8, 3);
    add_games(table, 1, 0, 9, 8, 3);
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    const Rated r = rate(table, options, 0.5, std::size_t(256) << 20, false);
    QVERIFY(r.fit.ok);
    QVERIFY(r.fit.white_advantage > 50);
    const double e = 13.0 / 20;
    const double each = 0.5 / (kBeta2 * 2 * n * e * (1 - e));
    QVERIFY(close(r.covariance.white_advantage_variance(), each, 1e-7));
    QVERIFY(close(r.covariance.difference_variance(0, 1), each, 1e-7));
    // Unbalanced colours: the white advantage widens the difference.
    GameTable lopsided = named(2);
    add_games(lopsided, 0, 1, 9, 8, 3);
    add_games(lopsided, 1, 0, 2, 2, 1);
    const Rated with = rate(lopsided, options, 0.5, std::size_t(256) << 20, false);
    const Rated without = rate(lopsided, ratingcore::LogisticOptions{}, 0.5, std::size_t(256) << 20, false);
    QVERIFY(with.covariance.difference_variance(0, 1) > 1.05 * without.covariance.difference_variance(0, 1));
}

// Beyond the dense limit the same figures come from conjugate gradients.
// The second order needs J⁻¹ whole, so the sparse solves keep the first.
void TestModelCovariance::sparse_solves_give_the_dense_figures_data()
{
    QTest::addColumn<bool>("whiteAdvantage");
    QTest::addColumn<int>("anchors");
    QTest::newRow("pool average") << false << 0;
    QTest::newRow("-W, pool average") << true << 0;
    QTest::newRow("-W, one anchor") << true << 1;
    QTest::newRow("two anchors") << false << 2;
}

void TestModelCovariance::sparse_solves_give_the_dense_figures()
{
    QFETCH(bool, whiteAdvantage);
    QFETCH(int, anchors);
    GameTable table;
    std::string error;
    QVERIFY(ratingcore::read_pgn_file(QUORVEL_FIXTURES "/league.pgn", table, &error));
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = whiteAdvantage;
    for (int a = 0; a < anchors; ++a)
        options.anchors.emplace_back(a * 3, 3500.0 - 100 * a);
    const Rated dense = rate(table, options, 0.5, std::size_t(256) << 20, false);
    const Rated sparse = rate(table, options, 0.5, 0);
    QVERIFY(rate(table, options).covariance.variance(5) > 1.02 * dense.covariance.variance(5));
    QVERIFY(dense.covariance.dense());
    QVERIFY(!sparse.covariance.dense());
    const int n = table.player_count();
    for (int a = 0; a < n; ++a) {
        QVERIFY(close(dense.covariance.variance(a), sparse.covariance.variance(a), 1e-8));
        for (int b = 0; b < n; ++b)
            QVERIFY(close(dense.covariance.difference_variance(a, b), sparse.covariance.difference_variance(a, b),
                          1e-8));
    }
    QVERIFY(close(dense.covariance.white_advantage_variance(), sparse.covariance.white_advantage_variance(), 1e-8));
}

// Many games per pairing, so that the second-order term is small: the
// refitted tournaments' spread agrees within the sampling error of 2,000 of
// them (about 1.6 % of a standard deviation).
void TestModelCovariance::matches_simulated_spread()
{
    GameTable table = named(5);
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            if (a != b)
                add_games(table, a, b, 30 + 4 * b, 40, 30 + 4 * a);
    ratingcore::LogisticOptions options;
    options.estimate_white_advantage = true;
    const Rated r = rate(table, options);
    QVERIFY(r.fit.ok);
    ratingcore::SimulationSettings settings;
    settings.tournaments = 2000;
    settings.fit = options;
    const std::vector<char> included(5, 1);
    const ratingcore::SimulationResult sim = ratingcore::simulate_tournaments(
        5, table.pairs(), included, r.fit.ratings, r.fit.white_advantage, settings);
    for (int p = 0; p < 5; ++p) {
        const double model = std::sqrt(r.covariance.variance(p));
        QVERIFY2(std::abs(model / sim.rating_sd[p] - 1) < 0.05,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(p).arg(model).arg(sim.rating_sd[p])));
        for (int q = p + 1; q < 5; ++q) {
            const double d = std::sqrt(r.covariance.difference_variance(p, q));
            QVERIFY(std::abs(d / sim.difference_sd(p, q) - 1) < 0.05);
        }
    }
    QVERIFY(std::abs(std::sqrt(r.covariance.white_advantage_variance()) / sim.white_advantage_sd - 1) < 0.05);
}

// Two engines, one anchored, few games: the refit's exact distribution is a
// sum over every (wins, draws, losses), so its spread is known without any
// simulation. The second order comes much closer to it than the first.
void TestModelCovariance::follows_the_exact_spread_of_few_games_data()
{
    QTest::addColumn<int>("wins");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("losses");
    QTest::addColumn<double>("drawRate");
    QTest::newRow("12 games, 62 %") << 5 << 5 << 2 << 0.5;
    QTest::newRow("16 games, even") << 4 << 8 << 4 << 0.5;
    QTest::newRow("20 games, 70 %, few draws") << 12 << 4 << 4 << 0.2;
    QTest::newRow("28 games, 39 %") << 6 << 10 << 12 << 0.5;
}

void TestModelCovariance::follows_the_exact_spread_of_few_games()
{
    QFETCH(int, wins);
    QFETCH(int, draws);
    QFETCH(int, losses);
    QFETCH(double, drawRate);
    GameTable table = named(2);
    add_games(table, 0, 1, wins, draws, losses);
    ratingcore::LogisticOptions options;
    options.anchors = {{1, 2000.0}};
    const Rated second = rate(table, options, drawRate);
    const Rated first = rate(table, options, drawRate, std::size_t(256) << 20, false);
    QVERIFY(second.fit.ok);
    const int n = wins + draws + losses;
    const ratingcore::GameOdds odds =
        ratingcore::game_odds(second.fit.ratings[0] - second.fit.ratings[1], drawRate);
    // The refitted difference for every outcome with a finite one.
    double mass = 0, sum = 0, squares = 0;
    for (int w = 0; w <= n; ++w) {
        for (int d = 0; w + d <= n; ++d) {
            const int l = n - w - d;
            const double score = (w + 0.5 * d) / n;
            if (score <= 0 || score >= 1)
                continue;
            const double p = std::exp(std::lgamma(n + 1.0) - std::lgamma(w + 1.0) - std::lgamma(d + 1.0) -
                                      std::lgamma(l + 1.0) + w * std::log(odds.white_win) +
                                      d * std::log(odds.draw) + l * std::log(odds.black_win));
            const double refit = std::log(score / (1 - score)) / ratingcore::kLogisticBeta;
            mass += p;
            sum += p * refit;
            squares += p * refit * refit;
        }
    }
    QVERIFY(mass > 0.999);
    const double exact = std::sqrt(squares / mass - (sum / mass) * (sum / mass));
    const double ratio_first = std::sqrt(first.covariance.variance(0)) / exact;
    const double ratio_second = std::sqrt(second.covariance.variance(0)) / exact;
    const QByteArray figures = QStringLiteral("first %1, second %2").arg(ratio_first).arg(ratio_second).toUtf8();
    QVERIFY2(std::abs(ratio_second - 1) < 0.4 * std::abs(ratio_first - 1), figures.constData());
    QVERIFY2(std::abs(ratio_second - 1) < 0.02, figures.constData());
}

// At e = ½ with no draws in the model (r = 0) only e‴ is left, and the second
// order takes a fixed −(1 − 6 e (1 − e)) = ½ of information off a pairing,
// whatever its games, while each game brings ¼. One game would be left with
// less than none: the first order stays. Three keep ¼ of their ¾: three
// times the first-order variance.
void TestModelCovariance::too_few_games_keep_the_first_order()
{
    ratingcore::LogisticOptions options;
    options.anchors = {{0, 2500.0}};
    GameTable one = named(2);
    add_games(one, 0, 1, 0, 1, 0);
    const Rated single = rate(one, options, 0.0);
    QVERIFY(single.covariance.ok());
    QVERIFY(close(single.covariance.variance(1), 1 / (kBeta2 * 0.25)));
    GameTable three = named(2);
    add_games(three, 0, 1, 0, 3, 0);
    const Rated first = rate(three, options, 0.0, std::size_t(256) << 20, false);
    const Rated second = rate(three, options, 0.0);
    QVERIFY(close(first.covariance.variance(1), 1 / (kBeta2 * 0.75)));
    QVERIFY(close(second.covariance.variance(1), 1 / (kBeta2 * 0.25), 1e-7));
}

QTEST_APPLESS_MAIN(TestModelCovariance)
#include "test_model_covariance.moc"
