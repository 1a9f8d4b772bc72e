#include "tool_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kOrdo = QStringLiteral(QUORVEL_TOOL_ORDO);
const QString kFixtures = QStringLiteral(QUORVEL_FIXTURES);

QString game(const QString &white, const QString &black, const QString &result)
{
    return QStringLiteral("[White \"%1\"]\n[Black \"%2\"]\n[Result \"%3\"]\n\n1. e4 %3\n\n").arg(white, black, result);
}

QStringList lines_of(const QString &text)
{
    return text.split('\n');
}

// The console without the rows of the convergence table, whose numbers are
// the program's own.
QStringList without_iterations(const QStringList &lines)
{
    QStringList kept;
    bool inside = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("phase iteration")))
            inside = true;
        else if (line == QLatin1String("done"))
            inside = false;
        else if (inside)
            continue;
        kept << line;
    }
    return kept;
}

double white_advantage_in(const QString &list)
{
    static const QRegularExpression re(QStringLiteral("White advantage = (-?[\\d.]+)"));
    const QRegularExpressionMatch m = re.match(list);
    return m.hasMatch() ? m.captured(1).toDouble() : NAN;
}

}  // namespace

class TestOrdoTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reproducesOrdoOnLeague();
    void consoleFollowsOrdo();
    void anchoredRunMatchesOrdo();
    void poolAverageAndQuiet();
    void listGoesToStandardOutputWithoutO();
    void engineWithAllWinsIsLeftOut();
    void failures_data();
    void failures();

private:
    QTemporaryDir dir_;
};

void TestOrdoTool::initTestCase()
{
    QVERIFY(QFileInfo(kOrdo).isExecutable());
    QVERIFY(dir_.isValid());
}

void TestOrdoTool::reproducesOrdoOnLeague()
{
    const QString txt = dir_.filePath("league.txt");
    const QString csv = dir_.filePath("league.csv");
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", "league.pgn", "-o", txt, "-c", csv}, {}, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());

    const QString ours = read_text(txt);
    const QString theirs = read_text(kFixtures + "/ordo-rating.txt");
    // Every line to the printed decimal, the white advantage within 0.1.
    const QStringList a = lines_of(ours), b = lines_of(theirs);
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        if (!b[i].startsWith(QLatin1String("White advantage")))
            QCOMPARE(a[i], b[i]);
    }
    QVERIFY(std::abs(white_advantage_in(ours) - white_advantage_in(theirs)) <= 0.1);
    QCOMPARE(parse_rating_list(ours).size(), 8);
    QCOMPARE(read_text(csv), read_text(kFixtures + "/ordo-rating.csv"));
}

void TestOrdoTool::consoleFollowsOrdo()
{
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", "league.pgn", "-o", dir_.filePath("c.txt")}, {}, kFixtures);
    QCOMPARE(run.code, 0);
    const QStringList ours = lines_of(QString::fromUtf8(run.out));
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-console.txt"));
    QCOMPARE(without_iterations(ours), without_iterations(theirs));
    // The table does show the iterations, the last one converged.
    const int header = ours.indexOf(QStringLiteral("phase iteration    deviation    resolution"));
    const int done = ours.indexOf(QStringLiteral("done"));
    QVERIFY(header > 0 && done > header + 1);
    QVERIFY(ours[done - 1].endsWith(QLatin1String("0.00000")));
}

void TestOrdoTool::anchoredRunMatchesOrdo()
{
    const QString txt = dir_.filePath("anchored.txt");
    const ToolRun run = run_tool(kOrdo,
                                 {"-W", "-m", kFixtures + "/ordo-anchors-used.csv", "-p", kFixtures + "/league.pgn",
                                  "-o", txt, "-c", dir_.filePath("anchored.csv")});
    QCOMPARE(run.code, 0);
    const QList<ListRow> ours = parse_rating_list(read_text(txt));
    const QList<ListRow> theirs = parse_rating_list(read_text(kFixtures + "/ordo-rating-anchored.txt"));
    QCOMPARE(ours.size(), theirs.size());
    for (const ListRow &want : theirs) {
        const auto got = std::find_if(ours.begin(), ours.end(), [&](const ListRow &r) { return r.name == want.name; });
        QVERIFY2(got != ours.end(), qPrintable(want.name));
        QVERIFY2(std::abs(got->rating - want.rating) <= 1.5,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(want.name).arg(got->rating).arg(want.rating)));
        QCOMPARE(got->points, want.points);
    }
    const QString out = QString::fromUtf8(run.out);
    QVERIFY(out.contains(QLatin1String("Anchoring, RubiChess 20220223 --> 3500.0\n")));
    QVERIFY(out.contains(QLatin1String("Reference rating     --> not fixed, determined by anchors\n")));
    QVERIFY(std::abs(white_advantage_in(read_text(txt)) - 116.18) <= 0.5);
    // The anchors keep their ratings exactly.
    for (const ListRow &row : ours) {
        if (row.name == QLatin1String("RubiChess 20220223"))
            QCOMPARE(row.rating, 3500.0);
        if (row.name == QLatin1String("Minic 3.18"))
            QCOMPARE(row.rating, 3400.0);
    }
}

void TestOrdoTool::poolAverageAndQuiet()
{
    const QString txt = dir_.filePath("average.txt");
    const ToolRun run = run_tool(kOrdo, {"-q", "-a", "1500", "-p", kFixtures + "/league.pgn", "-o", txt});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.isEmpty());
    const QString list = read_text(txt);
    const QList<ListRow> rows = parse_rating_list(list);
    QCOMPARE(rows.size(), 8);
    double sum = 0;
    for (const ListRow &row : rows)
        sum += row.rating;
    QVERIFY(std::abs(sum / rows.size() - 1500) < 0.06);
    // Without -W there is no white advantage, and equal scores make equal ratings.
    QCOMPARE(white_advantage_in(list), 0.0);
    QCOMPARE(rows[0].rating, rows[1].rating);
}

void TestOrdoTool::listGoesToStandardOutputWithoutO()
{
    const ToolRun run = run_tool(kOrdo, {"-q", "-p", kFixtures + "/league.pgn"});
    QCOMPARE(run.code, 0);
    QCOMPARE(parse_rating_list(QString::fromUtf8(run.out)).size(), 8);
}

void TestOrdoTool::engineWithAllWinsIsLeftOut()
{
    QString pgn;
    for (int i = 0; i < 3; ++i) {
        pgn += game("Alpha", "Beta", "1-0") + game("Beta", "Alpha", "1-0") + game("Beta", "Gamma", "1/2-1/2")
            + game("Gamma", "Beta", "0-1") + game("Gamma", "Alpha", "1-0") + game("Alpha", "Gamma", "1/2-1/2");
    }
    pgn += game("Crusher", "Alpha", "1-0") + game("Beta", "Crusher", "0-1");
    const QString path = dir_.filePath("crusher.pgn");
    write_text(path, pgn.toUtf8());
    const QString txt = dir_.filePath("crusher.txt");
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", path, "-o", txt});
    QCOMPARE(run.code, 0);
    const QString out = QString::fromUtf8(run.out);
    QVERIFY(out.contains(QLatin1String("players with all wins = 1\n   Crusher\n")));
    const QList<ListRow> rows = parse_rating_list(read_text(txt));
    QCOMPARE(rows.size(), 3);
    for (const ListRow &row : rows) {
        QVERIFY(row.name != QLatin1String("Crusher"));
        QVERIFY(std::isfinite(row.rating));
    }
}

void TestOrdoTool::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("pgn");
    QTest::addColumn<QByteArray>("anchors");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");

    const QByteArray good = (game("A", "B", "1-0") + game("B", "A", "1-0") + game("A", "B", "1/2-1/2")).toUtf8();
    const QStringList normal{"-p", "games.pgn", "-o", "out.txt", "-c", "out.csv"};
    QTest::newRow("PGN that does not exist") << QStringList{"-p", "missing.pgn", "-o", "out.txt"} << good
                                             << QByteArray() << 3 << "missing.pgn";
    QTest::newRow("PGN without a finished game")
        << normal << (game("A", "B", "*") + game("B", "A", "*")).toUtf8() << QByteArray() << 3 << "no rated games";
    QTest::newRow("anchor not among the games") << (QStringList{"-m", "anchors.csv"} + normal) << good
                                                << QByteArray("\"A\",3000\n\"Zed\",2900\n") << 3 << "\"Zed\"";
    QTest::newRow("anchors file with a bad rating") << (QStringList{"-m", "anchors.csv"} + normal) << good
                                                    << QByteArray("\"A\", 3000\n\"B\", strong\n") << 2 << "line 2";
    QTest::newRow("anchors file missing") << (QStringList{"-m", "nowhere.csv"} + normal) << good << QByteArray() << 2
                                          << "nowhere.csv";
    QTest::newRow("unknown option") << (QStringList{"-x"} + normal) << good << QByteArray() << 2 << "-x";
    QTest::newRow("option without its value") << QStringList{"-p", "games.pgn", "-o"} << good << QByteArray() << 2
                                              << "-o";
    QTest::newRow("average that is no number") << (QStringList{"-a", "high"} + normal) << good << QByteArray() << 2
                                                << "high";
    QTest::newRow("no PGN given") << QStringList{"-o", "out.txt"} << good << QByteArray() << 2 << "-p";
    QTest::newRow("pool split in two")
        << normal << (game("A", "B", "1-0") + game("B", "A", "1-0") + game("C", "D", "1-0") + game("D", "C", "1-0")
                      + game("D", "E", "1/2-1/2"))
                         .toUtf8()
        << QByteArray() << 4 << "A, B";
    QTest::newRow("every engine beaten or unbeaten") << normal << game("A", "B", "1-0").toUtf8() << QByteArray() << 4
                                                     << "no finite";
    QTest::newRow("output folder that does not exist")
        << QStringList{"-p", "games.pgn", "-o", "no/such/folder/out.txt"} << good << QByteArray() << 5
        << "no/such/folder";
}

void TestOrdoTool::failures()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, pgn);
    QFETCH(QByteArray, anchors);
    QFETCH(int, code);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    write_text(dir.filePath("games.pgn"), pgn);
    if (!anchors.isEmpty())
        write_text(dir.filePath("anchors.csv"), anchors);

    const ToolRun run = run_tool(kOrdo, args, {}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.code, code);
    // One line naming the reason, and no rating list left behind.
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(QLatin1String("ordo: ")) && err.endsWith('\n') && err.count('\n') == 1, qPrintable(err));
    QVERIFY2(err.contains(reason), qPrintable(err));
    QVERIFY(!QFileInfo::exists(dir.filePath("out.txt")));
    QVERIFY(!QFileInfo::exists(dir.filePath("out.csv")));
}

QTEST_GUILESS_MAIN(TestOrdoTool)
#include "test_ordo_tool.moc"
