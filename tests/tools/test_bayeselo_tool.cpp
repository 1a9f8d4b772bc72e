#include "tool_runner.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kBayesElo = QStringLiteral(QUORVEL_TOOL_BAYESELO);
const QString kFixtures = QStringLiteral(QUORVEL_FIXTURES);

const QByteArray kLeagueScript =
    "readpgn league.pgn\nelo\nmm\nexactdist\noffset 3500 RubiChess 20220223\nratings\nx\nx\n";

QString game(const QString &white, const QString &black, const QString &result)
{
    return QStringLiteral("[White \"%1\"]\n[Black \"%2\"]\n[Result \"%3\"]\n\n1. e4 %3\n\n").arg(white, black, result);
}

// Times of day are the program's own: 00:00:00,00 stands for any.
QString without_times(QString text)
{
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d,\\d\\d"));
    return text.replace(time, QStringLiteral("00:00:00,00"));
}

}  // namespace

class TestBayesEloTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reproducesBayesEloOnLeague();
    void promptsInterleaveAsBayesElo();
    void commandsThatFail_data();
    void commandsThatFail();
    void offsetWithoutNameSetsTheAverage();
    void unbeatenEngineGetsFiniteRating();
    void endOfInputEndsTheSession();
};

void TestBayesEloTool::initTestCase()
{
    QVERIFY(QFileInfo(kBayesElo).isExecutable());
}

void TestBayesEloTool::reproducesBayesEloOnLeague()
{
    const ToolRun run = run_tool(kBayesElo, {}, kLeagueScript, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    const QList<TableRow> ours = parse_ratings_table(QString::fromUtf8(run.out));
    const QList<TableRow> theirs = parse_ratings_table(read_text(kFixtures + "/bayeselo-classic.txt"));
    QCOMPARE(theirs.size(), 8);
    QCOMPARE(ours.size(), theirs.size());
    for (const TableRow &want : theirs) {
        const auto got = std::find_if(ours.begin(), ours.end(), [&](const TableRow &r) { return r.name == want.name; });
        QVERIFY2(got != ours.end(), qPrintable(want.name));
        const QString what = QStringLiteral("%1: %2 +%3 -%4").arg(want.name).arg(got->elo).arg(got->plus).arg(got->minus);
        QVERIFY2(std::abs(got->elo - want.elo) <= 1, qPrintable(what));
        QVERIFY2(std::abs(got->plus - want.plus) <= 2, qPrintable(what));
        QVERIFY2(std::abs(got->minus - want.minus) <= 2, qPrintable(what));
        QCOMPARE(got->games, want.games);
        QCOMPARE(got->score, want.score);
        QVERIFY2(std::abs(got->oppo - want.oppo) <= 1, qPrintable(what));
        QCOMPARE(got->draws, want.draws);
    }
    QCOMPARE(ours.at(3).name, QStringLiteral("RubiChess 20220223"));
    QCOMPARE(ours.at(3).elo, 3500);
}

void TestBayesEloTool::promptsInterleaveAsBayesElo()
{
    const ToolRun run = run_tool(kBayesElo, {}, kLeagueScript, kFixtures);
    const QStringList ours = without_times(QString::fromUtf8(run.out)).split('\n');
    const QStringList theirs = read_text(kFixtures + "/bayeselo-classic.txt").split('\n');
    QCOMPARE(ours.size(), theirs.size());
    // Everything but the numbers of the table rows is the same, header included.
    for (int i = 0; i < ours.size(); ++i) {
        if (!theirs[i].startsWith(QLatin1String("   ")))
            QCOMPARE(ours[i], theirs[i]);
        else
            QCOMPARE(ours[i].size(), theirs[i].size());
    }
}

void TestBayesEloTool::commandsThatFail_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");

    QTest::newRow("unknown command in the result set") << QByteArray("hello\nreadpgn games.pgn\nx\n")
                                                       << "Unknown command: hello" << 0;
    QTest::newRow("unknown command among the ratings")
        << QByteArray("readpgn games.pgn\nelo\nplot 3\nmm\nratings\nx\nx\n") << "Unknown command: plot" << 0;
    QTest::newRow("rating command before elo") << QByteArray("mm\nx\n") << "Unknown command: mm" << 0;
    QTest::newRow("PGN that does not exist") << QByteArray("readpgn nowhere.pgn\nx\n") << "nowhere.pgn" << 3;
    QTest::newRow("pool split in two") << QByteArray("readpgn split.pgn\nelo\nmm\nratings\nx\nx\n")
                                       << "no finite ratings" << 3;
    QTest::newRow("ratings before mm") << QByteArray("readpgn games.pgn\nelo\nratings\nx\nx\n") << "run mm first"
                                       << 3;
    QTest::newRow("offset for an engine not in the games")
        << QByteArray("readpgn games.pgn\nelo\nmm\noffset 3000 Nobody\nratings\nx\nx\n") << "no player named Nobody"
        << 3;
    QTest::newRow("mm without games") << QByteArray("elo\nmm\nx\nx\n") << "no games loaded" << 3;
}

void TestBayesEloTool::commandsThatFail()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    QFETCH(int, code);
    QTemporaryDir dir;
    write_text(dir.filePath("games.pgn"), (game("A", "B", "1-0") + game("B", "A", "1/2-1/2")).toUtf8());
    write_text(dir.filePath("split.pgn"),
               (game("A", "B", "1-0") + game("B", "A", "1-0") + game("C", "D", "1-0") + game("D", "C", "0-1")).toUtf8());
    const ToolRun run = run_tool(kBayesElo, {}, script, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.code, code);
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.contains(message), qPrintable(out));
    // The session went on to its end after the message.
    QVERIFY(out.endsWith(QLatin1String("ResultSet>\n")));
    QVERIFY(!out.contains(QLatin1String("nan")) && !out.contains(QLatin1String("inf")));
}

void TestBayesEloTool::offsetWithoutNameSetsTheAverage()
{
    const ToolRun run =
        run_tool(kBayesElo, {}, "readpgn league.pgn\nelo\nmm\noffset 2000\nratings\nx\nx\n", kFixtures);
    const QList<TableRow> rows = parse_ratings_table(QString::fromUtf8(run.out));
    QCOMPARE(rows.size(), 8);
    double sum = 0;
    for (const TableRow &row : rows)
        sum += row.elo;
    QVERIFY(std::abs(sum / rows.size() - 2000) <= 0.5);
}

void TestBayesEloTool::unbeatenEngineGetsFiniteRating()
{
    QTemporaryDir dir;
    write_text(dir.filePath("g.pgn"), (game("A", "B", "1-0") + game("B", "A", "0-1") + game("B", "C", "1/2-1/2")
                                       + game("C", "B", "1-0"))
                                          .toUtf8());
    const ToolRun run = run_tool(kBayesElo, {}, "readpgn \"g.pgn\"\nelo\nmm\nexactdist\nratings\nx\nx\n", dir.path());
    QCOMPARE(run.code, 0);
    const QList<TableRow> rows = parse_ratings_table(QString::fromUtf8(run.out));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].name, QStringLiteral("A"));
    QCOMPARE(rows[0].score, 100);
    QVERIFY(rows[0].elo > rows[1].elo && rows[0].plus > 0 && rows[0].minus > 0);
}

void TestBayesEloTool::endOfInputEndsTheSession()
{
    const ToolRun run = run_tool(kBayesElo, {}, "readpgn league.pgn\nelo\nmm\n", kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("ResultSet>112 game(s) loaded, 0 game(s) with unknown result ignored.\n"));
}

QTEST_GUILESS_MAIN(TestBayesEloTool)
#include "test_bayeselo_tool.moc"
