/*
 * Runs the ordo tool on a small league and holds the lists, CSVs and head-to-head files it writes
 * against stored ones or those of a second run; bad input must be refused. The _data slots give
 * rows of arguments; the tests put the path of a written file in place of "@extra", call run_tool
 * with kLists as working directory and check the exit code before reading any output. departure()
 * decides whether a list agrees with real Ordo's, and one test feeds it altered lists to show what
 * it refuses. Output shares dir_, mostly under fixed names, so runs must follow one another.
 */
#include "tool_runner.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QString kOrdo = QStringLiteral(QUORVEL_TOOL_ORDO);
const QString kFixtures = QStringLiteral(QUORVEL_FIXTURES);
// The tournament in two files and real Ordo's lists of it; runs start here,
// so that the list's relative paths are found as Ordo finds them.
const QString kLists = kFixtures + QStringLiteral("/ordo-lists");

// Empty parts are kept, so "a\n" gives two elements, "a" and "". A list without its last newline
// therefore has another line count than one with it.
QStringList lines_of(const QString &text)
{
    return text.split('\n');
}

// "@extra" in the arguments stands for a file of the test's own.
QStringList with_extra(QStringList args, const QString &extra)
{
    args.replaceInStrings(QStringLiteral("@extra"), extra);
    return args;
}

// A list line cut in two: rank followed by rest is the whole line again, which
// departure_sees_a_wrong_list uses to build altered lists. A line of another kind leaves ranked
// false and the strings empty.
struct Row {
    bool ranked = false;
    QString rank;     // the rank column with its blanks
    QString rest;     // name, rating, points, games and per cent as printed
    QString rating;
};

Row row_of(const QString &line)
{
    // The first group ends with the single blank after the rank; further blanks fall to the
    // second. The greedy ".*:" runs to the last colon that is followed by a number and a blank, so
    // a colon within an engine's name does not cut the name short.
    static const QRegularExpression re(QStringLiteral("^(\\s*\\d+ )(.*:\\s*(-?[\\d.]+)\\s.*)$"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return {};
    return {true, m.captured(1), m.captured(2), m.captured(3)};
}

// NAN stands for a line of another form. A <= with it is false, and departure() counts on that.
double white_advantage_in(const QString &line)
{
    static const QRegularExpression re(QStringLiteral("^White advantage = (-?[\\d.]+)$"));
    const QRegularExpressionMatch m = re.match(line);
    return m.hasMatch() ? m.captured(1).toDouble() : NAN;
}

// Where our list departs from real Ordo's, or empty: every line to the byte
// but the white advantage (within 0.1) and the order of engines whose printed
// ratings tie. Exact ties fall to rounding noise in Ordo; the rank column, the
// names and every figure of a tie must still be the same.
QString departure(const QString &ours, const QString &theirs)
{
    const QStringList a = lines_of(ours), b = lines_of(theirs);
    if (a.size() != b.size())
        return QStringLiteral("%1 lines, Ordo has %2").arg(a.size()).arg(b.size());
    for (int i = 0; i < b.size(); ++i) {
        if (b[i].startsWith(QLatin1String("White advantage"))) {
            // Written as a negated <= so that NAN on either side counts as a departure; a plain >
            // 0.1 would let a malformed line pass.
            if (!(std::abs(white_advantage_in(a[i]) - white_advantage_in(b[i])) <= 0.1))
                return a[i] + " | " + b[i];
            continue;
        }
        const Row first = row_of(b[i]);
        if (!first.ranked) {
            if (a[i] != b[i])
                return a[i] + " | " + b[i];
            continue;
        }
        // Gathers the following rows whose printed rating is the same text as the first one's; end
        // is one past the last. Without a tie the group is a single row, and the sorted lists
        // below hold one entry each, which makes it a plain comparison.
        int end = i + 1;
        while (end < b.size() && row_of(b[end]).ranked && row_of(b[end]).rating == first.rating)
            ++end;
        QStringList mine, real;
        for (int k = i; k < end; ++k) {
            const Row x = row_of(a[k]), y = row_of(b[k]);
            // Ranks are compared place by place before the sorting, since only the rest of a row
            // may move within a tie.
            if (!x.ranked || x.rank != y.rank)
                return a[k] + " | " + b[k];
            mine << x.rest;
            real << y.rest;
        }
        // Sorting removes the order within the tie but keeps duplicates, so each row still needs
        // its exact counterpart. The rating is part of rest, so a row of ours with another rating
        // cannot slip into the group.
        mine.sort();
        real.sort();
        if (mine != real)
            return mine.join(" / ") + " | " + real.join(" / ");
        // The loop's ++i then lands on end: a tie at indexes 2 and 3 gives end 4, i becomes 3 and
        // the next pass starts at 4.
        i = end - 1;
    }
    return {};
}

}  // namespace

// Qt Test calls initTestCase first and runs no test if it fails. A slot ending in _data fills the
// table for the slot named without that ending, which then runs once per row.
class TestOrdoLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void follows_ordo_data();
    void follows_ordo();
    void departure_sees_a_wrong_list();
    void synonyms_give_the_whole_league();
    void threshold_thins_only_the_lists_data();
    void threshold_thins_only_the_lists();
    void either_spelling_names_the_engine();
    void unused_options_change_nothing_data();
    void unused_options_change_nothing();
    void bad_inputs_data();
    void bad_inputs();

private:
    QTemporaryDir dir_;
};

void TestOrdoLists::initTestCase()
{
    QVERIFY(QFileInfo(kOrdo).isExecutable());
    QVERIFY(dir_.isValid());
    QVERIFY(QFileInfo::exists(kLists + "/pgn-list.txt"));
}

void TestOrdoLists::follows_ordo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("two files, two spellings")
        << QStringList{"-P", "pgn-list.txt"} << QByteArray() << "ordo-two-files.txt";
    // The list lies in the temporary directory while its entry is a bare file name, so this row
    // passes only if entries are looked up from the working directory and not from beside the
    // list.
    QTest::newRow("-p and a list read together")
        << QStringList{"-p", "league-part1.pgn", "-P", "@extra"} << QByteArray("league-part2.pgn\n")
        << "ordo-two-files.txt";
    QTest::newRow("synonyms") << QStringList{"-P", "pgn-list.txt", "-Y", "synonyms.csv"} << QByteArray()
                              << "ordo-two-files-synonyms.txt";
    // 20 falls between the 14 games of each Minic spelling and the 28 of the other engines, so
    // both spellings leave the list.
    QTest::newRow("threshold") << QStringList{"-P", "pgn-list.txt", "-t", "20"} << QByteArray()
                               << "ordo-two-files-threshold.txt";
    // One names file serves as exclude list here and as include list in the next row: first the
    // games without the named engines, then only those between them.
    QTest::newRow("exclude") << QStringList{"-p", "../league.pgn", "-x", "exclude.txt"} << QByteArray()
                             << "ordo-exclude.txt";
    QTest::newRow("include") << QStringList{"-p", "../league.pgn", "-i", "exclude.txt"} << QByteArray()
                             << "ordo-include.txt";
}

void TestOrdoLists::follows_ordo()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, extra);
    QFETCH(QString, fixture);
    const QString extra_path = dir_.filePath(QStringLiteral("extra-%1.txt").arg(QTest::currentDataTag()));
    if (!extra.isEmpty())
        write_text(extra_path, extra);
    const QString txt = dir_.filePath("follows.txt");
    const ToolRun run = run_tool(kOrdo, with_extra(QStringList{"-W", "-q", "-o", txt} + args, extra_path), {}, kLists);
    QVERIFY(run.finished);
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QString gap = departure(read_text(txt), read_text(kLists + "/" + fixture));
    QVERIFY2(gap.isEmpty(), qPrintable(gap));
}

// The comparison lets tied rows swap and nothing else.
void TestOrdoLists::departure_sees_a_wrong_list()
{
    const QString theirs = read_text(kLists + "/ordo-two-files.txt");
    QVERIFY(departure(theirs, theirs).isEmpty());
    const QStringList lines = lines_of(theirs);
    // Rows 2 and 3 (rofChade and SlowChess, both 2377.8), then 4 and 5
    // (Koivisto and RubiChess), with their names and figures exchanged.
    const auto exchanged = [&lines](int a, int b) {
        QStringList copy = lines;
        copy[a] = row_of(lines[a]).rank + row_of(lines[b]).rest;
        copy[b] = row_of(lines[b]).rank + row_of(lines[a]).rest;
        return copy.join('\n');
    };
    QVERIFY(departure(exchanged(2, 3), theirs).isEmpty());
    // These two ratings do not tie, so the rows fall in different groups and the exchange is
    // refused.
    QVERIFY(!departure(exchanged(4, 5), theirs).isEmpty());
    QStringList ranks_too = lines;
    // Whole lines change places here, ranks included. The names and figures of the tie are still
    // the same set, so it is the rank comparison that refuses this list.
    ranks_too.swapItemsAt(2, 3);
    QVERIFY(!departure(ranks_too.join('\n'), theirs).isEmpty());
    QString points = theirs;
    points.replace(QStringLiteral("4.5      14"), QStringLiteral("4.0      14"));
    QVERIFY(!departure(points, theirs).isEmpty());
    QString advantage = theirs;
    advantage.replace(QStringLiteral("117.91"), QStringLiteral("118.10"));
    QVERIFY(!departure(advantage, theirs).isEmpty());
}

// Folding Minic_3.18 into Minic 3.18 gives the league read whole: the same
// list, CSV and head-to-head file, byte for byte.
void TestOrdoLists::synonyms_give_the_whole_league()
{
    const QString txt = dir_.filePath("syn.txt"), csv = dir_.filePath("syn.csv"), h2h = dir_.filePath("syn-h2h.txt");
    // Reads the two parts, in which one engine goes by two spellings, and folds them; the second
    // run reads the single file and needs no synonyms.
    const ToolRun folded = run_tool(
        kOrdo, {"-W", "-q", "-P", "pgn-list.txt", "-Y", "synonyms.csv", "-o", txt, "-c", csv, "-j", h2h}, {}, kLists);
    QCOMPARE(folded.code, 0);
    const QString whole_txt = dir_.filePath("whole.txt"), whole_h2h = dir_.filePath("whole-h2h.txt");
    const ToolRun whole =
        run_tool(kOrdo, {"-W", "-q", "-p", "../league.pgn", "-o", whole_txt, "-j", whole_h2h}, {}, kLists);
    QCOMPARE(whole.code, 0);
    QCOMPARE(read_text(csv), read_text(kFixtures + "/ordo-rating.csv"));
    QCOMPARE(read_text(txt), read_text(whole_txt));
    QCOMPARE(read_text(h2h), read_text(whole_h2h));
    QVERIFY(!read_text(h2h).contains(QLatin1String("Minic_3.18")));
}

void TestOrdoLists::threshold_thins_only_the_lists_data()
{
    QTest::addColumn<QString>("games");
    // Without -Y the two spellings count as two engines, so the full list has 9 rows for 8 engines
    // and falls to 7 when both go. The limit is inclusive: at 14 the spellings stay, at 15 they
    // are gone, and at 28 the others, with exactly 28 games, remain.
    QTest::addColumn<int>("listed");
    QTest::newRow("0: everyone") << "0" << 9;
    QTest::newRow("14: exactly the Minics' games") << "14" << 9;
    QTest::newRow("15: one more than the Minics played") << "15" << 7;
    QTest::newRow("28: everyone else's games") << "28" << 7;
}

// Engines below the threshold leave the list, the CSV and the head-to-head
// file; everyone else keeps the rating of the whole fit.
void TestOrdoLists::threshold_thins_only_the_lists()
{
    QFETCH(QString, games);
    QFETCH(int, listed);
    const QString txt = dir_.filePath("t.txt"), csv = dir_.filePath("t.csv"), h2h = dir_.filePath("t-h2h.txt");
    const ToolRun run = run_tool(
        kOrdo, {"-W", "-q", "-P", "pgn-list.txt", "-t", games, "-o", txt, "-c", csv, "-j", h2h}, {}, kLists);
    QCOMPARE(run.code, 0);
    const QList<ListRow> rows = rows_in_ordo_layout(read_text(txt));
    QCOMPARE(rows.size(), listed);
    // The reference is real Ordo's list without a threshold. Rows are matched by name, because the
    // dropped ones shift the positions of the rest.
    const QList<ListRow> all = rows_in_ordo_layout(read_text(kLists + "/ordo-two-files.txt"));
    for (const ListRow &row : rows) {
        const auto same = std::find_if(all.begin(), all.end(), [&](const ListRow &r) { return r.name == row.name; });
        QVERIFY2(same != all.end(), qPrintable(row.name));
        QCOMPARE(row.rating, same->rating);
    }
    // trimmed() drops the final newline, which would otherwise count as one more, empty line. The
    // CSV has one line besides the engines', so 7 listed engines make 8 lines.
    QCOMPARE(lines_of(read_text(csv).trimmed()).size(), listed + 1);
    const bool minic = listed == 9;
    QCOMPARE(read_text(csv).contains(QLatin1String("Minic")), minic);
    QCOMPARE(read_text(h2h).contains(QLatin1String("Minic")), minic);
}

// An exclude list and an anchor name either spelling: both go to the main name.
void TestOrdoLists::either_spelling_names_the_engine()
{
    const QString exclude = dir_.filePath("exclude-alias.txt");
    // Mixes a bare alias with a quoted main name, CRLF ends and a blank line, and must still give
    // the list that exclude.txt gives on the whole league.
    write_text(exclude, "Minic_3.18\r\n\r\n\"Nemorino 6.11\"\r\n");
    const QString txt = dir_.filePath("alias-x.txt");
    const ToolRun run = run_tool(kOrdo,
                                 {"-W", "-q", "-P", "pgn-list.txt", "-Y", "synonyms.csv", "-x", exclude, "-o", txt},
                                 {}, kLists);
    QCOMPARE(run.code, 0);
    const QString gap = departure(read_text(txt), read_text(kLists + "/ordo-exclude.txt"));
    QVERIFY2(gap.isEmpty(), qPrintable(gap));

    const QString anchored = dir_.filePath("alias-a.txt");
    const ToolRun anchor = run_tool(
        kOrdo, {"-W", "-P", "pgn-list.txt", "-Y", "synonyms.csv", "-A", "Minic_3.18", "-a", "2000", "-o", anchored},
        {}, kLists);
    QCOMPARE(anchor.code, 0);
    QVERIFY(anchor.out.contains("Anchoring, Minic 3.18 --> 2000.0\n"));
    const QList<ListRow> rows = rows_in_ordo_layout(read_text(anchored));
    // Eight rows, and 28 games for the last (14 from each spelling), show that the two became one
    // engine; the anchor given by the alias holds under the main name.
    QCOMPARE(rows.size(), 8);
    QCOMPARE(rows.last().name, QStringLiteral("Minic 3.18"));
    QCOMPARE(rows.last().rating, 2000.0);
    QCOMPARE(rows.last().games, 28);
}

void TestOrdoLists::unused_options_change_nothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("extra");
    QTest::newRow("a list naming the one PGN, CRLF and blank lines")
        << QStringList{"-P", "@extra"} << QByteArray("\r\n../league.pgn\r\n\r\n");
    QTest::newRow("synonyms of nobody") << QStringList{"-p", "../league.pgn", "-Y", "@extra"}
                                        << QByteArray("\"Absent 1\",\"Absent_1\"\n");
    QTest::newRow("excluding nobody") << QStringList{"-p", "../league.pgn", "-x", "@extra"}
                                      << QByteArray("\"Absent 1\"\n");
    QTest::newRow("including everyone")
        << QStringList{"-p", "../league.pgn", "-i", "@extra"}
        << QByteArray("RubiChess 20220223\nMinic 3.18\nKoivisto 7.15_L1\nNemorino 6.11\nrofChade 2.321\n"
                      "SlowChess Blitz 2.83 avx2\nRevenge 20220211\nEthereal 13.56_NNUE-A27E\n");
    QTest::newRow("threshold 0") << QStringList{"-p", "../league.pgn", "-t", "0"} << QByteArray();
}

// Console and list byte for byte as without the option.
void TestOrdoLists::unused_options_change_nothing()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, extra);
    const QString extra_path = dir_.filePath("unused.txt");
    write_text(extra_path, extra);
    // Runs anew for each row and writes a CSV under its own name, so that both files are there to
    // compare. The consoles must agree too, so neither may show that name.
    const ToolRun plain = run_tool(kOrdo, {"-W", "-p", "../league.pgn", "-c", dir_.filePath("plain.csv")}, {}, kLists);
    QCOMPARE(plain.code, 0);
    const ToolRun run =
        run_tool(kOrdo, with_extra(QStringList{"-W", "-c", dir_.filePath("same.csv")} + args, extra_path), {}, kLists);
    QCOMPARE(run.code, 0);
    QCOMPARE(lines_of(QString::fromUtf8(run.out)), lines_of(QString::fromUtf8(plain.out)));
    QCOMPARE(read_text(dir_.filePath("same.csv")), read_text(dir_.filePath("plain.csv")));
}

void TestOrdoLists::bad_inputs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("extra");
    // In these rows 3 goes with games that cannot be had or used: a PGN or its list not found, a
    // list naming no file, no game left, an anchor whose games are excluded. 2 goes with options
    // and name files that cannot be used, missing ones included.
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("reason");  // every part must be in the message

    QTest::newRow("list file missing") << QStringList{"-P", "nowhere.txt"} << QByteArray() << 3
                                       << QStringList{"PGN list", "nowhere.txt"};
    QTest::newRow("list naming a missing PGN")
        << QStringList{"-P", "@extra"} << QByteArray("league-part1.pgn\nleague-part3.pgn\n") << 3
        << QStringList{"cannot open league-part3.pgn", "listed in"};
    QTest::newRow("list naming no file") << QStringList{"-P", "@extra"} << QByteArray("\n \r\n") << 3
                                         << QStringList{"names no file"};
    QTest::newRow("aliases line that does not parse")
        << QStringList{"-P", "pgn-list.txt", "-Y", "@extra"} << QByteArray("\"Minic 3.18\",\"Minic_3.18\n") << 2
        << QStringList{"synonyms file", "line 1", "never closed"};
    QTest::newRow("alias claimed by two main names")
        << QStringList{"-P", "pgn-list.txt", "-Y", "@extra"}
        << QByteArray("\"Minic 3.18\",\"Minic_3.18\"\n\"Nemorino 6.11\",\"Minic_3.18\"\n") << 2
        << QStringList{"line 2", "\"Minic_3.18\" is claimed by both \"Minic 3.18\" and \"Nemorino 6.11\""};
    QTest::newRow("synonyms file missing") << QStringList{"-P", "pgn-list.txt", "-Y", "nowhere.csv"} << QByteArray()
                                           << 2 << QStringList{"synonyms file", "nowhere.csv"};
    QTest::newRow("exclude list missing") << QStringList{"-P", "pgn-list.txt", "-x", "nowhere.txt"} << QByteArray()
                                          << 2 << QStringList{"exclude list", "nowhere.txt"};
    QTest::newRow("include list with a bad line")
        << QStringList{"-P", "pgn-list.txt", "-i", "@extra"} << QByteArray("\"Minic 3.18\"\n\"Nemorino\" 6.11\n") << 2
        << QStringList{"include list", "line 2"};
    // No synonyms are given, so these are two engines, and the league has no game between them.
    QTest::newRow("include list leaving no game")
        << QStringList{"-P", "pgn-list.txt", "-i", "@extra"} << QByteArray("Minic 3.18\nMinic_3.18\n") << 3
        << QStringList{"no rated games"};
    QTest::newRow("anchor excluded") << QStringList{"-p", "../league.pgn", "-x", "exclude.txt", "-A", "Minic 3.18"}
                                     << QByteArray() << 3 << QStringList{"anchor \"Minic 3.18\""};
    // The file gives the main name and -A the alias, so the clash only shows once the alias has
    // been resolved.
    QTest::newRow("anchored twice through an alias")
        << QStringList{"-P", "pgn-list.txt", "-Y", "synonyms.csv", "-m", "@extra", "-A", "Minic_3.18", "-a", "2000"}
        << QByteArray("\"Minic 3.18\",2100\n") << 2 << QStringList{"\"Minic 3.18\" is anchored twice"};
    QTest::newRow("-t not a number") << QStringList{"-P", "pgn-list.txt", "-t", "many"} << QByteArray() << 2
                                     << QStringList{"-t", "many"};
    QTest::newRow("-t negative") << QStringList{"-P", "pgn-list.txt", "-t", "-3"} << QByteArray() << 2
                                 << QStringList{"-t", "-3"};
    // bad_inputs puts these arguments last, so nothing follows -P that could be taken for its
    // file.
    QTest::newRow("-P without its file") << QStringList{"-p", "../league.pgn", "-P"} << QByteArray() << 2
                                         << QStringList{"-P"};
}

// A non-zero exit, one line naming the reason, and no list left behind.
void TestOrdoLists::bad_inputs()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, extra);
    QFETCH(int, code);
    QFETCH(QStringList, reason);
    const QString extra_path = dir_.filePath("bad.txt");
    write_text(extra_path, extra);
    const QString txt = dir_.filePath("bad-out.txt");
    // A list left by an earlier row would make the last check fail for this one.
    QFile::remove(txt);
    const ToolRun run = run_tool(kOrdo, with_extra(QStringList{"-W", "-o", txt} + args, extra_path), {}, kLists);
    QVERIFY(run.finished);
    QCOMPARE(run.code, code);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(QLatin1String("ordo: ")) && err.endsWith('\n') && err.count('\n') == 1, qPrintable(err));
    for (const QString &part : reason)
        QVERIFY2(err.contains(part), qPrintable(err));
    QVERIFY(!QFileInfo::exists(txt));
}

// The main made here sets up a QCoreApplication, so no display is needed. The moc include has to
// follow because a Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestOrdoLists)
#include "test_ordo_lists.moc"
