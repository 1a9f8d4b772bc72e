/*
 * Checks how BayesEloPhase tells which script command BayesElo is working on from the console text
 * alone. A reader gets the script first and then pieces of console; feed() returns whether the
 * command changed and current() names it. The rows trace one rule: a complete prompt starts the
 * next command of the script, while the closing x lines leave the last name standing. A reader
 * keeps its place between pieces, so each way of cutting the text starts with a new one.
 */
#include "calc/bayeselo_phase.h"

#include "support/files.h"

#include <QTest>

namespace {

const QString LOS_SCRIPT = QStringLiteral("readpgn league.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n");
// With offset and without los, the same prompt can stand for another command: the fourth is
// exactdist in both scripts, the fifth is ratings above and offset here.
const QString OFFSET_SCRIPT =
    QStringLiteral("readpgn league.pgn\nelo\nmm\nexactdist\noffset 3500 RubiChess 20220223\nratings\nx\nx\n");

// The first `lines` lines of a fixture with their line ends, then the first
// `more` characters of the next one.
QString console_start(const QString &fixture, int lines, int more)
{
    const QString all = fixture_text(fixture);
    qsizetype at = 0;
    for (int i = 0; i < lines && at < all.size(); ++i) {
        const qsizetype end = all.indexOf(QLatin1Char('\n'), at);
        // A last line without a line end counts up to the end of the text.
        at = end < 0 ? all.size() : end + 1;
    }
    // first() must not be asked for more than there is, so a cut past the end gives the whole
    // console.
    return all.first(std::min(all.size(), at + more));
}

}  // namespace

class TestBayesEloPhase : public QObject
{
    Q_OBJECT

private slots:
    // Real consoles cut where BayesElo may be waiting on a command, fed in
    // pieces of several sizes so that prompts come split.
    void phase_from_real_consoles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("more");
        QTest::addColumn<QString>("phase");
        const QString los = QStringLiteral("bayeselo-los.txt");
        const QString classic = QStringLiteral("bayeselo-classic.txt");
        QTest::newRow("nothing printed") << los << LOS_SCRIPT << 0 << 0 << "";
        QTest::newRow("part of the first prompt") << los << LOS_SCRIPT << 0 << 6 << "";
        // "ResultSet>" has 10 characters: 6 of them start nothing, all 10 start readpgn.
        QTest::newRow("reading the games") << los << LOS_SCRIPT << 0 << 10 << "readpgn";
        QTest::newRow("games loaded") << los << LOS_SCRIPT << 1 << 0 << "readpgn";
        QTest::newRow("half of the next prompt") << los << LOS_SCRIPT << 1 << 5 << "readpgn";
        QTest::newRow("elo") << los << LOS_SCRIPT << 1 << 10 << "elo";
        // elo prints nothing, so two prompts stand side by side: the 10 characters of "ResultSet>"
        // and the 20 of "ResultSet-EloRating>" make 30, and the second prompt starts mm.
        QTest::newRow("mm: its level's prompt") << los << LOS_SCRIPT << 1 << 30 << "mm";
        QTest::newRow("mm's time printed") << los << LOS_SCRIPT << 2 << 0 << "mm";
        QTest::newRow("exactdist") << los << LOS_SCRIPT << 2 << 20 << "exactdist";
        QTest::newRow("exactdist's countdown") << los << LOS_SCRIPT << 2 << 28 << "exactdist";
        QTest::newRow("ratings") << los << LOS_SCRIPT << 3 << 20 << "ratings";
        QTest::newRow("inside the table") << los << LOS_SCRIPT << 10 << 0 << "ratings";
        QTest::newRow("los") << los << LOS_SCRIPT << 18 << 20 << "los";
        QTest::newRow("leaving: x keeps the last command") << los << LOS_SCRIPT << 28 << 0 << "los";
        QTest::newRow("offset prints nothing") << classic << OFFSET_SCRIPT << 3 << 20 << "offset";
        // The prompt that starts offset takes 20 characters and the next follows directly, so at
        // 40 ratings has begun.
        QTest::newRow("ratings after offset") << classic << OFFSET_SCRIPT << 3 << 40 << "ratings";
        QTest::newRow("classic: leaving") << classic << OFFSET_SCRIPT << 13 << 0 << "ratings";
    }

    void phase_from_real_consoles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, script);
        QFETCH(int, lines);
        QFETCH(int, more);
        QFETCH(QString, phase);
        const QString text = console_start(fixture, lines, more);
        // An empty fixture would let the rows that expect no phase pass without testing anything.
        QVERIFY(!fixture_text(fixture).isEmpty());
        // The last size exceeds the text, so it goes in one piece; with no text at all nothing is
        // fed, and current() has to be empty from the start.
        for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(7), text.size() + 1}) {
            BayesEloPhase reader(script);
            for (qsizetype at = 0; at < text.size(); at += piece)
                reader.feed(QStringView(text).sliced(at, std::min(piece, text.size() - at)));
            QVERIFY2(reader.current() == phase,
                     qPrintable(QStringLiteral("pieces of %1: %2").arg(piece).arg(reader.current())));
        }
    }

    // A change is told once per command, in the script's order; a piece
    // without a new prompt tells none, a piece with several tells the last.
    void each_command_told_once_data()
    {
        QTest::addColumn<int>("piece");
        // Pieces of 1 or 5 characters are shorter than a prompt, so none can complete two and all
        // six commands are told.
        QTest::newRow("a character at a time") << 1;
        QTest::newRow("pieces of 5") << 5;
        QTest::newRow("in one piece") << 100000;
    }

    void each_command_told_once()
    {
        QFETCH(int, piece);
        const QString text = fixture_text(QStringLiteral("bayeselo-los.txt"));
        BayesEloPhase reader(LOS_SCRIPT);
        QStringList told;
        for (qsizetype at = 0; at < text.size(); at += piece) {
            if (reader.feed(QStringView(text).sliced(at, std::min<qsizetype>(piece, text.size() - at))))
                told << reader.current();
        }
        // With the whole text in one call there is one change to report, and the x prompts at its
        // end do not replace los.
        const QStringList expected = piece >= text.size()
            ? QStringList{QStringLiteral("los")}
            : QStringList{"readpgn", "elo", "mm", "exactdist", "ratings", "los"};
        QCOMPARE(told, expected);
    }

    // Blank lines and arguments do not count as commands.
    void script_words()
    {
        // The two prompts of the first feed take the two readpgn lines and the third takes elo; if
        // the blank line counted as a command, the third would still be on readpgn.
        BayesEloPhase reader(QStringLiteral("readpgn a.pgn\n\n  readpgn b.pgn\nelo\n"));
        reader.feed(u"ResultSet>1 game(s) loaded\nResultSet>");
        QCOMPARE(reader.current(), QStringLiteral("readpgn"));
        QVERIFY(reader.feed(u"1 game(s) loaded\nResultSet>"));
        QCOMPARE(reader.current(), QStringLiteral("elo"));
    }
};

QTEST_GUILESS_MAIN(TestBayesEloPhase)
#include "test_bayeselo_phase.moc"
