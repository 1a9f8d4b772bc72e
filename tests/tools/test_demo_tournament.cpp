/*
 * Runs the demo tool once to produce a tournament and its true ratings, then checks that the games
 * can be reproduced and that two rating programs recover those strengths within error margins. Qt
 * Test calls initTestCase first, and if it fails the other slots do not run. They rely on the game
 * file and centred truth it leaves behind, and do not depend on one another.
 */
#include "tool_runner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <map>

namespace {

const QString kDemo = QStringLiteral(QUORVEL_TOOL_DEMO);
const QString kOrdo = QStringLiteral(QUORVEL_TOOL_ORDO);
const QString kBayesElo = QStringLiteral(QUORVEL_TOOL_BAYESELO);

// A file that cannot be opened gives an empty array instead of a hash.
QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Ratings are only known up to a common shift: compare distances from the mean.
std::map<QString, double> centred(const QList<std::pair<QString, double>> &ratings)
{
    double sum = 0;
    for (const auto &r : ratings)
        sum += r.second;
    std::map<QString, double> out;
    // Ratings 100 and 300 become -100 and +100. An empty list skips both loops, so nothing is
    // divided by zero.
    for (const auto &r : ratings)
        out[r.first] = r.second - sum / ratings.size();
    return out;
}

}  // namespace

class TestDemoTournament : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void same_seed_same_games();
    void ordo_finds_true_strengths();
    void bayeselo_finds_true_strengths();

private:
    // Holds every output of the run and is deleted together with the test object.
    QTemporaryDir dir_;
    QString pgn_;
    std::map<QString, double> truth_;
};

void TestDemoTournament::initTestCase()
{
    pgn_ = dir_.filePath("demo.pgn");
    const ToolRun run = run_tool(kDemo, {"-o", pgn_, "-t", dir_.filePath("truth.csv")});
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    const auto truth = parse_true_ratings(read_text(dir_.filePath("truth.csv")));
    QCOMPARE(truth.size(), 8);
    truth_ = centred(truth);
    // Each game carries one White tag: 28 pairings of 40 games make 1120.
    QCOMPARE(read_text(pgn_).count(QLatin1String("[White \"")), 8 * 7 / 2 * 40);
}

void TestDemoTournament::same_seed_same_games()
{
    QVERIFY(run_tool(kDemo, {"-o", dir_.filePath("again.pgn")}).code == 0);
    // The run above gives no seed, like the one in initTestCase, so both use the default.
    QVERIFY(run_tool(kDemo, {"-o", dir_.filePath("other.pgn"), "-s", "7"}).code == 0);
    QCOMPARE(digest(dir_.filePath("again.pgn")), digest(pgn_));
    QVERIFY(digest(dir_.filePath("other.pgn")) != digest(pgn_));
}

void TestDemoTournament::ordo_finds_true_strengths()
{
    const QString txt = dir_.filePath("ordo.txt");
    const ToolRun run = run_tool(kOrdo, {"-W", "-q", "-p", pgn_, "-o", txt});
    QCOMPARE(run.code, 0);
    const QList<ListRow> rows = rows_in_ordo_layout(read_text(txt));
    QCOMPARE(int(rows.size()), int(truth_.size()));
    QList<std::pair<QString, double>> ratings;
    for (const ListRow &row : rows)
        ratings.append({row.name, row.rating});
    const auto found = centred(ratings);
    // The error margin: 95 % of the normal approximation of the rating that
    // the engine's own score p over n games gives, 1 / (beta sqrt(n p (1 - p))).
    const double beta = std::log(76.0 / 24.0) / 202.0;
    for (const ListRow &row : rows) {
        const double p = row.points / row.games;
        // Beta makes a lead of 202 points an expected score of 76 %. For 280 games at p = 0.5 the
        // margin is about 41 points.
        const double margin = 1.96 / (beta * std::sqrt(row.games * p * (1 - p)));
        // at() throws on a name missing from either map, where operator[] would quietly insert a
        // zero.
        const double error = found.at(row.name) - truth_.at(row.name);
        QVERIFY2(std::abs(error) <= margin,
                 qPrintable(QStringLiteral("%1 off by %2, margin %3").arg(row.name).arg(error).arg(margin)));
    }
}

void TestDemoTournament::bayeselo_finds_true_strengths()
{
    // The script names demo.pgn without a path, so it must match the name chosen in initTestCase
    // and be resolved from the temporary directory.
    const ToolRun run = run_tool(kBayesElo, {}, "readpgn demo.pgn\nelo\nmm\nexactdist\nratings\nx\nx\n", dir_.path());
    QCOMPARE(run.code, 0);
    const QList<TableRow> rows = parse_ratings_table(QString::fromUtf8(run.out));
    QCOMPARE(int(rows.size()), int(truth_.size()));
    QList<std::pair<QString, double>> ratings;
    for (const TableRow &row : rows)
        ratings.append({row.name, double(row.elo)});
    const auto found = centred(ratings);
    for (const TableRow &row : rows) {
        const double error = found.at(row.name) - truth_.at(row.name);
        // A rating found too high has the truth below it, so a positive error is held against
        // minus and a negative one against plus.
        QVERIFY2(error <= row.minus && -error <= row.plus,
                 qPrintable(QStringLiteral("%1 off by %2, margins +%3 -%4").arg(row.name).arg(error).arg(row.plus).arg(row.minus)));
    }
}

QTEST_GUILESS_MAIN(TestDemoTournament)
#include "test_demo_tournament.moc"
