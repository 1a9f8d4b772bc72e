// The readers of the calculators' own likelihood-of-superiority matrices, on
// the real programs' outputs and on text they must refuse.
#include "support/files.h"

#include "calc/bayeselo_convert_detail.h"
#include "calc/los_readers.h"

#include <QTest>

namespace {

// Names in the order of the ratings table, which is also the order the matrix test expects back
// from read_bayeselo_los().
QStringList league_table_names()
{
    QStringList names;
    for (const RatingEntry &e : bayeselo::read_table(fixture_text(QStringLiteral("bayeselo-los.txt"))).entries)
        names.append(e.name);
    return names;
}

// The smallest good matrix that the refusal rows spoil one detail at a time. The cells are per
// cents, the diagonal is empty, and mirrored cells add up to 100, as 60.0 and 40.0 do. Two names
// are padded with blanks, which the reader must strip.
const QString kSmallOrdo = QStringLiteral("\"N\",\"NAME\",0,1,2\n"
                                          "0,\"  A\",,60.0,70.0\n"
                                          "1,\"B b\",40.0,,55.5\n"
                                          "2,\"  C\",30.0,44.5,\n");

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without that ending.
class TestLosReaders : public QObject
{
    Q_OBJECT

private slots:
    void ordo_matrix_of_the_league()
    {
        const std::optional<CalculatorLos> los = read_ordo_cfs_matrix(fixture_text("ordo-cfs-matrix.csv"));
        // Stops the test here when the reader refused the text, so that the dereferences below are
        // valid.
        QVERIFY(los);
        QCOMPARE(los->origin, CalculatorLosOrigin::OrdoSimulations);
        QCOMPARE(los->names, (QStringList{"rofChade 2.321", "SlowChess Blitz 2.83 avx2", "Koivisto 7.15_L1",
                                         "RubiChess 20220223", "Ethereal 13.56_NNUE-A27E", "Revenge 20220211",
                                         "Nemorino 6.11", "Minic 3.18"}));
        QCOMPARE(*los->at("rofChade 2.321", "Koivisto 7.15_L1"), 0.574);
        // The first name is the row and the second the column. Swapping them gives the other side
        // of the same pair: 0.227 + 0.773 = 1.
        QCOMPARE(*los->at("Minic 3.18", "Nemorino 6.11"), 0.227);
        QCOMPARE(*los->at("Nemorino 6.11", "Minic 3.18"), 0.773);
        // An engine against itself has no value, and neither has a name outside the matrix; at()
        // reports both as empty instead of giving a number.
        QVERIFY(!los->at("Minic 3.18", "Minic 3.18"));
        QVERIFY(!los->at("Minic 3.18", "Nobody"));
    }

    void bayeselo_matrix_of_the_league()
    {
        const QString output = fixture_text("bayeselo-los.txt");
        const QStringList names = league_table_names();
        QCOMPARE(names.size(), 8);
        // The caller supplies the names because they hold blanks and digits themselves, as "Minic
        // 3.18" does, so blanks alone don't show where a name ends and the figures begin.
        const std::optional<CalculatorLos> los = read_bayeselo_los(output, names);
        QVERIFY(los);
        QCOMPARE(los->origin, CalculatorLosOrigin::BayesEloLos);
        QCOMPARE(los->names, names);
        // These are whole per cents, and the two directions need not add up to 1: 0.51 + 0.48 =
        // 0.99. Each must therefore be read from its own cell, not worked out from the other.
        QCOMPARE(*los->at("SlowChess Blitz 2.83 avx2", "rofChade 2.321"), 0.51);
        QCOMPARE(*los->at("rofChade 2.321", "SlowChess Blitz 2.83 avx2"), 0.48);
        QCOMPARE(*los->at("Minic 3.18", "Nemorino 6.11"), 0.26);
        QCOMPARE(*los->at("RubiChess 20220223", "Minic 3.18"), 0.94);
        // Found from its header: everything before it is the ratings table's.
        const qsizetype start = bayeselo_los_start(output);
        QVERIFY(start < output.size());
        QVERIFY(output.sliced(start).startsWith(QStringLiteral("ResultSet-EloRating>      ")));
        QVERIFY(output.first(start).contains(QStringLiteral("Rank Name")));
        // Without a matrix the start is the length of the text, so cutting there keeps the whole
        // text as the ratings table.
        QCOMPARE(bayeselo_los_start(fixture_text("bayeselo-newer-layout.txt")),
                 fixture_text("bayeselo-newer-layout.txt").size());
    }

    // Rows whose first word is a whole number are no rows of the ratings
    // table once the los part is cut off.
    void bayeselo_names_that_open_with_a_number()
    {
        // The matrix row "2 Fast 70" looks like a table row with rank 2, while in the real table
        // that engine stands at rank 1. The prompt comes before both headers, so it alone doesn't
        // mark the matrix.
        const QString output = QStringLiteral("ResultSet-EloRating>Rank Name   Elo    +    - games score oppo. draws\n"
                                              "   1 2 Fast    10   20   20    10   55%     0   10%\n"
                                              "   2 Slow      -10  20   20    10   45%    10   10%\n"
                                              "ResultSet-EloRating>           2  Sl\n"
                                              "2 Fast           70\n"
                                              "Slow        30   \n"
                                              "ResultSet-EloRating>");
        // The cut has to come before read_table(), which gets only the part ahead of the matrix;
        // two entries show that no matrix row was taken for an engine.
        const qsizetype start = bayeselo_los_start(output);
        const bayeselo::RatingsTable table = bayeselo::read_table(QStringView(output).first(start));
        QVERIFY(table.understood);
        QCOMPARE(table.entries.size(), 2);
        const std::optional<CalculatorLos> los = read_bayeselo_los(output.sliced(start), {"2 Fast", "Slow"});
        QVERIFY(los);
        QCOMPARE(*los->at("2 Fast", "Slow"), 0.7);
    }

    // Each replace() works on a copy, as it changes the string in place and kSmallOrdo is shared
    // by the rows.
    void ordo_text_refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("header only") << QStringLiteral("\"N\",\"NAME\",0,1\n");
        // Keeps the header and the first two rows, so the header still announces three columns.
        QTest::newRow("a row missing") << QString(kSmallOrdo).section('\n', 0, 2) + '\n';
        QTest::newRow("a row too many") << kSmallOrdo + QStringLiteral("3,\"D\",1,2,3\n");
        QTest::newRow("a cell missing") << QString(kSmallOrdo).replace(",70.0\n", "\n");
        QTest::newRow("not a number") << QString(kSmallOrdo).replace("55.5", "abc");
        QTest::newRow("above 100") << QString(kSmallOrdo).replace("55.5", "100.5");
        QTest::newRow("negative") << QString(kSmallOrdo).replace("55.5", "-1");
        // Only the middle row has two commas before 55.5, so this fills the cell of "B b" against
        // itself.
        QTest::newRow("diagonal filled") << QString(kSmallOrdo).replace(",,55.5", ",50,55.5");
        QTest::newRow("rows out of order") << QString(kSmallOrdo).replace("1,\"B b\"", "4,\"B b\"");
        // The first row holds the name with blanks in front, so the two are equal only after
        // trimming.
        QTest::newRow("same name twice") << QString(kSmallOrdo).replace("\"  C\"", "\"A\"");
        QTest::newRow("empty name") << QString(kSmallOrdo).replace("\"  C\"", "\"  \"");
        QTest::newRow("other header") << QString(kSmallOrdo).replace("\"NAME\"", "\"PLAYER\"");
        QTest::newRow("Ordo's rating list CSV") << fixture_text("ordo-rating-sim.csv");
        // The length is given because the text starts with a zero byte, where a plain C string
        // would end.
        QTest::newRow("binary") << QString::fromLatin1(QByteArray("\x00\xff\"N\",\"NAME\",0\n\x01", 16));
    }

    void ordo_text_refused()
    {
        QFETCH(QString, text);
        QVERIFY(!read_ordo_cfs_matrix(text));
        // The unspoiled text must be accepted, otherwise a reader that refuses everything would
        // pass all the rows.
        QVERIFY(read_ordo_cfs_matrix(kSmallOrdo));
        QCOMPARE(read_ordo_cfs_matrix(kSmallOrdo)->names, (QStringList{"A", "B b", "C"}));
    }

    // The text and names that the league test accepts, with one of the two changed or swapped in
    // most rows. A replace() that no longer finds its text in the fixture leaves a good matrix,
    // and the row then fails.
    void bayeselo_text_refused_data()
    {
        const QString good = fixture_text("bayeselo-los.txt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no los") << fixture_text("bayeselo-newer-layout.txt") << league_table_names();
        QTest::newRow("a row cut short") << QString(good).replace("21 22 25 36 41    75 89", "21 22 25 36 41    75")
                                         << league_table_names();
        QTest::newRow("a figure above 100") << QString(good).replace("75 89", "75 189") << league_table_names();
        QTest::newRow("a word for a figure") << QString(good).replace("75 89", "75 xx") << league_table_names();
        // The pattern takes the line break before the row but not the one after it, so no blank
        // line is left behind.
        QTest::newRow("a row missing") << QString(good).replace(QRegularExpression("\nRevenge 20220211 [^\n]*"), "")
                                       << league_table_names();
        // The names must match the matrix in full: one too many is refused here, and one alone out
        // of eight in the next row.
        QTest::newRow("another engine") << good << (league_table_names() << "Nobody");
        QTest::newRow("one engine") << good << QStringList{"Minic 3.18"};
        QTest::newRow("no names") << good << QStringList{};
        QTest::newRow("blank name") << good << QStringList{"  ", "Minic 3.18"};
        QTest::newRow("garbage") << QStringLiteral("\x01\x02 ResultSet> 51 55\n\n") << league_table_names();
    }

    void bayeselo_text_refused()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QVERIFY(!read_bayeselo_los(text, names));
    }
};

// Runs without a GUI, so no display is needed. The moc file is included below because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestLosReaders)
#include "test_los_readers.moc"
