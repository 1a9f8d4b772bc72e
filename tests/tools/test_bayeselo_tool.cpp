/*
 * Runs the BayesElo tool as a separate process, feeds it command scripts on standard input and
 * compares its output with recorded output of the real program. Our tables and the recorded ones
 * are parsed into rows and matched by engine name, within one point where rounding may differ and
 * exactly where things are counted. Other tests cover the prompts, the failing commands and their
 * exit codes, ratings in special pools, and the los table. A script goes through two levels: games
 * are loaded at the ResultSet prompt, "elo" opens the rating commands, and each "x" leaves one
 * level.
 */
#include "tool_runner.h"

#include "calc/bayeselo_convert_detail.h"
#include "calc/los_readers.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The tool's path and the fixture folder come in as macros that must be defined when this test is
// compiled.
const QString kBayesElo = QStringLiteral(QUORVEL_TOOL_BAYESELO);
const QString kFixtures = QStringLiteral(QUORVEL_FIXTURES);

// The order matters: mm computes the ratings, offset moves them so that the named engine stands at
// 3500, and only then does ratings print them. The two x commands close both levels.
const QByteArray kLeagueScript =
    "readpgn league.pgn\nelo\nmm\nexactdist\noffset 3500 RubiChess 20220223\nratings\nx\nx\n";

// Builds one PGN game with a single move. The result fills both places marked %3, so the tag and
// the end of the move text agree.
QString game(const QString &white, const QString &black, const QString &result)
{
    return QStringLiteral("[White \"%1\"]\n[Black \"%2\"]\n[Result \"%3\"]\n\n1. e4 %3\n\n").arg(white, black, result);
}

// Times of day are the program's own: 00:00:00,00 stands for any.
QString without_times(QString text)
{
    // For example 12:34:56,78 becomes 00:00:00,00. Only the tool's own output passes through here;
    // the recorded text is compared as it is stored.
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d,\\d\\d"));
    return text.replace(time, QStringLiteral("00:00:00,00"));
}

// A row of a real BayesElo's table in either layout, reduced to what both
// print; the current layout's exact points and wins, losses and draws are
// kept (-1 in the classic layout, which shows only per cents).
struct RealRow {
    QString name;
    int elo = 0;
    int plus = 0;
    int minus = 0;
    int games = 0;
    int score = 0;  // per cent
    int oppo = 0;
    int draws = 0;  // per cent
    double points = -1;
    int wins = -1;
    int losses = -1;
    int draw_count = -1;
};

// Halves round away from zero: 5 points from 8 games are 62.5, which gives 63. The number of games
// must not be zero.
int whole_per_cent(double part, int games)
{
    return static_cast<int>(std::lround(100 * part / games));
}

RealRow real_row(const TableRow &r)
{
    // The values are assigned by position, so their order must follow the fields of RealRow. The
    // integers among them would swap without a compile error.
    return {r.name,
            r.elo,
            r.plus,
            r.minus,
            r.games,
            whole_per_cent(r.points, r.games),
            r.oppo,
            whole_per_cent(r.draws, r.games),
            r.points,
            r.wins,
            r.losses,
            r.draws};
}

// Runs the reader for the current layout and then the classic pattern over the same text, so the
// caller need not know the layout. A row must match only one of the two, or it would be listed
// twice.
QList<RealRow> parse_real_table(const QString &text)
{
    // Rank Name Elo + - games score oppo. draws
    static const QRegularExpression classic(QStringLiteral(
        "^\\s*\\d+ (.+?)\\s+(-?\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)%\\s+(-?\\d+)\\s+(\\d+)% $"));
    QList<RealRow> rows;
    for (const TableRow &r : parse_ratings_table(text))
        rows.append(real_row(r));
    for (const QString &line : text.split('\n')) {
        // The name is matched as short as possible but must leave seven number columns behind it,
        // so a name with blanks and digits such as "RubiChess 20220223" is still taken whole.
        const QRegularExpressionMatch m = classic.match(line);
        // Rows added here fill only the first eight fields; the exact points and counts keep their
        // -1.
        if (m.hasMatch())
            rows.append({m.captured(1), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                         m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt(), m.captured(8).toInt()});
    }
    return rows;
}

// A template because the level is needed for our rows and the recorded ones, which share only the
// elo member used here.
template <typename Row>
double average_elo(const QList<Row> &rows)
{
    double sum = 0;
    for (const Row &r : rows)
        sum += r.elo;
    // An empty list gives 0 instead of a division by zero.
    return rows.isEmpty() ? 0 : sum / rows.size();
}

}  // namespace

class TestBayesEloTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void matches_real_bayeselo_data();
    void matches_real_bayeselo();
    void prompts_interleave_as_bayeselo();
    void commands_that_fail_data();
    void commands_that_fail();
    void offset_without_name_sets_the_average();
    void unbeaten_engine_gets_finite_rating();
    void end_of_input_ends_the_session();
    void los_matches_real_bayeselo();
    void los_before_mm_fails();
};

void TestBayesEloTool::initTestCase()
{
    // When initTestCase fails, Qt Test skips the other tests, so a tool that was not built shows
    // up as one clear failure.
    QVERIFY(QFileInfo(kBayesElo).isExecutable());
}

void TestBayesEloTool::matches_real_bayeselo_data()
{
    QTest::addColumn<QString>("pgn");
    QTest::addColumn<QString>("offset");  // the offset command before ratings, if any
    QTest::addColumn<QString>("reference");

    const QString r = QStringLiteral("bayeselo-reference/");
    // The one reference in the classic layout; having no exact counts, it is compared by its per
    // cents alone.
    QTest::newRow("league, classic layout, offset") << "league.pgn" << "offset 3500 RubiChess 20220223"
                                                    << "bayeselo-classic.txt";
    QTest::newRow("league") << "league.pgn" << "" << r + "bayeselo-newer-layout.txt";
    QTest::newRow("league, offset") << "league.pgn" << "offset 3500 RubiChess 20220223"
                                    << r + "bayeselo-newer-layout-offset.txt";
    QTest::newRow("few draws, wide spread") << r + "lowdraw.pgn" << "" << r + "lowdraw-newer.txt";
    QTest::newRow("two engines") << r + "match.pgn" << "" << r + "match-newer.txt";
    QTest::newRow("sparse Swiss") << r + "swiss-sparse.pgn" << "" << r + "swiss-sparse-newer.txt";
    QTest::newRow("groups that never met, a newcomer without a point")
        << r + "disconnected.pgn" << "" << r + "bayeselo-disconnected-newer.txt";
}

// Ratings within 1 point of the real program's once both are centred (or the
// offset fixes the same engine), margins within 1, games and scores equal.
void TestBayesEloTool::matches_real_bayeselo()
{
    QFETCH(QString, pgn);
    QFETCH(QString, offset);
    QFETCH(QString, reference);
    // The offset line is left out when the column is empty. It stands after mm, which computes the
    // ratings, and before ratings, which prints them.
    const QByteArray script = "readpgn " + pgn.toUtf8() + "\nelo\nmm\nexactdist\n"
        + (offset.isEmpty() ? QByteArray() : offset.toUtf8() + "\n") + "ratings\nx\nx\n";
    const ToolRun run = run_tool(kBayesElo, {}, script, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    const QList<TableRow> ours = parse_ratings_table(QString::fromUtf8(run.out));
    const QList<RealRow> theirs = parse_real_table(read_text(kFixtures + "/" + reference));
    // Without this, a reference that no pattern matches would give an empty list, and the loop
    // below would have nothing to compare.
    QVERIFY(theirs.size() >= 2);
    QCOMPARE(ours.size(), theirs.size());
    // Ratings are fixed only up to a common shift, so without an offset each list is measured from
    // its own average. Ours at 10 and -10 and theirs at 15 and -5 have levels 0 and 5, and both
    // become 10 and -10. With an offset the scale is already pinned, so nothing is subtracted.
    const double our_level = offset.isEmpty() ? average_elo(ours) : 0;
    const double their_level = offset.isEmpty() ? average_elo(theirs) : 0;
    for (const RealRow &want : theirs) {
        // Matched by name and not by position, since engines whose ratings lie within the
        // tolerance may change places.
        const auto got = std::find_if(ours.begin(), ours.end(), [&](const TableRow &r) { return r.name == want.name; });
        QVERIFY2(got != ours.end(), qPrintable(want.name));
        const QString what = QStringLiteral("%1: ours %2 +%3 -%4 oppo %5, real %6 +%7 -%8 oppo %9")
                                 .arg(want.name)
                                 .arg(got->elo)
                                 .arg(got->plus)
                                 .arg(got->minus)
                                 .arg(got->oppo)
                                 .arg(want.elo)
                                 .arg(want.plus)
                                 .arg(want.minus)
                                 .arg(want.oppo);
        QVERIFY2(std::abs((got->elo - our_level) - (want.elo - their_level)) <= 1, qPrintable(what));
        // The average opponent is on the same scale as the ratings, so it takes the same shift.
        QVERIFY2(std::abs((got->oppo - our_level) - (want.oppo - their_level)) <= 1, qPrintable(what));
        QVERIFY2(std::abs(got->plus - want.plus) <= 1, qPrintable(what));
        QVERIFY2(std::abs(got->minus - want.minus) <= 1, qPrintable(what));
        QCOMPARE(got->games, want.games);
        // Our row is reduced to whole per cents by the same function as the recorded ones, so both
        // layouts are compared alike.
        const RealRow ours_reduced = real_row(*got);
        QCOMPARE(ours_reduced.score, want.score);
        QCOMPARE(ours_reduced.draws, want.draws);
        // Counted, not rounded: the current layout's points and results match exactly.
        if (want.points >= 0) {
            QCOMPARE(got->points, want.points);
            QCOMPARE(got->wins, want.wins);
            QCOMPARE(got->losses, want.losses);
            QCOMPARE(got->draws, want.draw_count);
        }
        // The printed score may be off by the rounding of one decimal, at most 0.05: 1 point from
        // 3 games is 33.33 and prints as 33.3. The extra 0.001 leaves room for floating-point
        // error.
        QVERIFY2(std::abs(got->score - 100 * got->points / got->games) < 0.051, qPrintable(what));
    }
    // Δ is the distance to the row above (before rounding), the first row's is 0.
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const int above = i == 0 ? ours[i].elo : ours[i - 1].elo;
        // Each printed Elo can be off by half a point, so their difference can be off by one. With
        // 10.4 above 5.6 the distance is 4.8, but the rounded ratings 10 and 6 differ by 4.
        QVERIFY2(std::abs(ours[i].delta - (above - ours[i].elo)) <= 1.0, qPrintable(ours[i].name));
    }
    if (!offset.isEmpty()) {
        const auto fixed = std::find_if(ours.begin(), ours.end(),
                                        [](const TableRow &r) { return r.name == QLatin1String("RubiChess 20220223"); });
        QVERIFY(fixed != ours.end());
        // The engine named in the offset must land on the number exactly, with no tolerance.
        QCOMPARE(fixed->elo, 3500);
    }
}

void TestBayesEloTool::prompts_interleave_as_bayeselo()
{
    const ToolRun run = run_tool(kBayesElo, {}, kLeagueScript, kFixtures);
    // The recorded output stops at the last prompt, without its line end.
    const QStringList ours = without_times(QString::fromUtf8(run.out)).chopped(1).split('\n');
    // The real program moves its cursor back over its progress counters.
    const QStringList theirs =
        read_text(kFixtures + "/bayeselo-newer-layout-offset.txt").remove(QLatin1Char('\r')).split('\n');
    // Makes sure that the last character cut off above really was the line end after the final
    // prompt.
    QVERIFY(run.out.endsWith("ResultSet>\n"));
    QCOMPARE(ours.size(), theirs.size());
    // Everything but the numbers of the table rows is the same, header, rules
    // and notes included; the first line is the readpgn count, which names
    // the games ignored too.
    QVERIFY(ours[0].startsWith(QLatin1String("ResultSet>112 game(s) loaded")));
    // The sizes were found equal above, so the index is valid in both lists.
    for (int i = 1; i < ours.size(); ++i) {
        // Lines starting with three blanks are table rows, whose numbers may differ by a point.
        // Equal length still shows that the columns are equally wide.
        if (!theirs[i].startsWith(QLatin1String("   ")))
            QCOMPARE(ours[i], theirs[i]);
        else
            QCOMPARE(ours[i].size(), theirs[i].size());
    }
}

void TestBayesEloTool::commands_that_fail_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");
    // An unknown command is only reported and leaves the exit code at 0; a known command that
    // cannot do its work makes it 3. The session goes on in both cases.
    QTest::addColumn<int>("code");

    QTest::newRow("unknown command in the result set") << QByteArray("hello\nreadpgn games.pgn\nx\n")
                                                       << "Unknown command: hello" << 0;
    QTest::newRow("unknown command among the ratings")
        << QByteArray("readpgn games.pgn\nelo\nplot 3\nmm\nratings\nx\nx\n") << "Unknown command: plot" << 0;
    // mm is a rating command, so at the ResultSet prompt it is as unknown as a misspelt word.
    QTest::newRow("rating command before elo") << QByteArray("mm\nx\n") << "Unknown command: mm" << 0;
    QTest::newRow("PGN that does not exist") << QByteArray("readpgn nowhere.pgn\nx\n") << "nowhere.pgn" << 3;
    // A and B never play C or D, so without the prior nothing fixes the distance between the
    // pairs. C also wins both games against D, which pushes their distance towards infinity.
    QTest::newRow("pool split in two, without the prior")
        << QByteArray("readpgn split.pgn\nelo\nprior 0\nmm\nratings\nx\nx\n") << "no finite ratings" << 3;
    QTest::newRow("ratings before mm") << QByteArray("readpgn games.pgn\nelo\nratings\nx\nx\n") << "run mm first"
                                       << 3;
    QTest::newRow("offset for an engine not in the games")
        << QByteArray("readpgn games.pgn\nelo\nmm\noffset 3000 Nobody\nratings\nx\nx\n") << "no player named Nobody"
        << 3;
    QTest::newRow("mm without games") << QByteArray("elo\nmm\nx\nx\n") << "no games loaded" << 3;
}

void TestBayesEloTool::commands_that_fail()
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
    // Searches the whole output, messages included; the expected "no finite ratings" passes
    // because "finite" contains neither word.
    QVERIFY(!out.contains(QLatin1String("nan")) && !out.contains(QLatin1String("inf")));
}

void TestBayesEloTool::offset_without_name_sets_the_average()
{
    const ToolRun run =
        run_tool(kBayesElo, {}, "readpgn league.pgn\nelo\nmm\noffset 2000\nratings\nx\nx\n", kFixtures);
    const QList<TableRow> rows = parse_ratings_table(QString::fromUtf8(run.out));
    // The league has eight engines; the check also keeps the division below from running on an
    // empty list.
    QCOMPARE(rows.size(), 8);
    double sum = 0;
    for (const TableRow &row : rows)
        sum += row.elo;
    // Each printed rating is rounded by at most half a point, so their average cannot be further
    // off than that.
    QVERIFY(std::abs(sum / rows.size() - 2000) <= 0.5);
}

void TestBayesEloTool::unbeaten_engine_gets_finite_rating()
{
    QTemporaryDir dir;
    // A beats B once with each colour and plays nobody else, so it has 2 points from 2 games. The
    // results alone would put no upper bound on its rating.
    write_text(dir.filePath("g.pgn"), (game("A", "B", "1-0") + game("B", "A", "0-1") + game("B", "C", "1/2-1/2")
                                       + game("C", "B", "1-0"))
                                          .toUtf8());
    // The file name stands in quotes here, so this run also shows that readpgn accepts them.
    const ToolRun run = run_tool(kBayesElo, {}, "readpgn \"g.pgn\"\nelo\nmm\nexactdist\nratings\nx\nx\n", dir.path());
    QCOMPARE(run.code, 0);
    const QList<TableRow> rows = parse_ratings_table(QString::fromUtf8(run.out));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].name, QStringLiteral("A"));
    QCOMPARE(rows[0].score, 100.0);
    QCOMPARE(rows[0].points, 2.0);
    QCOMPARE(rows[0].wins, 2);
    // First place alone would not be enough: both margins must be above zero for a perfect score
    // too.
    QVERIFY(rows[0].elo > rows[1].elo && rows[0].plus > 0 && rows[0].minus > 0);
}

void TestBayesEloTool::end_of_input_ends_the_session()
{
    // The script stops at the rating prompt without any x, so the end of standard input has to
    // close both levels with exit code 0.
    const ToolRun run = run_tool(kBayesElo, {}, "readpgn league.pgn\nelo\nmm\n", kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.startsWith("ResultSet>112 game(s) loaded, 0 game(s) with unknown result ignored.\n"));
}

QTEST_GUILESS_MAIN(TestBayesEloTool)
// los after the ratings, against a real BayesElo's on the league: the same
// layout once the figures are blanked, each percentage within 1.
void TestBayesEloTool::los_matches_real_bayeselo()
{
    const ToolRun run =
        run_tool(kBayesElo, {}, "readpgn league.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n", kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    const QString ours = QString::fromUtf8(run.out);
    const QString theirs = read_text(kFixtures + "/bayeselo-los.txt");
    QStringList names;
    for (const RatingEntry &e : bayeselo::read_table(theirs).entries)
        names.append(e.name);
    // The loops below run to 8 and index this list, so its size is settled first.
    QCOMPARE(names.size(), 8);
    const std::optional<CalculatorLos> a = read_bayeselo_los(ours, names);
    const std::optional<CalculatorLos> b = read_bayeselo_los(theirs, names);
    // Both tables must have been read before the loops dereference them.
    QVERIFY(a && b);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // An engine has no chance of superiority over itself, so the diagonal holds nothing to
            // compare.
            if (r == c)
                continue;
            // The stored values are fractions; times 100 they become the per cents of the table,
            // where a difference of 1 is allowed for.
            const double x = 100 * *a->at(names[r], names[c]), y = 100 * *b->at(names[r], names[c]);
            QVERIFY2(std::abs(x - y) <= 1.0,
                     qPrintable(QStringLiteral("%1 over %2: ours %3, real %4").arg(names[r], names[c]).arg(x).arg(y)));
        }
    }
    // The header and rows are laid out as BayesElo lays them out: the same
    // header, each name padded alike, each row as long.
    const auto block = [](const QString &text) {
        const QStringList lines = text.split('\n');
        // With a regular expression, indexOf wants the whole line to match, hence the closing
        // ".*".
        const qsizetype head = lines.indexOf(QRegularExpression(QStringLiteral("ResultSet-EloRating> +Sl ro .*")));
        // Nine lines are the header and one row for each of the eight engines; no header gives an
        // empty list, which fails the size check below.
        return head < 0 ? QStringList() : lines.mid(head, 9);
    };
    const QStringList ours_block = block(ours), theirs_block = block(theirs);
    QCOMPARE(ours_block.size(), 9);
    QCOMPARE(ours_block.size(), theirs_block.size());
    QCOMPARE(ours_block[0], theirs_block[0]);
    for (int i = 1; i < 9; ++i) {
        QCOMPARE(ours_block[i].size(), theirs_block[i].size());
        // The first 27 characters cover the name and its padding, which must be identical; the
        // figures after them may differ and are held only to the same total length.
        QCOMPARE(ours_block[i].left(27), theirs_block[i].left(27));
    }
}

void TestBayesEloTool::los_before_mm_fails()
{
    const ToolRun run = run_tool(kBayesElo, {}, "readpgn league.pgn\nelo\nlos\nx\nx\n", kFixtures);
    QVERIFY(run.finished);
    // los needs the ratings that mm computes. Asked too early it reports that and sets exit code
    // 3, and the x commands still end the session normally.
    QCOMPARE(run.code, 3);
    QVERIFY(run.out.contains("los: no ratings yet"));
}

#include "test_bayeselo_tool.moc"
