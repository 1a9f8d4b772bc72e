/*
 * Runs the ordo command-line tool as a separate process and checks its exit code, its console
 * output and the files it writes. Much of the expected output is kept as fixtures holding Ordo's
 * own lists, CSV files, head-to-head tables and matrix, while other tests write small PGN files of
 * their own. Small helpers cut text into lines, numbers and layout, so that fixed text is compared
 * exactly and simulated figures within a tolerance. Several tests share one run of 1,000
 * simulations, made by whichever of them comes first and kept in members of the test class. Output
 * goes to temporary folders, and the fixtures folder is read from, often as the folder in which
 * the tool runs.
 */
#include "tool_runner.h"

#include "calc/los_readers.h"
#include "calc/run_progress.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <tuple>

namespace {

// Both paths come from macros set by the build. They must expand to string literals, because
// QStringLiteral accepts nothing else.
const QString kOrdo = QStringLiteral(QUORVEL_TOOL_ORDO);
const QString kFixtures = QStringLiteral(QUORVEL_FIXTURES);

// Builds one PGN game with a single move. The result fills both places marked %3, the tag and the
// end of the moves, so the two always agree. The trailing blank line lets callers join games with
// a plain +.
QString game(const QString &white, const QString &black, const QString &result)
{
    // The three-argument form of arg() replaces all markers in one pass, so a name that itself
    // holds something like %2 is not expanded again.
    return QStringLiteral("[White \"%1\"]\n[Black \"%2\"]\n[Result \"%3\"]\n\n1. e4 %3\n\n").arg(white, black, result);
}

// Text ending in a newline gives a last, empty entry, and empty text gives one empty entry.
// Comparing the sizes of two such lists therefore also notices a missing final newline.
QStringList lines_of(const QString &text)
{
    return text.split('\n');
}

// The console without the rows of the convergence table, whose numbers are
// the program's own.
QStringList without_iterations(const QStringList &lines)
{
    QStringList kept;
    // True between the heading of the table and the line "done". Both of these lines are kept
    // themselves, since a line is dropped only when it changes nothing and the flag is set.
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

// The numbers of a text line, in order ("+/-" and signs kept with them).
QList<double> numbers_in(const QString &line)
{
    // Digits inside engine names count too: "SlowChess Blitz 2.83 avx2" gives 2.83 and 2. The
    // number of values before the columns thus depends on the name, which is why callers count
    // columns from the end. A lone "-" or "----" gives no value.
    static const QRegularExpression re(QStringLiteral("[-+]?\\d+(?:\\.\\d+)?"));
    QList<double> values;
    for (auto it = re.globalMatch(line); it.hasNext();)
        values << it.next().captured().toDouble();
    return values;
}

// The line with its numbers blanked out: what must match exactly.
QString layout_of(const QString &line)
{
    // This is the same pattern as in numbers_in, so what is blanked here is exactly what is
    // compared as a value there. Spaces stay, so padding still counts: "  99.5" becomes two spaces
    // and #, " 100.5" one space and #, and the two differ.
    static const QRegularExpression re(QStringLiteral("[-+]?\\d+(?:\\.\\d+)?"));
    // QString::replace changes the string in place, so it works on a copy of the constant
    // argument.
    QString copy = line;
    return copy.replace(re, QStringLiteral("#"));
}

// The margin is relative to the second value: with theirs at 20 and 10 percent, ours may lie from
// 18 to 22. If theirs is 0, only 0 passes, and a NaN on either side fails.
bool within_percent(double ours, double theirs, double percent)
{
    return std::abs(ours - theirs) <= percent / 100 * std::abs(theirs);
}

double white_advantage_in(const QString &list)
{
    // Captures the value itself and leaves out any spread printed after it.
    static const QRegularExpression re(QStringLiteral("White advantage = (-?[\\d.]+)"));
    const QRegularExpressionMatch m = re.match(list);
    // A missing line gives NaN rather than 0. Every comparison with NaN is false, so a check such
    // as abs(a - b) <= 0.1 fails instead of passing by chance.
    return m.hasMatch() ? m.captured(1).toDouble() : NAN;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the table for the test of the same name. Anything declared under private slots is
// taken as a test, so the shared helper has to stay in the plain private section.
class TestOrdoTool : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reproduces_ordo_on_league();
    void console_follows_ordo();
    void anchored_run_matches_ordo();
    void pool_average_and_quiet();
    void list_goes_to_standard_output_without_o();
    void engine_with_all_wins_is_left_out();
    void simulated_list_follows_ordo_data();
    void simulated_list_follows_ordo();
    void simulated_csv_follows_ordo();
    void simulations_are_seeded();
    void head_to_head_follows_ordo_data();
    void head_to_head_follows_ordo();
    void head_to_head_without_simulations();
    void single_anchor_data();
    void single_anchor();
    void anchor_has_no_error_in_simulations_data();
    void anchor_has_no_error_in_simulations();
    void simulations_without_finite_ratings_are_counted();
    void anchor_names_read_as_ordo_reads_them_data();
    void anchor_names_read_as_ordo_reads_them();
    void failures_data();
    void failures();
    void split_pool_names_every_group();
    void superiority_matrix_follows_ordo();
    void superiority_matrix_ignores_the_anchor();
    void superiority_matrix_needs_simulations();
    void simulations_count_their_progress_data();
    void simulations_count_their_progress();

private:
    // One run with -s 1000 -j on the league, shared by the comparisons.
    void run_simulated_league();

    // Shared by all tests of the class and deleted with the object. Tests that use the same file
    // name overwrite each other's output, so a file has to be read before the next run writes to
    // it.
    QTemporaryDir dir_;
    // Contents of the files written by run_simulated_league. They stay empty until that run has
    // passed its checks, and sim_txt_ doubles as the sign that it has been done.
    QString sim_txt_, sim_csv_, sim_h2h_;
};

void TestOrdoTool::initTestCase()
{
    // Runs once before the other tests. If a check fails here, Qt Test skips all of them, so a
    // tool that was not built shows up as one clear failure.
    QVERIFY(QFileInfo(kOrdo).isExecutable());
    QVERIFY(dir_.isValid());
}

void TestOrdoTool::reproduces_ordo_on_league()
{
    const QString txt = dir_.filePath("league.txt");
    const QString csv = dir_.filePath("league.csv");
    // The tool runs in the fixtures folder, so league.pgn can be named without a path. The output
    // paths are absolute and lead to the temporary folder, which keeps the fixtures unchanged.
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", "league.pgn", "-o", txt, "-c", csv}, {}, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());

    const QString ours = read_text(txt);
    const QString theirs = read_text(kFixtures + "/ordo-rating.txt");
    // Every line to the printed decimal, the white advantage within 0.1.
    const QStringList a = lines_of(ours), b = lines_of(theirs);
    // The sizes come first because the loop indexes both lists. A failed QCOMPARE returns from the
    // test, so the loop is not reached with lists of different length.
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        // The white advantage is left out here and compared as a number below, where it has a
        // margin of its own.
        if (!b[i].startsWith(QLatin1String("White advantage")))
            QCOMPARE(a[i], b[i]);
    }
    QVERIFY(std::abs(white_advantage_in(ours) - white_advantage_in(theirs)) <= 0.1);
    QCOMPARE(rows_in_ordo_layout(ours).size(), 8);
    QCOMPARE(read_text(csv), read_text(kFixtures + "/ordo-rating.csv"));
}

void TestOrdoTool::console_follows_ordo()
{
    // With -o the rating list goes to a file, so standard output holds the console messages alone.
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", "league.pgn", "-o", dir_.filePath("c.txt")}, {}, kFixtures);
    QCOMPARE(run.code, 0);
    const QStringList ours = lines_of(QString::fromUtf8(run.out));
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-console.txt"));
    // The iteration rows are removed from both sides, so the lines around the table must still
    // match in text and order.
    QCOMPARE(without_iterations(ours), without_iterations(theirs));
    // The table does show the iterations, the last one converged.
    const int header = ours.indexOf(QStringLiteral("phase iteration    deviation    resolution"));
    const int done = ours.indexOf(QStringLiteral("done"));
    // indexOf gives -1 for a missing line, which fails the first condition. The second asks for at
    // least one row between the heading and "done", and it also makes the index done - 1 below
    // valid.
    QVERIFY(header > 0 && done > header + 1);
    QVERIFY(ours[done - 1].endsWith(QLatin1String("0.00000")));
}

void TestOrdoTool::anchored_run_matches_ordo()
{
    const QString txt = dir_.filePath("anchored.txt");
    // No working folder is given here, so the games and the anchors are named by full paths.
    const ToolRun run = run_tool(kOrdo,
                                 {"-W", "-m", kFixtures + "/ordo-anchors-used.csv", "-p", kFixtures + "/league.pgn",
                                  "-o", txt, "-c", dir_.filePath("anchored.csv")});
    QCOMPARE(run.code, 0);
    const QList<ListRow> ours = rows_in_ordo_layout(read_text(txt));
    const QList<ListRow> theirs = rows_in_ordo_layout(read_text(kFixtures + "/ordo-rating-anchored.txt"));
    QCOMPARE(ours.size(), theirs.size());
    for (const ListRow &want : theirs) {
        // Rows are paired by name and not by position, because ratings that may differ by up to
        // 1.5 can put close engines in another order.
        const auto got = std::find_if(ours.begin(), ours.end(), [&](const ListRow &r) { return r.name == want.name; });
        QVERIFY2(got != ours.end(), qPrintable(want.name));
        QVERIFY2(std::abs(got->rating - want.rating) <= 1.5,
                 qPrintable(QStringLiteral("%1: %2 vs %3").arg(want.name).arg(got->rating).arg(want.rating)));
        // Points are counted from the games and do not depend on the fit, so unlike the rating
        // they have no margin.
        QCOMPARE(got->points, want.points);
    }
    const QString out = QString::fromUtf8(run.out);
    // The console has to report both the anchor it used and that the reference rating is no longer
    // fixed by the average.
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

void TestOrdoTool::pool_average_and_quiet()
{
    const QString txt = dir_.filePath("average.txt");
    // Without -A, the value of -a is the average of the whole pool and not the rating of one
    // engine.
    const ToolRun run = run_tool(kOrdo, {"-q", "-a", "1500", "-p", kFixtures + "/league.pgn", "-o", txt});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.isEmpty());
    const QString list = read_text(txt);
    const QList<ListRow> rows = rows_in_ordo_layout(list);
    QCOMPARE(rows.size(), 8);
    double sum = 0;
    for (const ListRow &row : rows)
        sum += row.rating;
    // Ratings are printed to one decimal, so each may be off by up to 0.05, and so may their mean.
    // The limit of 0.06 leaves a little room above that.
    QVERIFY(std::abs(sum / rows.size() - 1500) < 0.06);
    // Without -W there is no white advantage, and equal scores make equal ratings.
    QCOMPARE(white_advantage_in(list), 0.0);
    QCOMPARE(rows[0].rating, rows[1].rating);
}

void TestOrdoTool::list_goes_to_standard_output_without_o()
{
    // -q silences the console messages, which would otherwise share standard output with the list.
    const ToolRun run = run_tool(kOrdo, {"-q", "-p", kFixtures + "/league.pgn"});
    QCOMPARE(run.code, 0);
    QCOMPARE(rows_in_ordo_layout(QString::fromUtf8(run.out)).size(), 8);
}

void TestOrdoTool::engine_with_all_wins_is_left_out()
{
    // An engine that wins all its games has no finite rating, as any higher rating would fit its
    // results better still. The tool has to set it aside and rate the rest.
    QString pgn;
    for (int i = 0; i < 3; ++i) {
        // In each round Alpha scores 1.5 of 4, Beta 2.5 and Gamma 2. All three have both won and
        // lost, so they keep finite ratings once Crusher is gone.
        pgn += game("Alpha", "Beta", "1-0") + game("Beta", "Alpha", "1-0") + game("Beta", "Gamma", "1/2-1/2")
            + game("Gamma", "Beta", "0-1") + game("Gamma", "Alpha", "1-0") + game("Alpha", "Gamma", "1/2-1/2");
    }
    // Crusher wins once with White and once with Black, so its wins must be recognised for both
    // colours.
    pgn += game("Crusher", "Alpha", "1-0") + game("Beta", "Crusher", "0-1");
    const QString path = dir_.filePath("crusher.pgn");
    write_text(path, pgn.toUtf8());
    const QString txt = dir_.filePath("crusher.txt");
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", path, "-o", txt});
    QCOMPARE(run.code, 0);
    const QString out = QString::fromUtf8(run.out);
    // The count and the name are checked as one piece of text, which also fixes the line break and
    // the indent between them.
    QVERIFY(out.contains(QLatin1String("players with all wins = 1\n   Crusher\n")));
    const QList<ListRow> rows = rows_in_ordo_layout(read_text(txt));
    QCOMPARE(rows.size(), 3);
    for (const ListRow &row : rows) {
        QVERIFY(row.name != QLatin1String("Crusher"));
        QVERIFY(std::isfinite(row.rating));
    }
}

void TestOrdoTool::run_simulated_league()
{
    // Makes the costly run once, for whichever test asks first. This keeps the tests that use it
    // independent of their order, and each can also be run alone.
    if (!sim_txt_.isEmpty())
        return;
    const QString txt = dir_.filePath("sim.txt"), csv = dir_.filePath("sim.csv"), h2h = dir_.filePath("h2h.txt");
    const ToolRun run =
        run_tool(kOrdo, {"-W", "-s", "1000", "-p", "league.pgn", "-o", txt, "-c", csv, "-j", h2h}, {}, kFixtures);
    // A failed check returns from this helper and not from the test that called it. The members
    // are filled only after all checks, so after a failure they stay empty and the caller's own
    // comparison fails too.
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());
    sim_txt_ = read_text(txt);
    sim_csv_ = read_text(csv);
    sim_h2h_ = read_text(h2h);
}

// Line by line against Ordo's list: the same layout, the same ratings,
// points and games, ERROR and the white advantage's spread within 10 %
// (Ordo's own vary from run to run).
void TestOrdoTool::simulated_list_follows_ordo_data()
{
    QTest::addColumn<int>("line");
    // The table has one row per line of the fixture, so a difference is reported for its own line
    // and the remaining lines are still checked.
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-rating-sim.txt"));
    // The line number at the front keeps the row names distinct even where lines are equal or
    // empty.
    for (int i = 0; i < theirs.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(i).arg(theirs[i].left(40)))) << i;
}

void TestOrdoTool::simulated_list_follows_ordo()
{
    QFETCH(int, line);
    run_simulated_league();
    const QStringList ours = lines_of(sim_txt_);
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-rating-sim.txt"));
    // The row number was taken from the fixture, so equal sizes are needed before it can index our
    // list as well.
    QCOMPARE(ours.size(), theirs.size());
    const QString &a = ours[line], &b = theirs[line];
    // Equal layouts mean the same fixed text, the same padding and the same places for numbers.
    // What is left to compare is the values.
    QCOMPARE(layout_of(a), layout_of(b));
    const QList<double> x = numbers_in(a), y = numbers_in(b);
    QCOMPARE(x.size(), y.size());
    // On this line the first number is the advantage and the second its spread. The spread comes
    // from the simulations and gets the wide margin, the advantage a narrow one.
    if (b.startsWith(QLatin1String("White advantage"))) {
        QVERIFY(std::abs(x[0] - y[0]) <= 0.1);
        QVERIFY2(within_percent(x[1], y[1], 10), qPrintable(a));
        return;
    }
    // Recognises an engine's row by the rank at its start and a colon further on. Headings and
    // closing lines do not match, so all their numbers must be equal.
    static const QRegularExpression ranked(QStringLiteral("^\\s*\\d+\\s.*:"));
    const bool row = b.contains(ranked);
    for (int k = 0; k < x.size(); ++k) {
        // A row's numbers: rank, name digits, rating, ERROR, points, played, %.
        const bool error = row && k == x.size() - 4;
        // ERROR is fourth from the end. A row "1 Minic 3.18 : 20.0 10.0 5.5 10 55" gives 1, 3.18,
        // 20.0, 10.0, 5.5, 10 and 55, seven numbers, and index 7 - 4 = 3 is the 10.0. A name with
        // more digits moves the index along with it.
        if (error)
            QVERIFY2(within_percent(x[k], y[k], 10), qPrintable(QStringLiteral("%1 vs %2").arg(a, b)));
        else
            QCOMPARE(x[k], y[k]);
    }
}

void TestOrdoTool::simulated_csv_follows_ordo()
{
    run_simulated_league();
    const QStringList ours = lines_of(sim_csv_);
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-rating-sim.csv"));
    QCOMPARE(ours.size(), theirs.size());
    QCOMPARE(ours[0], theirs[0]);
    // The heading was compared above, so the rows start at 1.
    for (int i = 1; i < theirs.size(); ++i) {
        const QStringList a = ours[i].split(','), b = theirs[i].split(',');
        QCOMPARE(a.size(), b.size());
        for (int k = 0; k < b.size(); ++k) {
            // In a row of seven fields, index 3 is the simulated ERROR, the one field with a
            // margin. All others are compared as text, so their number of decimals counts as well.
            if (b.size() == 7 && k == 3)
                QVERIFY2(within_percent(a[k].toDouble(), b[k].toDouble(), 10), qPrintable(ours[i]));
            else
                QCOMPARE(a[k], b[k]);
        }
    }
}

void TestOrdoTool::simulations_are_seeded()
{
    run_simulated_league();
    // The new files have their own names, and the comparison uses the text held in memory from the
    // shared run.
    const QString txt = dir_.filePath("again.txt"), h2h = dir_.filePath("again-h2h.txt");
    // Same options as the shared run apart from -q and the missing -c. Equal files show that the
    // random numbers repeat from run to run and that neither option affects the results.
    const ToolRun run =
        run_tool(kOrdo, {"-q", "-W", "-s", "1000", "-p", "league.pgn", "-o", txt, "-j", h2h}, {}, kFixtures);
    QCOMPARE(run.code, 0);
    QCOMPARE(read_text(txt), sim_txt_);
    QCOMPARE(read_text(h2h), sim_h2h_);
    // Fewer simulations: other figures, same ratings.
    const ToolRun fewer = run_tool(kOrdo, {"-q", "-W", "-s", "50", "-p", "league.pgn", "-o", txt}, {}, kFixtures);
    QCOMPARE(fewer.code, 0);
    const QString list = read_text(txt);
    // If the lists were equal, the number given with -s would have had no effect on the simulated
    // figures.
    QVERIFY(list != sim_txt_);
    // The ratings come from the real games and not from the simulated ones, so they must not
    // change with the number of simulations.
    const QList<ListRow> a = rows_in_ordo_layout(list), b = rows_in_ordo_layout(sim_txt_);
    QCOMPARE(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        QCOMPARE(a[i].rating, b[i].rating);
}

// Every line of Ordo's head-to-head file: layout, games, wins, draws, losses
// and score equal; the rating difference to the printed decimal (Ordo stops
// its iterations a little short of the exact answer: 101.05 can print as
// 101.1 there and 101.0 here); SD within 10 %; CFS the normal confidence of
// our own Diff and SD, and within 5 points of Ordo's.
void TestOrdoTool::head_to_head_follows_ordo_data()
{
    QTest::addColumn<int>("line");
    // One table row per fixture line, as for the rating list, so that each line passes or fails on
    // its own.
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-head-to-head.txt"));
    for (int i = 0; i < theirs.size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(i).arg(theirs[i].left(40)))) << i;
}

void TestOrdoTool::head_to_head_follows_ordo()
{
    QFETCH(int, line);
    // Each table row calls this, but only the first call in the whole program starts the tool.
    run_simulated_league();
    const QStringList ours = lines_of(sim_h2h_);
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-head-to-head.txt"));
    QCOMPARE(ours.size(), theirs.size());
    const QString &a = ours[line], &b = theirs[line];
    QCOMPARE(layout_of(a), layout_of(b));
    const QList<double> x = numbers_in(a), y = numbers_in(b);
    QCOMPARE(x.size(), y.size());
    // Rows of single opponents are indented by three spaces. The heading of a block contains "vs."
    // and is compared exactly like the other lines.
    const bool opponent = b.startsWith(QLatin1String("   ")) && !b.contains(QLatin1String("vs."));
    // The last three numbers of an opponent's row are Diff, SD and CFS, at n - 3, n - 2 and n - 1.
    // Counting from the end skips the digits in the names.
    const int n = x.size();
    for (int k = 0; k < n; ++k) {
        if (opponent && k == n - 2) {
            QVERIFY2(within_percent(x[k], y[k], 10), qPrintable(a));
        } else if (opponent && k == n - 1) {
            const double diff = x[n - 3], sd = x[n - 2];
            // This is 100 times the normal distribution function at diff / sd. A Diff of 0 gives
            // 50, and a Diff equal to SD gives about 84.1.
            const double cfs = 50 * std::erfc(-diff / (sd * std::sqrt(2.0)));
            // Diff and SD are read back as printed, already rounded, so the CFS worked out from
            // them can differ slightly from the one the tool printed.
            QVERIFY2(std::abs(x[k] - cfs) <= 0.1, qPrintable(a));
            QVERIFY2(std::abs(x[k] - y[k]) <= 5, qPrintable(QStringLiteral("%1 vs %2").arg(a, b)));
        } else if (opponent && k == n - 3) {
            // Allows one step of the last printed decimal. The extra 0.0001 is there because a
            // difference such as 101.1 - 101.0 is not exactly 0.1 in binary.
            QVERIFY2(std::abs(x[k] - y[k]) <= 0.1001, qPrintable(QStringLiteral("%1 vs %2").arg(a, b)));
        } else {
            QCOMPARE(x[k], y[k]);
        }
    }
}

void TestOrdoTool::head_to_head_without_simulations()
{
    const QString h2h = dir_.filePath("plain-h2h.txt");
    // There is no -s here, so the fixture's SD and CFS have nothing to stand against. The rest of
    // the table must still be the same.
    const ToolRun run = run_tool(kOrdo, {"-q", "-W", "-p", "league.pgn", "-j", h2h, "-o", dir_.filePath("p.txt")},
                                 {}, kFixtures);
    QCOMPARE(run.code, 0);
    const QStringList ours = lines_of(read_text(h2h));
    const QStringList theirs = lines_of(read_text(kFixtures + "/ordo-head-to-head.txt"));
    QCOMPARE(ours.size(), theirs.size());
    // Matches the last two columns, SD and CFS, at the end of a line. It serves both to recognise
    // an opponent's row and to replace these columns.
    static const QRegularExpression spread(QStringLiteral(",\\s+[\\d.]+,\\s+[\\d.]+$"));
    int rows = 0;
    for (int i = 0; i < theirs.size(); ++i) {
        // Headings and blank lines have no spread and must match to the letter.
        if (!theirs[i].contains(spread)) {
            QCOMPARE(ours[i], theirs[i]);
            continue;
        }
        // Without simulations there is no spread: "-" in both columns.
        QString expected = theirs[i];
        // The replacement has the padding of the columns, so the layout check also covers the
        // width of the dashes.
        expected.replace(spread, QStringLiteral(",     -,      -"));
        QCOMPARE(layout_of(ours[i]), layout_of(expected));
        const QList<double> x = numbers_in(ours[i]), y = numbers_in(expected);
        QCOMPARE(x.size(), y.size());
        // Stops before the last number. With SD and CFS replaced by dashes, the last one is Diff,
        // which gets its own margin below.
        for (int k = 0; k + 1 < x.size(); ++k)
            QCOMPARE(x[k], y[k]);
        QVERIFY(std::abs(x.last() - y.last()) <= 0.1001);
        ++rows;
    }
    // Eight engines with seven opponents each make 56 rows. The count guards against a pattern
    // that matches nothing and so skips the checks above.
    QCOMPARE(rows, 56);
}

// -A NAME -a ELO: that engine exactly at ELO, the others where the
// unanchored fit puts them relative to it, the white advantage unchanged.
void TestOrdoTool::single_anchor_data()
{
    // The options column leaves out -A, which the test adds itself from the anchor column. The
    // expected rating stands apart, because one row gives no -a at all.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<double>("elo");

    QTest::newRow("-W, a middle engine") << QStringList{"-W", "-a", "3500"} << "RubiChess 20220223" << 3500.0;
    QTest::newRow("without -W, the last") << QStringList{"-a", "1999.5"} << "Minic 3.18" << 1999.5;
    QTest::newRow("-a before -A, negative") << QStringList{"-a", "-120", "-W"} << "rofChade 2.321" << -120.0;
    QTest::newRow("-A without -a takes 2300") << QStringList{"-W"} << "Nemorino 6.11" << 2300.0;
    // The anchors file names the same engine with the same rating, which is accepted. A different
    // rating is refused, as a row in failures_data shows.
    QTest::newRow("-A and the same line in -m")
        << QStringList{"-W", "-a", "3500", "-m", kFixtures + "/ordo-anchors-used.csv"} << "RubiChess 20220223"
        << 3500.0;
}

void TestOrdoTool::single_anchor()
{
    QFETCH(QStringList, options);
    QFETCH(QString, anchor);
    QFETCH(double, elo);
    // The free run has to use -W exactly when the anchored one does, since allowing for the white
    // advantage changes the ratings to be compared.
    const bool white = options.contains(QStringLiteral("-W"));
    // The same league without an anchor. It has no -o, so its list is read from standard output.
    const ToolRun free_run = run_tool(kOrdo, QStringList{"-q", "-p", "league.pgn"} + (white ? QStringList{"-W"}
                                                                                                 : QStringList{}),
                                      {}, kFixtures);
    const QString txt = dir_.filePath("anchor.txt");
    const ToolRun run =
        run_tool(kOrdo, QStringList{"-q", "-p", "league.pgn", "-o", txt, "-A", anchor} + options, {}, kFixtures);
    QCOMPARE(run.code, 0);
    QCOMPARE(free_run.code, 0);
    const QString list = read_text(txt);
    const QList<ListRow> rows = rows_in_ordo_layout(list);
    const QList<ListRow> free_rows = rows_in_ordo_layout(QString::fromUtf8(free_run.out));
    QCOMPARE(rows.size(), 8);
    const bool with_m = options.contains(QStringLiteral("-m"));
    // Returns a copy of the row. The name must be in the list, because the result of the search is
    // dereferenced at once.
    auto find = [](const QList<ListRow> &in, const QString &name) {
        return *std::find_if(in.begin(), in.end(), [&](const ListRow &r) { return r.name == name; });
    };
    QCOMPARE(find(rows, anchor).rating, elo);
    // With -m a second engine is fixed as well. The ratings are then no longer the free ones moved
    // by one amount, so the comparison below does not apply.
    if (with_m) {
        QCOMPARE(find(rows, QStringLiteral("Minic 3.18")).rating, 3400.0);
        return;
    }
    // If the anchor had 20.0 in the free run and is fixed at 3500, the shift is 3480, and an
    // engine at 50.0 must come out at 3530.0. The limit of 0.11 allows one step of the printed
    // decimal.
    const double shift = elo - find(free_rows, anchor).rating;
    for (const ListRow &row : rows)
        QVERIFY2(std::abs(row.rating - (find(free_rows, row.name).rating + shift)) <= 0.11, qPrintable(row.name));
    // Moving all ratings by the same amount leaves their differences alone, and the expected
    // scores depend on those, so the white advantage must stay.
    QVERIFY(std::abs(white_advantage_in(list) - white_advantage_in(QString::fromUtf8(free_run.out))) <= 0.01);
    if (white)
        QVERIFY(std::abs(white_advantage_in(list) - 117.91) <= 0.1);
}

// With simulations an anchor has no error: Ordo prints "----" in its list and
// "-" in its CSV, and the rating list reader reads it as an anchor. Each
// anchor's line is Ordo's own to the byte; every other engine has a number.
void TestOrdoTool::anchor_has_no_error_in_simulations_data()
{
    // The list and csv columns name fixtures of Ordo's output, and args holds the options that set
    // the anchors. An empty csv means that only the list is compared.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QStringList>("anchors");
    QTest::newRow("-A -a") << QStringList{"-A", "RubiChess 20220223", "-a", "3500"}
                           << QStringLiteral("ordo-rating-sim-anchored.txt")
                           << QStringLiteral("ordo-rating-sim-anchored.csv")
                           << QStringList{"RubiChess 20220223"};
    QTest::newRow("two anchors with -m") << QStringList{"-m", "ordo-anchors-two.csv"}
                                         << QStringLiteral("ordo-rating-sim-2anchors.txt") << QString()
                                         << QStringList{"RubiChess 20220223", "Minic 3.18"};
}

void TestOrdoTool::anchor_has_no_error_in_simulations()
{
    QFETCH(QStringList, args);
    QFETCH(QString, list);
    QFETCH(QString, csv);
    QFETCH(QStringList, anchors);
    const QString txt_path = dir_.filePath("anchor-sim.txt");
    const QString csv_path = dir_.filePath("anchor-sim.csv");
    // 200 simulations are enough here, because the errors of the other engines are only checked
    // for being present and of a plausible size.
    const ToolRun run = run_tool(kOrdo,
                                 QStringList{"-q", "-W", "-s", "200"} + args
                                     + QStringList{"-p", "league.pgn", "-o", txt_path, "-c", csv_path},
                                 {}, kFixtures);
    QCOMPARE(run.code, 0);

    // The engines whose ERROR is "----", and every other row's ERROR.
    const auto dashed = [](const QString &text, QList<double> *errors) {
        // The groups are the name and the ERROR column, followed by points, games played and
        // percent. MultilineOption makes ^ and $ match at each line, so the whole list can be
        // searched in one go.
        static const QRegularExpression row(QStringLiteral(R"(^\s*\d+\s+(.+?)\s*:\s*\S+\s+(\S+)\s+\S+\s+\d+\s+\d+$)"),
                                            QRegularExpression::MultilineOption);
        QStringList names;
        for (const QRegularExpressionMatch &m : row.globalMatch(text)) {
            if (m.captured(2) == QLatin1String("----"))
                names.append(m.captured(1));
            else if (errors)
                errors->append(m.captured(2).toDouble());
        }
        // The order in the list follows the ratings. Sorting here and in the expected names makes
        // the comparison independent of it.
        names.sort();
        return names;
    };
    const QString ours = read_text(txt_path);
    const QString theirs = read_text(kFixtures + "/" + list);
    QStringList expected = anchors;
    expected.sort();
    // The fixture is checked first, without collecting errors. This shows that the pattern reads
    // Ordo's own list before it is used to judge ours.
    QCOMPARE(dashed(theirs, nullptr), expected);
    QList<double> errors;
    QCOMPARE(dashed(ours, &errors), expected);
    // Anchors and other engines must add up to the eight in the league, so no row may have escaped
    // the pattern.
    QCOMPARE(errors.size(), 8 - anchors.size());
    for (double e : errors)
        QVERIFY(e > 50);

    // An anchor's whole line, rank aside (engines may tie in another order).
    const auto line_of = [](const QString &text, const QString &name) {
        // The spaces around the name keep it from matching as part of a longer word. An unknown
        // name gives an empty string.
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral(" ") + name + QStringLiteral(" ")))
                return line.mid(5);
        }
        return QString();
    };
    for (const QString &name : anchors) {
        // Without this check, a name missing from both lists would compare two empty strings and
        // pass.
        QVERIFY(!line_of(theirs, name).isEmpty());
        QCOMPARE(line_of(ours, name), line_of(theirs, name));
    }
    if (csv.isEmpty())
        return;
    // In the CSV, from the name on.
    const auto csv_line_of = [](const QString &text, const QString &name) {
        // The closing quote and comma are part of the search, so a name that is only the beginning
        // of another does not match.
        const QString quoted = QLatin1Char('"') + name + QStringLiteral("\",");
        for (const QString &line : lines_of(text)) {
            // The first comma ends the rank field. What follows must start with the quoted name,
            // and the returned part leaves the rank out, since ties may change it.
            const qsizetype at = line.indexOf(QLatin1Char(','));
            if (at > 0 && line.mid(at + 1).startsWith(quoted))
                return line.mid(at + 1);
        }
        return QString();
    };
    for (const QString &name : anchors) {
        const QString mine = csv_line_of(read_text(csv_path), name);
        // The dash is a quoted field of its own. The check also fails on the empty string returned
        // for a missing engine, so the comparison after it cannot pass on two missing lines.
        QVERIFY2(mine.contains(QLatin1String(",\"-\",")), qPrintable(mine));
        QCOMPARE(mine, csv_line_of(read_text(kFixtures + "/" + csv), name));
    }
}

void TestOrdoTool::simulations_without_finite_ratings_are_counted()
{
    // Two engines, two games: many simulated matches are won outright.
    const QString path = dir_.filePath("tiny.pgn");
    // Each engine wins once, so the real games give finite ratings. In a simulated pair of games
    // one engine can easily win both, and that pair then has no finite ratings.
    write_text(path, (game("A", "B", "1-0") + game("B", "A", "1-0")).toUtf8());
    const QString txt = dir_.filePath("tiny.txt");
    const ToolRun run = run_tool(kOrdo, {"-s", "100", "-p", path, "-o", txt});
    QCOMPARE(run.code, 0);
    static const QRegularExpression left(QStringLiteral("\n(\\d+) of them without finite ratings"));
    const QRegularExpressionMatch m = left.match(QString::fromUtf8(run.out));
    QVERIFY2(m.hasMatch(), run.out.constData());
    // Some of the 100 tournaments must be counted as left out, but not all, as the rest are needed
    // for the errors.
    QVERIFY(m.captured(1).toInt() > 0 && m.captured(1).toInt() < 100);
    const QList<double> errors = numbers_in(lines_of(read_text(txt))[2]);
    QVERIFY(errors.size() >= 4 && errors[3] > 0);
}

// Ordo names an engine by its PGN tag with the backslashes kept, and finds
// such a name in an -m file only on an unquoted line.
void TestOrdoTool::anchor_names_read_as_ordo_reads_them_data()
{
    // The reason is a part of the error message and stays empty where the run is expected to
    // succeed. In the byte arrays \\\" stands for a backslash and a quote in the file.
    QTest::addColumn<QByteArray>("anchors");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");

    QTest::newRow("unquoted, as the window saves it") << QByteArray("Quote \\\"Q\\\" Engine, 2500\n\"A\", 2400\n") << 0
                                                       << QString();
    QTest::newRow("unquoted, as a run writes it") << QByteArray("Quote \\\"Q\\\" Engine,2500\n\"A\",2400\n") << 0
                                                   << QString();
    QTest::newRow("quoted with \\\" inside: the empty name")
        << QByteArray("\"Quote \\\"Q\\\" Engine\",2500\n\"A\",2400\n") << 3 << "anchor \"\" is not among";
    QTest::newRow("quoted with doubled quotes: refused")
        << QByteArray("\"Quote \\\"\"Q\\\"\" Engine\",2500\n\"A\",2400\n") << 2 << "line 1: a doubled quote";
}

void TestOrdoTool::anchor_names_read_as_ordo_reads_them()
{
    QFETCH(QByteArray, anchors);
    QFETCH(int, code);
    QFETCH(QString, reason);
    // The name contains real backslashes, the same characters as in the unquoted anchor lines. It
    // goes into the PGN tag as it is and must come back unchanged in the list.
    const QString quoted = QStringLiteral("Quote \\\"Q\\\" Engine");
    QString pgn;
    // All tuples need the same type for the braces to form one list, so the names are QStrings
    // throughout and the results plain literals. Each of the three engines has dropped and gained
    // points, so none is left out for winning or losing everything.
    for (const auto &[white, black, result] :
         {std::tuple{quoted, QStringLiteral("A"), "1-0"}, std::tuple{QStringLiteral("A"), quoted, "1-0"},
          std::tuple{quoted, QStringLiteral("B"), "1/2-1/2"}, std::tuple{QStringLiteral("B"), QStringLiteral("A"), "0-1"},
          std::tuple{QStringLiteral("A"), QStringLiteral("B"), "1/2-1/2"}})
        pgn += game(white, black, QLatin1String(result));
    // A folder for each table row, so no anchors file or list from an earlier row can be picked
    // up.
    QTemporaryDir dir;
    write_text(dir.filePath("games.pgn"), pgn.toUtf8());
    write_text(dir.filePath("anchors.csv"), anchors);

    const ToolRun run =
        run_tool(kOrdo, {"-q", "-m", "anchors.csv", "-p", "games.pgn", "-o", "out.txt"}, {}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.code, code);
    // For the refused files the message is the whole result, and there is no list to read.
    if (code != 0) {
        QVERIFY2(QString::fromUtf8(run.err).contains(reason), run.err.constData());
        return;
    }
    const QList<ListRow> rows = rows_in_ordo_layout(read_text(dir.filePath("out.txt")));
    QCOMPARE(rows.size(), 3);
    // Both anchors must have their exact ratings, which shows that their names were matched with
    // the games. The third engine is free, so only its name is checked.
    for (const ListRow &row : rows) {
        if (row.name == quoted)
            QCOMPARE(row.rating, 2500.0);
        else if (row.name == QLatin1String("A"))
            QCOMPARE(row.rating, 2400.0);
        else
            QCOMPARE(row.name, QStringLiteral("B"));
    }
}

void TestOrdoTool::failures_data()
{
    // The expected codes fall into groups: 2 for wrong options or an unusable anchors file, 3 for
    // games that cannot be read or that lack a named anchor, 4 for a pool without finite ratings
    // and 5 for output that cannot be written.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("pgn");
    QTest::addColumn<QByteArray>("anchors");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");

    // Both engines have a win and a loss, so these games can be rated. In the rows that use them,
    // the failure comes from the options or the anchors.
    const QByteArray good = (game("A", "B", "1-0") + game("B", "A", "1-0") + game("A", "B", "1/2-1/2")).toUtf8();
    // Asks for a list and a CSV, so that the test can see that neither is left behind.
    const QStringList normal{"-p", "games.pgn", "-o", "out.txt", "-c", "out.csv"};
    QTest::newRow("PGN that does not exist") << QStringList{"-p", "missing.pgn", "-o", "out.txt"} << good
                                             << QByteArray() << 3 << "missing.pgn";
    QTest::newRow("PGN without a finished game")
        << normal << (game("A", "B", "*") + game("B", "A", "*")).toUtf8() << QByteArray() << 3 << "no rated games";
    // "A" is among the games and "Zed" is not, so the message has to name the one that is missing.
    QTest::newRow("anchor not among the games") << (QStringList{"-m", "anchors.csv"} + normal) << good
                                                << QByteArray("\"A\",3000\n\"Zed\",2900\n") << 3 << "\"Zed\"";
    QTest::newRow("anchors file with a bad rating") << (QStringList{"-m", "anchors.csv"} + normal) << good
                                                    << QByteArray("\"A\", 3000\n\"B\", strong\n") << 2 << "line 2";
    QTest::newRow("anchors file missing") << (QStringList{"-m", "nowhere.csv"} + normal) << good << QByteArray() << 2
                                          << "nowhere.csv";
    QTest::newRow("unknown option") << (QStringList{"-z"} + normal) << good << QByteArray() << 2 << "-z";
    QTest::newRow("option without its value") << QStringList{"-p", "games.pgn", "-o"} << good << QByteArray() << 2
                                              << "-o";
    QTest::newRow("average that is no number") << (QStringList{"-a", "high"} + normal) << good << QByteArray() << 2
                                                << "high";
    QTest::newRow("no PGN given") << QStringList{"-o", "out.txt"} << good << QByteArray() << 2 << "-p";
    // A and B met only each other, while C, D and E are linked through D. Neither group has an
    // all-wins or all-losses engine, so the missing link is the sole cause.
    QTest::newRow("pool split in two")
        << normal << (game("A", "B", "1-0") + game("B", "A", "1-0") + game("C", "D", "1-0") + game("D", "C", "1-0")
                      + game("D", "E", "1/2-1/2"))
                         .toUtf8()
        << QByteArray() << 4 << "A, B";
    // With a single decisive game A has only won and B only lost, so nobody remains who could be
    // rated.
    QTest::newRow("every engine beaten or unbeaten") << normal << game("A", "B", "1-0").toUtf8() << QByteArray() << 4
                                                     << "no finite";
    QTest::newRow("-s that is no number") << (QStringList{"-s", "many"} + normal) << good << QByteArray() << 2
                                          << "-s";
    QTest::newRow("-s negative") << (QStringList{"-s", "-5"} + normal) << good << QByteArray() << 2 << "-5";
    // A spread cannot be worked out from a single tournament, so the smallest useful number is
    // refused along with the negative one.
    QTest::newRow("-s of one tournament") << (QStringList{"-s", "1"} + normal) << good << QByteArray() << 2 << "-s";
    QTest::newRow("-A without its name") << (normal + QStringList{"-A"}) << good << QByteArray() << 2 << "-A";
    QTest::newRow("-A engine not among the games") << (QStringList{"-A", "Zed", "-a", "3000"} + normal) << good
                                                   << QByteArray() << 3 << "\"Zed\"";
    // The counterpart of the row in single_anchor_data where both options agree on the rating.
    QTest::newRow("-A against -m with another rating")
        << (QStringList{"-A", "A", "-a", "3000", "-m", "anchors.csv"} + normal) << good
        << QByteArray("\"A\",2900\n") << 2 << "anchored twice";
    // The list and the CSV could be written here and only the -j file cannot. The test still
    // expects no list, so one bad output path must hold back the others too.
    QTest::newRow("-j file that cannot be written")
        << (normal + QStringList{"-j", "no/such/folder/h2h.txt"}) << good << QByteArray() << 5 << "no/such/folder";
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
    // An empty column means that no anchors file is written at all.
    if (!anchors.isEmpty())
        write_text(dir.filePath("anchors.csv"), anchors);

    const ToolRun run = run_tool(kOrdo, args, {}, dir.path());
    QVERIFY(run.finished);
    QCOMPARE(run.code, code);
    // One line naming the reason (for a split pool, then one line per
    // group), and no rating list left behind.
    const QString err = QString::fromUtf8(run.err);
    // The prefix tells the user which program is speaking, and the final newline is needed for the
    // split that follows.
    QVERIFY2(err.startsWith(QLatin1String("ordo: ")) && err.endsWith('\n'), qPrintable(err));
    // Cutting off the last newline avoids an empty entry at the end, which would fail the check
    // for group lines.
    const QStringList lines = err.chopped(1).split('\n');
    // mid(1) leaves out the line with the reason. For a message of one line the rest is empty and
    // the loop does nothing.
    for (const QString &line : lines.mid(1))
        QVERIFY2(line.startsWith(QLatin1String("ordo: group ")), qPrintable(err));
    QVERIFY2(err.contains(reason), qPrintable(err));
    // Checked for every row, including those that do not ask for a CSV, as the file must not exist
    // there either.
    QVERIFY(!QFileInfo::exists(dir.filePath("out.txt")));
    QVERIFY(!QFileInfo::exists(dir.filePath("out.csv")));
}

// A league, a separate match and a newcomer without a point: the newcomer is
// left out (named with the all-losses players), then each group that is left
// is named on a line of its own after the reason.
void TestOrdoTool::split_pool_names_every_group()
{
    const QString txt = dir_.filePath("split.txt");
    const ToolRun run = run_tool(kOrdo, {"-W", "-p", "bayeselo-reference/disconnected.pgn", "-o", txt}, {}, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 4);
    QVERIFY(!QFileInfo::exists(txt));
    // The newcomer is reported on standard output, apart from the error, because leaving it out is
    // not what makes the run fail.
    QVERIFY2(QString::fromUtf8(run.out).contains("players w/ all losses = 1\n   Zero 0.1\n"), run.out.constData());
    // The whole error output is compared, with the empty last entry standing for the final
    // newline. A group's line names at most six engines here and counts the rest, so 6 and "2
    // more" are the eight of the league.
    QCOMPARE(QString::fromUtf8(run.err).split('\n'),
             QStringList({"ordo: not well connected by games; no finite ratings: the engines form groups that never "
                          "met; Alpha 1.0, Beta 2.0 have no games linking to the others",
                          "ordo: group 1 of 2: RubiChess 20220223, Minic 3.18, Koivisto 7.15_L1, Nemorino 6.11, "
                          "rofChade 2.321, SlowChess Blitz 2.83 avx2 and 2 more",
                          "ordo: group 2 of 2: Alpha 1.0, Beta 2.0", ""}));
}

// -C against real Ordo's matrix on the league: the same layout to the byte
// once the figures are blanked, the same names in the same order, and each
// confidence within the spread of 1,000 simulated tournaments.
void TestOrdoTool::superiority_matrix_follows_ordo()
{
    const QString cfs = dir_.filePath("cfs.csv");
    // The names are compared in order, so this run uses the same games and -W setting as the
    // rating comparisons, with 1,000 simulations for the matrix.
    const ToolRun run = run_tool(kOrdo, {"-W", "-s", "1000", "-p", "league.pgn", "-o", dir_.filePath("cfs-list.txt"),
                                         "-C", cfs},
                                 {}, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    const QString ours_text = read_text(cfs);
    const QString theirs_text = read_text(kFixtures + "/ordo-cfs-matrix.csv");
    const QStringList ours = lines_of(ours_text), theirs = lines_of(theirs_text);
    QCOMPARE(ours.size(), theirs.size());
    // section(',', 2) is everything from the third field on, the figures of the matrix. Their
    // values vary with the simulations, so they are blanked and compared as numbers further down.
    for (int i = 0; i < theirs.size(); ++i)
        QCOMPARE(layout_of(ours[i].section(',', 2)), layout_of(theirs[i].section(',', 2)));
    // The first two fields hold the names with their digits. They are compared unblanked, since
    // layout_of would hide a difference between two versions of an engine.
    for (int i = 0; i < theirs.size(); ++i)
        QCOMPARE(ours[i].section(',', 0, 1), theirs[i].section(',', 0, 1));

    const std::optional<CalculatorLos> a = read_ordo_cfs_matrix(ours_text);
    const std::optional<CalculatorLos> b = read_ordo_cfs_matrix(theirs_text);
    // The readers return nothing for text they cannot read, so both results are checked before
    // they are used.
    QVERIFY(a && b);
    QCOMPARE(a->names, b->names);
    double widest = 0;
    for (int r = 0; r < b->size(); ++r) {
        for (int c = 0; c < b->size(); ++c) {
            // An engine has no confidence over itself, so the diagonal is skipped.
            if (r == c)
                continue;
            // Probabilities run from 0 to 1 and are scaled to points: 0.971 against 0.950 is a gap
            // of 2.1. Both values are looked up by name.
            const double gap = 100 * std::abs(*a->at(a->names[r], a->names[c]) - *b->at(b->names[r], b->names[c]));
            QVERIFY2(gap <= 3.0, qPrintable(QStringLiteral("%1 over %2: %3 points apart")
                                                .arg(b->names[r], b->names[c]).arg(gap)));
            widest = std::max(widest, gap);
            // Row over column and column over row make a whole.
            QCOMPARE(std::round(1000 * (*a->at(a->names[r], a->names[c]) + *a->at(a->names[c], a->names[r]))),
                     1000.0);
        }
    }
    // For information only: it shows how much of the 3.0 points was used, without affecting the
    // result.
    qInfo("largest gap to Ordo's matrix: %.1f points", widest);
}

// Fixing one engine moves every rating together: the matrix stays.
void TestOrdoTool::superiority_matrix_ignores_the_anchor()
{
    const QString free = dir_.filePath("cfs-free.csv"), anchored = dir_.filePath("cfs-anchored.csv");
    // Both runs write their list to the same file, which is never read. Only the two matrices are
    // kept apart.
    for (const QStringList &args :
         {QStringList{"-C", free}, QStringList{"-A", "RubiChess 20220223", "-a", "3500", "-C", anchored}}) {
        const ToolRun run = run_tool(kOrdo, QStringList{"-W", "-s", "1000", "-q", "-p", "league.pgn", "-o",
                                                        dir_.filePath("cfs-any.txt")} + args,
                                     {}, kFixtures);
        QVERIFY(run.finished);
        QCOMPARE(run.code, 0);
    }
    const std::optional<CalculatorLos> a = read_ordo_cfs_matrix(read_text(free));
    const std::optional<CalculatorLos> b = read_ordo_cfs_matrix(read_text(anchored));
    QVERIFY(a && b);
    QCOMPARE(a->names, b->names);
    // The limit is one thousandth plus room for binary rounding, far tighter than the 3 points
    // allowed against Ordo. It can be so tight because both runs are made by the same seeded tool
    // on the same games.
    for (qsizetype k = 0; k < a->probability.size(); ++k)
        QVERIFY(std::abs(a->probability[k] - b->probability[k]) <= 0.0011);
}

// Without simulations there is no spread to judge by: no file.
void TestOrdoTool::superiority_matrix_needs_simulations()
{
    const QString cfs = dir_.filePath("cfs-none.csv");
    const ToolRun run = run_tool(kOrdo, {"-W", "-q", "-p", "league.pgn", "-o", dir_.filePath("cfs-none.txt"), "-C", cfs},
                                 {}, kFixtures);
    QVERIFY(run.finished);
    // Asking for a matrix without simulations is not an error: the run succeeds and the file is
    // just not written.
    QCOMPARE(run.code, 0);
    QVERIFY(!QFileInfo::exists(cfs));
}

// While it simulates, ordo prints a counter at each hundredth of the way and
// at the end, in the form the window reads; -q keeps it quiet.
void TestOrdoTool::simulations_count_their_progress_data()
{
    QTest::addColumn<int>("simulations");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<int>("lines");
    // A hundredth of 1,000 is 10, so 100 counters appear. For 250 the step would be 2.5, and there
    // must still be 100 of them. Seven tournaments cannot fill a hundred steps, so each one is
    // reported once.
    QTest::newRow("1000: every tenth") << 1000 << false << 100;
    QTest::newRow("250: not a round step") << 250 << false << 100;
    QTest::newRow("7: each one") << 7 << false << 7;
    QTest::newRow("quiet") << 50 << true << 0;
}

void TestOrdoTool::simulations_count_their_progress()
{
    QFETCH(int, simulations);
    QFETCH(bool, quiet);
    QFETCH(int, lines);
    const QString txt = dir_.filePath("progress.txt");
    QStringList args{"-W", "-s", QString::number(simulations), "-p", "league.pgn", "-o", txt};
    if (quiet)
        args.prepend("-q");
    const ToolRun run = run_tool(kOrdo, args, {}, kFixtures);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QList<SimulationCount> counts;
    // The output is read with simulation_progress, which gives nothing for lines that are no
    // counters. A change in the printed form would therefore show up here as a wrong count.
    for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        if (const std::optional<SimulationCount> count = simulation_progress(line))
            counts.append(*count);
    }
    QCOMPARE(counts.size(), lines);
    for (qsizetype i = 0; i < counts.size(); ++i) {
        QCOMPARE(counts[i].total, simulations);
        // The counter must strictly rise, so no value may be printed twice, even where the step is
        // not a whole number.
        QVERIFY(i == 0 || counts[i].done > counts[i - 1].done);
    }
    // last() needs a list with entries. The size was compared with lines above, so this condition
    // is enough.
    if (lines > 0)
        QCOMPARE(counts.last().done, simulations);
    // The counters come before the list is written, while it simulates.
    const qsizetype last_counter = run.out.lastIndexOf("Simulation ");
    // The two searched texts differ after "Simulat", so the heading is not mistaken for a counter.
    // A missing counter gives -1 and fails, while a quiet run has no counters to place.
    QVERIFY(quiet || (last_counter > run.out.indexOf("Simulated tournaments") && last_counter >= 0));
}

// Supplies a main without a graphical application, so the tests need no display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestOrdoTool)
#include "test_ordo_tool.moc"
