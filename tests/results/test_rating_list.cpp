/*
 * Pins down how Ordo-style rating lists are read and written. Real Ordo output and small hand-made
 * texts go through the reader and are compared with entries built by hand, while the writer tests
 * fix the exact columns and feed written lists back to the reader. A regular expression serves as
 * a second, slow reader, and on random texts both must find the same rows. Very large texts cover
 * input that the expression could not handle. The test functions share only constants, so none
 * depends on another having run.
 */
#include "results/rating_list.h"
#include "results/rating_entry_testing.h"
#include "support/files.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <limits>

namespace {

// The row grammar as a backtracking regular expression, usable on short
// texts only; the reader must find exactly the same rows.
QList<RatingEntry> parse_with_regex(const QString &text)
{
    // In this pattern \s also matches line breaks while the dot does not, so the numbers may run
    // on over following lines but a name stays on one. The lazy name grows only until it meets a
    // colon with four numbers behind it. Only the rating may carry a minus sign. The multiline
    // option lets ^ match at each line start, not just at the start of the text.
    static const QRegularExpression row(
        QStringLiteral(R"(^\s*(\d+)\s+(.+?)\s*:\s*(-?[\d.]+)\s+([\d.]+)\s+(\d+)\s+(\d+))"),
        QRegularExpression::MultilineOption);
    const auto real = [](const QString &s, double &out) {
        bool ok = false;
        out = s.toDouble(&ok);
        return ok && s.count(QLatin1Char('.')) <= 1 && s != QLatin1String(".")
            && s != QLatin1String("-.");
    };
    QList<RatingEntry> entries;
    for (const QRegularExpressionMatch &m : row.globalMatch(text)) {
        RatingEntry e;
        bool ok_rank = false, ok_played = false, ok_pct = false;
        e.rank = m.captured(1).toInt(&ok_rank);
        // In "1  : 2.0 3 4 5" the second blank is matched as the name, since the name needs at
        // least one character; trimming then leaves it empty.
        e.name = m.captured(2).trimmed();
        e.played = m.captured(5).toInt(&ok_played);
        e.pct = m.captured(6).toInt(&ok_pct);
        // A match with a number that cannot be converted adds no row, yet its text is used up:
        // globalMatch continues behind it. The reader under test has to skip the same stretch of
        // text.
        if (ok_rank && ok_played && ok_pct && real(m.captured(3), e.elo)
            && real(m.captured(4), e.pts))
            entries.append(e);
    }
    return entries;
}

// Held without a line feed; the tests that need one add it.
const QString HEADER =
    QStringLiteral("   # PLAYER                           :  RATING  POINTS  PLAYED   (%)");

} // namespace

class TestRatingList : public QObject
{
    Q_OBJECT

private slots:
    void reads_ordo_output_data();
    void reads_ordo_output();
    void edge_cases_data();
    void edge_cases();
    void agrees_with_backtracking_grammar();
    void header_layout();
    void row_layout_data();
    void row_layout();
    void round_trip_data();
    void round_trip();
    void binary_bytes_then_row();
    void invalid_utf8_is_replaced();
    void megabyte_line_without_colon();
    void megabyte_line_of_almost_rows();
    void fifty_megabytes_without_row();
    void error_columns_data();
    void error_columns();
    void simulation_list_matches_plain_list();
    void written_errors_read_back_data();
    void written_errors_read_back();
    void white_advantage_data();
    void white_advantage();
};

void TestRatingList::reads_ordo_output_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<RatingEntry>>("expected");

    // The arguments of entry follow the columns of the list: rank, name, rating, points, games
    // played, percentage. Equal ratings, as in the first two rows, still have ranks of their own
    // in the file, and the reader must take these as printed.
    QTest::newRow("ordo-rating.txt") << QStringLiteral("ordo-rating.txt")
        << QList<RatingEntry>{
               entry(1, "rofChade 2.321", 2363.5, 16.5, 28, 59),
               entry(2, "SlowChess Blitz 2.83 avx2", 2363.5, 16.5, 28, 59),
               entry(3, "Koivisto 7.15_L1", 2350.8, 16.0, 28, 57),
               entry(4, "RubiChess 20220223", 2325.5, 15.0, 28, 54),
               entry(5, "Ethereal 13.56_NNUE-A27E", 2313.0, 14.5, 28, 52),
               entry(6, "Revenge 20220211", 2287.9, 13.5, 28, 48),
               entry(7, "Nemorino 6.11", 2224.5, 11.0, 28, 39),
               entry(8, "Minic 3.18", 2171.3, 9.0, 28, 32),
           };
    // Here Ethereal with 14.5 points stands above RubiChess with 15.0, the other way round from
    // the plain list, so a reader that sorted rows by points would fail.
    QTest::newRow("ordo-rating-anchored.txt") << QStringLiteral("ordo-rating-anchored.txt")
        << QList<RatingEntry>{
               entry(1, "rofChade 2.321", 3562.2, 16.5, 28, 59),
               entry(2, "SlowChess Blitz 2.83 avx2", 3562.2, 16.5, 28, 59),
               entry(3, "Koivisto 7.15_L1", 3549.5, 16.0, 28, 57),
               entry(4, "Ethereal 13.56_NNUE-A27E", 3512.2, 14.5, 28, 52),
               entry(5, "RubiChess 20220223", 3500.0, 15.0, 28, 54),
               entry(6, "Revenge 20220211", 3487.4, 13.5, 28, 48),
               entry(7, "Nemorino 6.11", 3424.3, 11.0, 28, 39),
               entry(8, "Minic 3.18", 3400.0, 9.0, 28, 32),
           };
    // With simulations Ordo prints "----" as each anchor's ERROR.
    QTest::newRow("ordo-rating-sim-anchored.txt") << QStringLiteral("ordo-rating-sim-anchored.txt")
        << QList<RatingEntry>{
               with_error(entry(1, "rofChade 2.321", 3538.0, 16.5, 28, 59), 139.1),
               with_error(entry(2, "SlowChess Blitz 2.83 avx2", 3538.0, 16.5, 28, 59), 134.8),
               with_error(entry(3, "Koivisto 7.15_L1", 3525.2, 16.0, 28, 57), 133.6),
               anchored(entry(4, "RubiChess 20220223", 3500.0, 15.0, 28, 54)),
               with_error(entry(5, "Ethereal 13.56_NNUE-A27E", 3487.4, 14.5, 28, 52), 133.6),
               with_error(entry(6, "Revenge 20220211", 3462.4, 13.5, 28, 48), 134.9),
               with_error(entry(7, "Nemorino 6.11", 3398.9, 11.0, 28, 39), 133.2),
               with_error(entry(8, "Minic 3.18", 3345.8, 9.0, 28, 32), 137.8),
           };
    // Two dashed rows, one in the middle and one at the very end, so dashes must not stop the
    // reading or shift the columns of the row.
    QTest::newRow("ordo-rating-sim-2anchors.txt") << QStringLiteral("ordo-rating-sim-2anchors.txt")
        << QList<RatingEntry>{
               with_error(entry(1, "rofChade 2.321", 3519.1, 16.5, 28, 59), 123.6),
               with_error(entry(2, "SlowChess Blitz 2.83 avx2", 3519.1, 16.5, 28, 59), 123.3),
               with_error(entry(3, "Koivisto 7.15_L1", 3506.2, 16.0, 28, 57), 119.9),
               anchored(entry(4, "RubiChess 20220223", 3500.0, 15.0, 28, 54)),
               with_error(entry(5, "Ethereal 13.56_NNUE-A27E", 3467.9, 14.5, 28, 52), 118.1),
               with_error(entry(6, "Revenge 20220211", 3442.6, 13.5, 28, 48), 121.1),
               with_error(entry(7, "Nemorino 6.11", 3378.7, 11.0, 28, 39), 117.6),
               anchored(entry(8, "Minic 3.18", 3300.0, 9.0, 28, 32)),
           };
}

void TestRatingList::reads_ordo_output()
{
    QFETCH(QString, file);
    QFETCH(QList<RatingEntry>, expected);
    const QString text = fixture_text(file);
    // Makes sure the fixture was found and still has its closing lines, which the reader must pass
    // over without making a row of them.
    QVERIFY2(text.contains(QLatin1String("White advantage")), qPrintable(file));
    QCOMPARE(parse_rating_list(text), expected);
    // A list with simulations has its errors from Ordo, anchors and all.
    const bool simulated = file.contains(QLatin1String("-sim"));
    // The fixture's name decides what is expected: those with "-sim" in it have an ERROR column.
    QCOMPARE(read_rating_table(text).errors, simulated ? ErrorSource::Simulation : ErrorSource::None);
}

void TestRatingList::edge_cases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<RatingEntry>>("expected");

    // The closing line "End of list 4 5" holds numbers but neither a leading rank nor a colon.
    QTest::newRow("header, blank lines and a trailing text line give no row")
        << HEADER + QStringLiteral("\n\n   1 A                                  :    10.0     1.5       2    75\n"
                                   "   2 B                                  :     9.0     1.0       2    50\n"
                                   "\n   3 C                                  :     8.0     0.5       2    25\n"
                                   "End of list 4 5\n")
        << QList<RatingEntry>{entry(1, "A", 10.0, 1.5, 2, 75), entry(2, "B", 9.0, 1.0, 2, 50),
                              entry(3, "C", 8.0, 0.5, 2, 25)};
    QTest::newRow("padding dropped, inner double blanks kept")
        << QStringLiteral("   1 Engine  Alpha                      :  3512.3    45.5      60    75\n")
        << QList<RatingEntry>{entry(1, "Engine  Alpha", 3512.3, 45.5, 60, 75)};
    QTest::newRow("negative rating")
        << QStringLiteral("  12 Beta 2                             :   -44.5     3.0      10    30\n")
        << QList<RatingEntry>{entry(12, "Beta 2", -44.5, 3.0, 10, 30)};
    // After the first colon comes "beta" where a rating should stand, so the name runs on to the
    // second colon, whose four numbers complete the row.
    QTest::newRow("name keeps a colon after which no row follows")
        << QStringLiteral("   1 Engine: beta : 10 1 2 3\n")
        << QList<RatingEntry>{entry(1, "Engine: beta", 10.0, 1.0, 2, 3)};
    QTest::newRow("tabs read as blanks")
        << QStringLiteral("\t1\tTab\tEngine\t:\t2.5\t3.5\t4\t5\n")
        << QList<RatingEntry>{entry(1, "Tab\tEngine", 2.5, 3.5, 4, 5)};
    // One blank separates rank and name, the second is the name itself and is trimmed away. With a
    // single blank, as in the next case, nothing is left for the name.
    QTest::newRow("two blanks before the colon give an empty name")
        << QStringLiteral("1  : 2.0 3 4 5") << QList<RatingEntry>{entry(1, "", 2.0, 3.0, 4, 5)};
    QTest::newRow("one blank before the colon gives no row")
        << QStringLiteral("1 : 2.0 3 4 5") << QList<RatingEntry>{};
    // A line break counts as white space, so the 7 that starts the second line completes A's row
    // as its percentage. What remains, " B : 20.0 1.0 2 50", no longer has a rank at a line start
    // and gives nothing.
    QTest::newRow("percentage taken from the next line's rank")
        << QStringLiteral("   1 A : 10.0 1.0 2\n   7 B : 20.0 1.0 2 50\n")
        << QList<RatingEntry>{entry(1, "A", 10.0, 1.0, 2, 7)};
    // The first line has the shape of a row and is used up as one, but "." is no number, so it
    // adds no entry. Reading must go on with the next line.
    QTest::newRow("lone point rating skipped, next row read")
        << QStringLiteral("1 A : . 1 2 3\n2 B : 5.0 1 2 3\n")
        << QList<RatingEntry>{entry(2, "B", 5.0, 1.0, 2, 3)};
    QTest::newRow("rating with two points skipped, next row read")
        << QStringLiteral("1 A : 1.2.3 1 2 3\n2 B : 5.0 1 2 3\n")
        << QList<RatingEntry>{entry(2, "B", 5.0, 1.0, 2, 3)};
    QTest::newRow("points with two points skipped, next row read")
        << QStringLiteral("1 A : 1.5 1..0 2 3\n2 B : 5.0 1 2 3\n")
        << QList<RatingEntry>{entry(2, "B", 5.0, 1.0, 2, 3)};
    QTest::newRow("Ordo's closing lines give no row")
        << QStringLiteral("White advantage = 117.91\nDraw rate (equal opponents) = 50.00 %\n")
        << QList<RatingEntry>{};
    QTest::newRow("percent sign and further columns ignored")
        << QStringLiteral("1 A : 1 2 3 4% 5 6\n") << QList<RatingEntry>{entry(1, "A", 1, 2, 3, 4)};
    // White space between fields may hold any number of line breaks, blank lines included; only
    // the name is bound to its line.
    QTest::newRow("fields after the name may run over lines")
        << QStringLiteral("1 A\n:\n2.0\n\n3\n4\n5\n")
        << QList<RatingEntry>{entry(1, "A", 2.0, 3.0, 4, 5)};
    QTest::newRow("name confined to one line")
        << QStringLiteral("1 A\nB : 2 3 4 5\n") << QList<RatingEntry>{};
    // The first row ends at its fourth number, 4. The "5 B : 6 7 8 9" behind it is well formed but
    // does not begin a line.
    QTest::newRow("rows never overlap on one line")
        << QStringLiteral("1 A : 1 2 3 4 5 B : 6 7 8 9\n")
        << QList<RatingEntry>{entry(1, "A", 1, 2, 3, 4)};
    QTest::newRow("rank glued to the name gives no row")
        << QStringLiteral("1A : 1 2 3 4\n") << QList<RatingEntry>{};
    QTest::newRow("leading zeros and bare points")
        << QStringLiteral("007 A : .5 1. 0003 04\n")
        << QList<RatingEntry>{entry(7, "A", 0.5, 1.0, 3, 4)};
    // A minus sign is accepted for the rating only, so no colon on this line has four valid
    // numbers after it.
    QTest::newRow("negative points do not read as points")
        << QStringLiteral("1 A : 5 -1 2 3\n") << QList<RatingEntry>{};
    QTest::newRow("carriage returns are white space")
        << QStringLiteral("1 A : 1 2 3 4\r\n2 B : 5 6 7 8\r\n")
        << QList<RatingEntry>{entry(1, "A", 1, 2, 3, 4), entry(2, "B", 5, 6, 7, 8)};
    // 2147483647 is the largest value of a 32-bit int, tried as rank and as games played; the next
    // case goes one above it.
    QTest::newRow("rank at the int maximum read")
        << QStringLiteral("2147483647 A : 1 2 2147483647 0\n")
        << QList<RatingEntry>{entry(std::numeric_limits<int>::max(), "A", 1, 2,
                                    std::numeric_limits<int>::max(), 0)};
    QTest::newRow("rank beyond an int skipped, next row read")
        << QStringLiteral("2147483648 A : 1 2 3 4\n2 B : 5 6 7 8\n")
        << QList<RatingEntry>{entry(2, "B", 5, 6, 7, 8)};
    QTest::newRow("rank of 40 digits skipped")
        << QStringLiteral("1234567890123456789012345678901234567890 A : 1 2 3 4\n")
        << QList<RatingEntry>{};
    QTest::newRow("games of 40 digits skipped")
        << QStringLiteral("1 A : 1 2 1234567890123456789012345678901234567890 4\n")
        << QList<RatingEntry>{};
    QTest::newRow("percentage beyond an int skipped")
        << QStringLiteral("1 A : 1 2 3 99999999999\n2 B : 5 6 7 8\n")
        << QList<RatingEntry>{entry(2, "B", 5, 6, 7, 8)};
    // The limit applies to the value and not to the number of digits: 40 digits that amount to 1
    // are a valid rank.
    QTest::newRow("leading zeros do not count against an int")
        << QStringLiteral("0000000000000000000000000000000000000001 A : 1 2 3 4\n")
        << QList<RatingEntry>{entry(1, "A", 1, 2, 3, 4)};
    // Ratings are doubles, so 40 digits that would be refused as a rank or a number of games are
    // accepted here, rounded to the nearest double.
    QTest::newRow("rating of 40 digits read")
        << QStringLiteral("1 A : 1234567890123456789012345678901234567890 2 3 4\n")
        << QList<RatingEntry>{entry(1, "A", 1234567890123456789012345678901234567890.0, 2, 3, 4)};
    // 400 nines are close to 1e400, beyond the largest double of about 1.8e308. The row is skipped
    // whole rather than kept with an infinite rating.
    QTest::newRow("rating too large to be finite skipped")
        << QStringLiteral("1 A : %1 2 3 4\n2 B : 5 6 7 8\n").arg(QString(400, QLatin1Char('9')))
        << QList<RatingEntry>{entry(2, "B", 5, 6, 7, 8)};
    // The points are 1e-401, below the smallest positive double. Unlike overflow this does not
    // cost the row; the value becomes 0.0.
    QTest::newRow("tiny points read as zero")
        << QStringLiteral("1 A : 1 0.%1 3 4\n").arg(QString(400, QLatin1Char('0')) + QLatin1Char('1'))
        << QList<RatingEntry>{entry(1, "A", 1, 0.0, 3, 4)};
}

void TestRatingList::edge_cases()
{
    QFETCH(QString, text);
    QFETCH(QList<RatingEntry>, expected);
    QCOMPARE(parse_rating_list(text), expected);
}

void TestRatingList::agrees_with_backtracking_grammar()
{
    // Each line is a row whose parts are drawn at random, often well formed,
    // often missing, doubled or broken over a line, so that the texts hold
    // rows, near-rows and rows that run into each other.
    const QList<QStringList> parts = {
        {"", " ", "\n", "\t "},
        {"1", "23", "", "a", "4.5"},
        {" ", "  ", "", "\n", "\t", " \n"},
        {"Ab", "", " ", ":", "x: y", "1 : 2", "a:", "-", "c  d"},
        {" ", "", "\n", "  "},
        {":", "", "::"},
        {" ", "", "\n"},
        {"1", "-2.5", ".", "1.2.3", "-", "", "3 :"},
        {" ", "", "\n", "\t "},
        {"4.5", "6", ".", "-1", ""},
        {" ", "", "\n"},
        {"7", "", "8.5", "x"},
        {" ", "", "\n "},
        {"9", "10%", "", ":"},
        {"\n", "", " 5", " : 1 2 3 4"},
    };
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    int rows = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int lines = 1 + random.bounded(4);
        for (int line = 0; line < lines; ++line) {
            // Half of the draws take the first choice outright, and the other half may hit it as
            // well: with four choices it comes up 62.5 % of the time. The first choices together
            // spell "1 Ab : 1 4.5 7 9" and a line feed, a complete row, which keeps real rows
            // frequent among the broken ones.
            for (const QStringList &choices : parts)
                text += random.bounded(2) == 0 ? choices.front()
                                               : choices[random.bounded(int(choices.size()))];
        }
        const QList<RatingEntry> expected = parse_with_regex(text);
        rows += int(expected.size());
        // The text is printed on failure, since the round number alone would not show which input
        // the two readers disagree on.
        QVERIFY2(parse_rating_list(text) == expected, qPrintable(QStringLiteral("text: ") + text));
    }
    // Two readers that both find nothing agree as well, so without this count the test could pass
    // while comparing only empty lists.
    QVERIFY2(rows > 1000, "the random texts hold too few rows to compare anything");
}

void TestRatingList::header_layout()
{
    // An empty list still gets its header line.
    const QString text = write_rating_list({});
    QCOMPARE(text, HEADER + QLatin1Char('\n'));
    QCOMPARE(HEADER.size(), qsizetype(69));
    // The header's colon stands at index 38, two columns to the left of the colon in a row of
    // normal width, which row_layout expects at 40.
    QCOMPARE(HEADER.indexOf(QLatin1Char(':')), qsizetype(38));
}

void TestRatingList::row_layout_data()
{
    QTest::addColumn<RatingEntry>("row");
    QTest::addColumn<QString>("line");
    // True where the line keeps the standard length and colon position, which row_layout then
    // checks by number as well as by text.
    QTest::addColumn<bool>("normal_widths");

    // The rank is right-aligned in 4 characters, then come a blank, the name padded to 35 and the
    // colon at index 40. Each number follows two blanks, right-aligned in 6, 6, 6 and 4
    // characters, which adds up to 71.
    QTest::newRow("normal widths")
        << entry(1, "Engine Alpha", 3512.3, 45.5, 60, 75)
        << QStringLiteral("   1 Engine Alpha                       :  3512.3    45.5      60    75\n")
        << true;
    QTest::newRow("minus sign inside the rating's field")
        << entry(12, "Beta 2", -120.5, 3.0, 10, 30)
        << QStringLiteral("  12 Beta 2                             :  -120.5     3.0      10    30\n")
        << true;
    // 0.25 and 20.25 are exact in binary, so they lie precisely between two tenths and go to the
    // even one, 0.2 and 20.2.
    QTest::newRow("exact ties round to even")
        << entry(3, "Tie", 0.25, 20.25, 1, 2)
        << QStringLiteral("   3 Tie                                :     0.2    20.2       1     2\n")
        << true;
    // 0.35 has no exact binary form and is stored slightly below, so it is no tie and becomes 0.3.
    // 0.75 is exact, and its even neighbour is 0.8.
    QTest::newRow("rounding follows the stored value")
        << entry(4, "Near tie", 0.35, 0.75, 5, 6)
        << QStringLiteral("   4 Near tie                           :     0.3     0.8       5     6\n")
        << true;
    QTest::newRow("35-character name meets the colon")
        << entry(5, QString(35, QLatin1Char('N')), 10.0, 1.0, 2, 50)
        << QStringLiteral("   5 NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN:    10.0     1.0       2    50\n")
        << true;
    // A name is never cut: 40 letters move the colon from index 40 to 45, and the rest of the line
    // with it.
    QTest::newRow("longer name pushes the line right")
        << entry(6, QString(40, QLatin1Char('L')), 10.0, 1.0, 2, 50)
        << QStringLiteral("   6 LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL:    10.0     1.0       2    50\n")
        << false;
    QTest::newRow("values wider than their fields written whole")
        << entry(123, "W", -12345.6, 1234567.8, 12345678, 12345)
        << QStringLiteral("  123 W                                  :  -12345.6  1234567.8  12345678  12345\n")
        << false;
    // The horse is one character but two UTF-16 units. The name counts as 8 characters and gets 27
    // blanks, while QString counts 9 units, so the colon is at index 41 and the normal widths do
    // not hold.
    QTest::newRow("name padded by characters, not UTF-16 units")
        << entry(7, QStringLiteral("Engine \U0001F434"), 1.0, 2.0, 3, 4)
        << QStringLiteral("   7 Engine \U0001F434                           :     1.0     2.0       3     4\n")
        << false;
}

void TestRatingList::row_layout()
{
    QFETCH(RatingEntry, row);
    QFETCH(QString, line);
    QFETCH(bool, normal_widths);
    QCOMPARE(write_rating_list({row}), HEADER + QLatin1Char('\n') + line);
    if (normal_widths) {
        QCOMPARE(line.size(), qsizetype(72));  // 71 characters and the line feed
        QCOMPARE(line.indexOf(QLatin1Char(':')), qsizetype(40));
    }
}

void TestRatingList::round_trip_data()
{
    QTest::addColumn<QList<RatingEntry>>("entries");

    // Ratings and points in these lists have at most one decimal, the precision that is written; a
    // value such as 0.25 would come back changed.
    QTest::newRow("plain names") << QList<RatingEntry>{
        entry(1, "Engine Alpha", 3512.3, 45.5, 60, 75), entry(2, "Beta", 3400.0, 30.0, 60, 50),
        entry(3, "Gamma 1.2", 3399.9, 14.5, 60, 24)};
    QTest::newRow("negative and zero ratings") << QList<RatingEntry>{
        entry(1, "Low", -0.5, 0.0, 4, 0), entry(2, "Lower", -120.7, 1.5, 4, 37),
        entry(3, "Zero", 0.0, 2.0, 4, 50)};
    // Numbers inside a name must not pass for the row's own fields, which count only after a
    // colon.
    QTest::newRow("inner blanks and digits in names") << QList<RatingEntry>{
        entry(1, "Engine  Two 15 1 2 3", 10.0, 1.0, 2, 50), entry(2, "Dotted . name -", 9.0, 1.0, 2, 50)};
    // From 35 characters on no blank is left between name and colon, so the reader may not rely on
    // one.
    QTest::newRow("names of 35 and more characters") << QList<RatingEntry>{
        entry(1, QString(35, QLatin1Char('a')), 10.0, 1.0, 2, 50),
        entry(2, QString(36, QLatin1Char('b')), 9.0, 1.0, 2, 50),
        entry(3, QStringLiteral("An engine whose name runs well past the column"), 8.0, 1.0, 2, 50)};
    QTest::newRow("values wider than their fields") << QList<RatingEntry>{
        entry(1234, "Wide", 123456.7, 1234567.5, 12345678, 12345),
        entry(2, "Wide negative", -99999.9, 0.5, 1000000, 100)};
    // The name field is written as 35 blanks, enough for the reader to find an empty name.
    QTest::newRow("empty name") << QList<RatingEntry>{entry(1, "", 10.0, 1.0, 2, 50)};
    QTest::newRow("non-ASCII names") << QList<RatingEntry>{
        entry(1, QStringLiteral("Fran\u00e7ois \U0001F434"), 10.0, 1.0, 2, 50),
        entry(2, QStringLiteral("\u00c9checs"), 9.0, 1.0, 2, 50)};
}

void TestRatingList::round_trip()
{
    QFETCH(QList<RatingEntry>, entries);
    QCOMPARE(parse_rating_list(write_rating_list(entries)), entries);
}

void TestRatingList::binary_bytes_then_row()
{
    QByteArray bytes;
    for (int round = 0; round < 64; ++round) {
        // 7 is odd, so multiplying by it modulo 256 reaches each byte value once per round; the
        // round number then shifts the sequence. The result is 16384 bytes with zeros, line feeds,
        // digits and broken UTF-8 among them, none of which may yield a row or hide the one that
        // follows.
        for (int b = 0; b < 256; ++b)
            bytes.append(char((b * 7 + round) & 0xff));
    }
    bytes.append("\n   1 After binary                       :    10.0     1.0       2    50\n");
    QCOMPARE(parse_rating_list(QString::fromUtf8(bytes)),
             QList<RatingEntry>{entry(1, "After binary", 10.0, 1.0, 2, 50)});
}

void TestRatingList::invalid_utf8_is_replaced()
{
    // 0xff and 0xfe never occur in UTF-8. 0xc3 opens a two-byte sequence, but the "i" after it
    // cannot continue one, so only the 0xc3 becomes U+FFFD and the "i" survives.
    const QByteArray bytes("\xff\xfe\n   1 Eng\xc3ine                             :    10.0     1.0       2    50\n");
    QCOMPARE(parse_rating_list(QString::fromUtf8(bytes)),
             QList<RatingEntry>{entry(1, QStringLiteral("Eng\ufffdine"), 10.0, 1.0, 2, 50)});
}

void TestRatingList::megabyte_line_without_colon()
{
    // The name has no colon anywhere on its line, so the search for one crosses about a million
    // characters before the line can be given up. The row after it must still be found.
    const QString text = QStringLiteral("1 ") + QString(1 << 20, QLatin1Char('x'))
        + QStringLiteral(" 1 2 3 4\n2 Next : 5 6 7 8\n");
    QCOMPARE(parse_rating_list(text), QList<RatingEntry>{entry(2, "Next", 5, 6, 7, 8)});
}

// The text is 120000 pieces of 9 characters, just over a million. The "x" before the line feed
// matters: without it the last "1 2 3" would take the 2 that starts the next line as its fourth
// number, and the row of Next would be lost.
void TestRatingList::megabyte_line_of_almost_rows()
{
    // Every colon is followed by three of the four numbers: each could end
    // the name, none does.
    const QString text = QStringLiteral("1 ") + QStringLiteral("a: 1 2 3 ").repeated(120000)
        + QStringLiteral("x\n2 Next : 5 6 7 8\n");
    QCOMPARE(parse_rating_list(text), QList<RatingEntry>{entry(2, "Next", 5, 6, 7, 8)});
}

void TestRatingList::fifty_megabytes_without_row()
{
    const QString line = QStringLiteral("   12 An engine line without its colon  1.0  2.0  3  4\n");
    // The line has 55 characters, so it is repeated 909090 times, which gives 49999950 characters.
    // The check below guards against a shorter text that would make the test meaningless.
    const QString text = line.repeated(int(50 * 1000 * 1000 / line.size()));
    QVERIFY(text.size() > 49 * 1000 * 1000);
    QCOMPARE(parse_rating_list(text), QList<RatingEntry>{});
}

void TestRatingList::error_columns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    // The ErrorSource as an int; error_columns casts the value it reads in the same way.
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("first_plus");
    QTest::addColumn<double>("first_minus");

    QTest::newRow("Ordo with simulations") << fixture_text(QStringLiteral("ordo-rating-sim.txt")) << 8
                                           << int(ErrorSource::Simulation) << 92.3 << 92.3;
    QTest::newRow("Ordo without") << fixture_text(QStringLiteral("ordo-rating.txt")) << 8 << int(ErrorSource::None)
                                  << 0.0 << 0.0;
    // The titles "+" and "-" announce two more numbers between rating and points, so a row has
    // six: 83.0 goes up and 81.0 down.
    QTest::newRow("margins")
        << QStringLiteral("   # PLAYER  :  RATING  +  -  POINTS  PLAYED  (%)\n   1 A b : 3143.0 83.0 81.0 16.5 28 59\n")
        << 1 << int(ErrorSource::Margins) << 83.0 << 81.0;
    // The row below the SD title has the usual four numbers and is read as if the header were a
    // plain one.
    QTest::newRow("a header of unknown titles changes nothing")
        << QStringLiteral("   # PLAYER  :  RATING  SD  POINTS  PLAYED  (%)\n   1 A : 3143.0 16.5 28 59\n") << 1
        << int(ErrorSource::None) << 0.0 << 0.0;
    // Dashes stand for a missing ERROR value only. In one of two margins they make the row
    // invalid, and the row above it keeps its margins.
    QTest::newRow("one margin dashed: no row")
        << QStringLiteral("# PLAYER : RATING + - POINTS PLAYED (%)\n1 A : 3143.0 83.0 81.0 16.5 28 59\n"
                          "2 B : 3100.0 ---- 81.0 16.5 28 59\n")
        << 1 << int(ErrorSource::Margins) << 83.0 << 81.0;
    QTest::newRow("dashes without an ERROR header: no row")
        << QStringLiteral("   1 A : 3143.0 16.5 28 59\n   2 B : 3100.0 ---- 16.5 28\n") << 1
        << int(ErrorSource::None) << 0.0 << 0.0;
    // The later plain header and row decide for the whole table: both rows are kept, but the
    // source is None and A may not carry an error either.
    QTest::newRow("an ERROR header, then plain rows: none")
        << QStringLiteral("# PLAYER : RATING ERROR POINTS PLAYED (%)\n1 A : 1 2 3 4 5\n"
                          "# PLAYER : RATING POINTS PLAYED (%)\n2 B : 1 2 3 4\n")
        << 2 << int(ErrorSource::None) << 0.0 << 0.0;
}

void TestRatingList::error_columns()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, source);
    QFETCH(double, first_plus);
    QFETCH(double, first_minus);
    const RatingTable table = read_rating_table(text);
    QCOMPARE(table.entries.size(), qsizetype(rows));
    QCOMPARE(int(table.errors), source);
    // Without a source each row is checked for stray errors; with one, only the first row's values
    // are compared.
    if (source == int(ErrorSource::None)) {
        for (const RatingEntry &e : table.entries)
            QVERIFY(!e.err_plus && !e.err_minus);
    } else {
        // An absent error turns into -1, which no case expects, so it shows up as a failed
        // comparison.
        QCOMPARE(table.entries.first().err_plus.value_or(-1), first_plus);
        QCOMPARE(table.entries.first().err_minus.value_or(-1), first_minus);
    }
    // The tail lines of Ordo's list, "White advantage = 117.91 +/- 27.89", are no rows.
    for (const RatingEntry &e : table.entries)
        QVERIFY(!e.name.contains(QLatin1String("advantage")));
}

void TestRatingList::simulation_list_matches_plain_list()
{
    // The same ranking with and without the ERROR column reads alike.
    const QList<RatingEntry> sim = parse_rating_list(fixture_text(QStringLiteral("ordo-rating-sim.txt")));
    QList<RatingEntry> plain = parse_rating_list(fixture_text(QStringLiteral("ordo-rating.txt")));
    QCOMPARE(sim.size(), qsizetype(8));
    // The errors are removed from a copy, as the last check still needs those in sim.
    QList<RatingEntry> stripped = sim;
    for (RatingEntry &e : stripped)
        e.err_plus = e.err_minus = std::nullopt;
    QCOMPARE(stripped, plain);
    QCOMPARE(sim.last().err_plus, std::optional<double>(95.8));
}

void TestRatingList::written_errors_read_back_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("ERROR") << int(ErrorSource::Simulation);
    QTest::newRow("margins") << int(ErrorSource::Margins);
}

void TestRatingList::written_errors_read_back()
{
    QFETCH(int, source);
    QList<RatingEntry> entries{entry(1, "Komodo: Dragon 3.2", 3100.5, 16.5, 28, 59),
                               entry(2, "Sto:ckfish", -20.0, 9.0, 28, 32)};
    entries[0].err_plus = 83.0;
    // An ERROR column has a single figure for both directions, so the two must be equal to come
    // back unchanged. Margins have a column each, and different values reveal a mix-up of the two.
    entries[0].err_minus = source == int(ErrorSource::Margins) ? 81.0 : 83.0;
    entries[1].err_plus = 12.5;
    entries[1].err_minus = source == int(ErrorSource::Margins) ? 7.5 : 12.5;
    // Added last although its rating is the highest: the writer must keep the order it is given.
    // Being an anchor, it has no error, and dashes are written for it with either source.
    entries.append(anchored(entry(3, "Fixed", 3500.0, 15.0, 28, 54)));
    const QString written = write_rating_list(entries, ErrorSource(source));
    QVERIFY2(written.contains(QLatin1String("Fixed                              :  3500.0    ----")), qPrintable(written));
    const RatingTable back = read_rating_table(written);
    QCOMPARE(int(back.errors), source);
    // Two of the names hold a colon of their own, so this also shows that the row's real colon is
    // still found when there are error columns.
    QCOMPARE(back.entries, entries);
}

void TestRatingList::white_advantage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // empty: none

    QTest::newRow("Ordo -W") << fixture_text(QStringLiteral("ordo-rating.txt")) << QStringLiteral("117.91");
    QTest::newRow("anchored") << fixture_text(QStringLiteral("ordo-rating-anchored.txt")) << QStringLiteral("116.18");
    QTest::newRow("with simulations: the +/- goes")
        << fixture_text(QStringLiteral("ordo-rating-sim.txt")) << QStringLiteral("117.91");
    // Zero is a figure like any other and has to be told apart from a list without the line.
    QTest::newRow("not estimated") << QStringLiteral("   1 A : 1 2 3 4\n\nWhite advantage = 0.00\n")
                                   << QStringLiteral("0.00");
    // The carriage return before the line feed must not spoil the number.
    QTest::newRow("negative, CRLF") << QStringLiteral("White advantage = -12.5\r\n") << QStringLiteral("-12.50");
    QTest::newRow("none in a written list") << write_rating_list({entry(1, "A", 1.0, 2.0, 3, 4)}) << QString();
    QTest::newRow("no figure") << QStringLiteral("White advantage = n/a\n") << QString();
    QTest::newRow("other words") << QStringLiteral("White advantages: 12\n") << QString();
}

void TestRatingList::white_advantage()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<double> white = read_white_advantage(text);
    // Compared first, so that a missing value and an unexpected one both fail here, before
    // anything is dereferenced.
    QCOMPARE(white.has_value(), !expected.isEmpty());
    // Two decimals are what Ordo prints, and comparing the text avoids differences in the last
    // bits of the double.
    if (white)
        QCOMPARE(QString::number(*white, 'f', 2), expected);
}

QTEST_GUILESS_MAIN(TestRatingList)
#include "test_rating_list.moc"
