/*
 * Compares scan_pgn_engines, which collects the White and Black names of a PGN file block by
 * block, with a plain reading of the same bytes line by line through pgn_tag_name. One table of
 * contents and expected names feeds both, so the slow reading vouches for the table and the table
 * for the scanner at many block sizes. Further tests give the scanner huge, binary and unopenable
 * inputs, run rating_list_names on rating tables, and hold the scanner's names to those of the
 * rating core. Test inputs go through write_file into one temporary folder shared by the whole
 * run, which initTestCase checks first.
 */
#include "support/files.h"
#include "support/reference_rules.h"
#include "anchors/pgn_engines.h"
#include "results/rating_list_names.h"
#include "ratingcore/pgn_name.h"
#include "ratingcore/pgn_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

// Qt Test runs the private slots as tests, once per row where a slot of the same name ending in
// _data supplies rows. write_file stays out of the slots section so that it is not taken for a
// test.
class TestPgnEngines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void tag_rule_data();
    void tag_rule();

    void scans_data();
    void scans();
    void all_rows_in_one_file_at_every_block_size();

    void league_both_scans_data();
    void league_both_scans();
    void many_blocks_of_mixed_lines();
    void binary_file_matches_line_reading();
    void ten_megabyte_single_line_data();
    void ten_megabyte_single_line();

    void folder_fails();
    void missing_file_fails();
    void unreadable_file_fails();
    void read_failure_after_open_fails();
    void device_fails_data();
    void device_fails();
    void named_pipe_fails_without_blocking();

    void rating_list_fixtures_data();
    void rating_list_fixtures();
    void rating_list_rows_data();
    void rating_list_rows();

    void name_blanks_are_qt_spaces();
    void broken_characters_are_no_blanks_data();
    void broken_characters_are_no_blanks();
    void engine_scan_and_rating_core_agree_data();
    void engine_scan_and_rating_core_agree();

private:
    QString write_file(const QByteArray &bytes);

    // Lives as long as the test object and then removes its contents, so a file written by one
    // test stays on disk while later ones run, unless the test deletes it.
    QTemporaryDir dir_;
    // Raised before each name is built, so the first file is game1.pgn and no later call
    // overwrites an earlier file.
    int files_ = 0;
};

namespace {

// Names by Unicode code point, worked out from UCS-4 (the reader's order).
void sort_by_code_points(QStringList &names)
{
    // Comparing the QStrings themselves would go by UTF-16 unit: U+1D11E is stored as D834 DD1E
    // and would come before U+FEFF. By code point it comes after, and the table holds both, so the
    // choice shows in the combined test.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
}

}  // namespace

namespace {

// One file content with the names each kind of scan must give. Both lists are compared as they
// stand, so they must be written in code point order and without repeats.
struct ScanRow {
    const char *title;
    QByteArray content;
    // Expected with drop_unknown set: the empty name, "?" and "Unknown" are left out.
    QStringList silent;
    // Expected with drop_unknown off: those three stay, so a value of one blank appears here as an
    // empty string.
    QStringList button;
};

QByteArray bytes(const char *text)
{
    // The length is found by looking for the first NUL, so a row built this way cannot contain
    // one. The binary test passes an explicit size for that reason.
    return QByteArray(text);
}

// Every White and Black tag line of the table below, with what each scan keeps.
const QList<ScanRow> &scan_rows()
{
    // The first row stays first: all_rows_in_one_file_at_every_block_size
    // puts the rows one after the other and its mark must open the file.
    static const QList<ScanRow> rows{
        {"byte-order mark at the start skipped", bytes("\xEF\xBB\xBF[White \"Marked\"]\n"), {"Marked"},
         {"Marked"}},
        {"White and Black sorted", bytes("[White \"Engine Alpha\"]\n[Black \"Beta 2\"]\n"),
         {"Beta 2", "Engine Alpha"}, {"Beta 2", "Engine Alpha"}},
        {"sorted by character code",
         bytes("[White \"alpha\"]\n[Black \"Zeta\"]\n[White \"rofChade\"]\n[Black \"Revenge\"]\n"),
         {"Revenge", "Zeta", "alpha", "rofChade"}, {"Revenge", "Zeta", "alpha", "rofChade"}},
        {"repeats listed once",
         bytes("[White \"A\"]\n[Black \"B\"]\n\n[White \"B\"]\n[Black \"A\"]\n[White \"A\"]\n"),
         {"A", "B"}, {"A", "B"}},
        {"indented tags", bytes("   [White \"A\"]\n\t\t[Black \"B\"]\n \t [White \"C\"]\n"),
         {"A", "B", "C"}, {"A", "B", "C"}},
        {"Unicode blanks before the tag",
         bytes("\u3000[White \"A\"]\n\u00A0[Black \"B\"]\n\u2000 \u205F[White \"C\"]\n\u1680[Black \"D\"]\n"),
         {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
        {"small-letter tag names", bytes("[white \"A\"]\n[BLACK \"B\"]\n"), {}, {}},
        {"tag names that only start with White or Black",
         bytes("[WhiteElo \"3400\"]\n[BlackTitle \"GM\"]\n[Whites \"X\"]\n"), {}, {}},
        {"empty value", bytes("[White \"\"]\n[Black \"\"]\n"), {}, {}},
        {"? and Unknown", bytes("[White \"?\"]\n[Black \"Unknown\"]\n"), {}, {"?", "Unknown"}},
        {"dropped names compared exactly after trimming",
         bytes("[White \" Unknown \"]\n[Black \"unknown\"]\n[White \"??\"]\n"), {"??", "unknown"},
         {"??", "Unknown", "unknown"}},
        {"single-blank value", bytes("[White \" \"]\n"), {}, {""}},
        {"two tags on one line", bytes("[White \"A\"] [Black \"B\"]\n"), {"A"}, {"A"}},
        {"escaped quotes kept", bytes("[White \"Deep \\\"Blue\\\" 2\"]\n"), {"Deep \\\"Blue\\\" 2"},
         {"Deep \\\"Blue\\\" 2"}},
        {"escaped quote before the bracket ends the value", bytes("[Black \"A \\\"B\\\"]\n"), {"A \\\"B\\"},
         {"A \\\"B\\"}},
        {"trailing junk after the bracket", bytes("[White \"A\"] {note \"]} [Black \"B\"]\n"), {"A"}, {"A"}},
        {"later quote-bracket ignored", bytes("[White \"A\"]\"]\n"), {"A"}, {"A"}},
        {"bracket inside the value", bytes("[Black \"A]B\"]\n"), {"A]B"}, {"A]B"}},
        {"name trimmed", bytes("[White \"  Padded\t\"]\n"), {"Padded"}, {"Padded"}},
        {"tab and several blanks after the tag name", bytes("[White\t\"A\"]\n[Black  \t \"B\"]\n"),
         {"A", "B"}, {"A", "B"}},
        {"Unicode blank after the tag name", bytes("[White\u00A0\"A\"]\n[Black\u3000\"B\"]\n"), {"A", "B"},
         {"A", "B"}},
        {"no blank after the tag name", bytes("[White\"A\"]\n"), {}, {}},
        {"blank inside the bracket", bytes("[ White \"A\"]\n"), {}, {}},
        {"blank before the closing bracket", bytes("[White \"A\" ]\n"), {}, {}},
        {"unclosed value", bytes("[White \"A\n[Black \"B\"]\n"), {"B"}, {"B"}},
        {"value cut by a line end", bytes("[White \"A\n\"]\n[Black \"\r\"]\r"), {}, {}},
        {"quote as the first character", bytes("[White \"\"\"]\n[Black \"\"]\"]\n"), {"\"", "\"]"},
         {"\"", "\"]"}},
        {"CRLF line ends", bytes("[White \"A\"]\r\n[Black \"B\"]\r\n"), {"A", "B"}, {"A", "B"}},
        {"CR line ends", bytes("[White \"A\"]\r[Black \"B\"]\r"), {"A", "B"}, {"A", "B"}},
        {"tag after a lone CR in a move line", bytes("1. e4 e5\r[White \"A\"]\r\n"), {"A"}, {"A"}},
        {"clock comments in the move text",
         bytes("1. e4 { [%clk 0:03:00] } e5 { [%clk 0:02:59] [%eval 0.2] }\n[White \"A\"]\n"), {"A"}, {"A"}},
        {"other tags before a lone CR",
         bytes("[Event \"x\"] [Round \"1\"]\r[White \"A\"] [x]\r\t[Black \"B\"]"), {"A", "B"}, {"A", "B"}},
        {"no final line end", bytes("[Event \"x\"]\n[White \"A\"]"), {"A"}, {"A"}},
        {"tags inside move text", bytes("1. e4 {[White \"X\"]} e5\n  1-0 [Black \"Y\"]\n"), {}, {}},
        {"byte-order mark inside the file is not white space",
         bytes("[White \"A\"]\n\xEF\xBB\xBF[Black \"B\"]\n"), {"A"}, {"A"}},
        {"byte-order mark opening a value kept", bytes("[White \"\xEF\xBB\xBFMarked\"]\n"),
         {QStringLiteral("\uFEFFMarked")}, {QStringLiteral("\uFEFFMarked")}},
        {"value of only a byte-order mark is a name", bytes("[Black \"\xEF\xBB\xBF\"]\n"),
         {QStringLiteral("\uFEFF")}, {QStringLiteral("\uFEFF")}},
        {"invalid UTF-8 replaced", bytes("[White \"Bad\xFF\xFEName\"]\n"), {QStringLiteral("Bad\uFFFD\uFFFDName")},
         {QStringLiteral("Bad\uFFFD\uFFFDName")}},
        {"cut UTF-8 sequence at the value's end", bytes("[Black \"Caf\xC3\"]\n"), {QStringLiteral("Caf\uFFFD")},
         {QStringLiteral("Caf\uFFFD")}},
        {"invalid byte as the only character", bytes("[Black \"\xC3\"]\n"), {QStringLiteral("\uFFFD")},
         {QStringLiteral("\uFFFD")}},
        {"non-ASCII names", bytes("[White \"\u00C9lan \u265E\"]\n[Black \"\u00C4rger\"]\n[White \"\U0001D11E\"]\n"),
         {QStringLiteral("\u00C4rger"), QStringLiteral("\u00C9lan \u265E"), QStringLiteral("\U0001D11E")},
         {QStringLiteral("\u00C4rger"), QStringLiteral("\u00C9lan \u265E"), QStringLiteral("\U0001D11E")}},
        {"multi-byte first character then quotes", bytes("[White \"\u00E9\"\"]\n"), {QStringLiteral("\u00E9\"")},
         {QStringLiteral("\u00E9\"")}},
        {"no White or Black tag", bytes("[Event \"x\"]\n\n1. e4 *\n"), {}, {}},
        {"empty file", QByteArray(), {}, {}},
    };
    // The list is a function static built on the first call, so the reference stays valid for both
    // tests that walk it.
    return rows;
}

// What reading the file as text line by line and applying the tag rule to
// every line gives: the behaviour the block scanner must reproduce.
QStringList names_by_lines(const QByteArray &content, bool drop_unknown)
{
    // Decoding the whole content at once settles two table rows: a byte-order mark at the very
    // start is dropped while one further on stays as U+FEFF, and invalid bytes become U+FFFD
    // before any line is examined.
    const QString text = QString::fromUtf8(content);
    QSet<QString> names;
    qsizetype start = 0;
    // With <= an empty file, or the empty rest after a final line end, still gets one pass; it
    // holds no tag and adds nothing. The step to end + 1 then carries start past the size and ends
    // the loop.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        // No value means the line is no tag line. A value may still be the empty string, which is
        // a different result and is filtered separately below.
        if (const std::optional<QString> name = pgn_tag_name(QStringView(text).mid(start, end - start))) {
            if (!drop_unknown || !(name->isEmpty() || *name == QLatin1String("?") || *name == QLatin1String("Unknown")))
                names.insert(*name);
        }
        // CR and LF each end a line, so "A\r\nB" is seen as A, an empty line and B. The empty one
        // yields no name, which makes CRLF need no case of its own.
        start = end + 1;
    }
    // The set removes repeats but has no dependable order, so the names are sorted before anyone
    // compares them.
    QStringList sorted(names.cbegin(), names.cend());
    sort_by_code_points(sorted);
    return sorted;
}

// Already in code point order, where small letters follow capitals, so rofChade comes last. The
// scan result is compared with this list directly.
const QStringList kLeagueEngines{
    "Ethereal 13.56_NNUE-A27E", "Koivisto 7.15_L1", "Minic 3.18", "Nemorino 6.11",
    "Revenge 20220211", "RubiChess 20220223", "SlowChess Blitz 2.83 avx2", "rofChade 2.321",
};

} // namespace

void TestPgnEngines::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the other tests, so they may take the folder
    // for granted.
    QVERIFY(dir_.isValid());
}

QString TestPgnEngines::write_file(const QByteArray &content)
{
    const QString path = dir_.filePath(QStringLiteral("game%1.pgn").arg(++files_));
    QFile file(path);
    // A failed open or a short write comes back as an empty path, which a caller can test before
    // scanning. On success the QFile destructor flushes and closes on return, so the scanner finds
    // the bytes on disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestPgnEngines::tag_rule_data()
{
    QTest::addColumn<QString>("line");
    // Needed beside the name because two outcomes look alike without it: a line that is no tag,
    // and a tag whose trimmed name is empty.
    QTest::addColumn<bool>("yields");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain White tag") << "[White \"Engine Alpha\"]" << true << "Engine Alpha";
    QTest::newRow("plain Black tag") << "[Black \"Beta 2\"]" << true << "Beta 2";
    QTest::newRow("line end and blanks around") << "  \t[White \"A\"]  \r\n" << true << "A";
    QTest::newRow("value trimmed") << "[White \"\t A \"]" << true << "A";
    // The value ends at the first quote that has a bracket right behind it. Taking the last such
    // pair would give A"] [Black "B instead of A.
    QTest::newRow("shortest value") << "[White \"A\"] [Black \"B\"]" << true << "A";
    QTest::newRow("escaped quotes kept") << "[White \"x \\\"y\\\" z\"]" << true << "x \\\"y\\\" z";
    // One blank counts as a value and is trimmed to nothing, so the line yields an empty name; the
    // next row, with no character between the quotes, yields no name at all.
    QTest::newRow("blank value gives the empty name") << "[White \" \"]" << true << "";
    QTest::newRow("empty value") << "[White \"\"]" << false << "";
    QTest::newRow("WhiteElo") << "[WhiteElo \"3400\"]" << false << "";
    QTest::newRow("small letters") << "[white \"A\"]" << false << "";
    QTest::newRow("no blank after the tag name") << "[Black\"A\"]" << false << "";
    QTest::newRow("no closing bracket") << "[White \"A\"" << false << "";
    QTest::newRow("no opening quote") << "[White A\"]" << false << "";
    QTest::newRow("text before the bracket") << "x [White \"A\"]" << false << "";
    // This single character takes two UTF-16 units, so the first character of a value must not be
    // assumed to be one QChar.
    QTest::newRow("surrogate pair as first character")
        << QStringLiteral("[White \"\U0001D11E\"]") << true << QStringLiteral("\U0001D11E");
    QTest::newRow("empty line") << "" << false << "";
}

void TestPgnEngines::tag_rule()
{
    QFETCH(QString, line);
    QFETCH(bool, yields);
    QFETCH(QString, name);
    const std::optional<QString> got = pgn_tag_name(line);
    QCOMPARE(got.has_value(), yields);
    // An optional without a value must not be dereferenced. In rows that yield nothing the name
    // column is just filler.
    if (yields)
        QCOMPARE(*got, name);
}

void TestPgnEngines::scans_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("silent");
    QTest::addColumn<QStringList>("button");

    // The title becomes the row's name in the test output, and scans can be run for that one row
    // by it.
    for (const ScanRow &row : scan_rows())
        QTest::newRow(row.title) << row.content << row.silent << row.button;
}

void TestPgnEngines::scans()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, silent);
    QFETCH(QStringList, button);

    // The line reading is held to the hand-written lists before the scanner is touched. A failure
    // here therefore points at the table or the tag rule, a failure further down at the block
    // scanner.
    QCOMPARE(names_by_lines(content, true), silent);
    QCOMPARE(names_by_lines(content, false), button);

    const QString path = write_file(content);
    QVERIFY(!path.isEmpty());
    // Leaving out the block argument tests the scanner's own default size; the loop below sets it
    // explicitly.
    const PgnScan quiet = scan_pgn_engines(path, true);
    QVERIFY(quiet.ok);
    QCOMPARE(quiet.names, silent);
    const PgnScan loud = scan_pgn_engines(path, false);
    QVERIFY(loud.ok);
    QCOMPARE(loud.names, button);

    // Blocks of every size up to the file's: each line is cut at each place.
    for (qint64 block = 1; block <= content.size(); ++block) {
        // Size 1 makes every byte a block of its own, and the largest size takes the file in one
        // piece. The unfiltered scan is used because its list contains everything the filtered one
        // has. An empty file skips the loop.
        const PgnScan cut = scan_pgn_engines(path, false, block);
        QVERIFY(cut.ok);
        // The message names the block size, without which a failure could not be repeated by hand.
        QVERIFY2(cut.names == button, qPrintable(QStringLiteral("block size %1").arg(block)));
    }
}

// Rows that pass alone could still disturb one another, for instance when an unclosed value
// swallows the next line. Here each row is read with others before or after it.
void TestPgnEngines::all_rows_in_one_file_at_every_block_size()
{
    QByteArray content;
    QSet<QString> silent_set;
    QSet<QString> button_set;
    for (const ScanRow &row : scan_rows()) {
        // The added line end keeps rows apart that have none of their own: [White "A"] at the end
        // of one row would otherwise run into the first line of the next. After a row ending in CR
        // it merely completes a CRLF.
        content += row.content + '\n';
        // Names such as A and B recur in many rows, and the combined file must list them once.
        silent_set.unite(QSet<QString>(row.silent.cbegin(), row.silent.cend()));
        button_set.unite(QSet<QString>(row.button.cbegin(), row.button.cend()));
    }
    QStringList silent(silent_set.cbegin(), silent_set.cend());
    QStringList button(button_set.cbegin(), button_set.cend());
    // Merging mixes the rows' separate orders, so the sorting inside each row no longer helps.
    sort_by_code_points(silent);
    sort_by_code_points(button);
    QCOMPARE(names_by_lines(content, true), silent);
    QCOMPARE(names_by_lines(content, false), button);

    const QString path = write_file(content);
    QVERIFY(!path.isEmpty());
    // Even the largest of these blocks is far shorter than the file, so each scan has to carry
    // unfinished lines across many cuts. At size 1 the three bytes E3 80 80 of U+3000 arrive in
    // three separate blocks.
    for (qint64 block = 1; block <= 64; ++block) {
        const PgnScan quiet = scan_pgn_engines(path, true, block);
        const PgnScan loud = scan_pgn_engines(path, false, block);
        QVERIFY(quiet.ok && loud.ok);
        QVERIFY2(quiet.names == silent, qPrintable(QStringLiteral("silent, block size %1").arg(block)));
        QVERIFY2(loud.names == button, qPrintable(QStringLiteral("button, block size %1").arg(block)));
    }
}

void TestPgnEngines::league_both_scans_data()
{
    QTest::addColumn<bool>("drop_unknown");
    // Zero is a marker of this test: the block argument is then left out. It is not passed on to
    // the scanner.
    QTest::addColumn<qint64>("block");

    QTest::newRow("silent scan") << true << qint64(0);
    QTest::newRow("button scan") << false << qint64(0);
    // Sizes 4093 and 7 are odd, so the cuts drift against any even spacing in the file.
    QTest::newRow("silent scan, odd small blocks") << true << qint64(4093);
    QTest::newRow("button scan, tiny blocks") << false << qint64(7);
}

void TestPgnEngines::league_both_scans()
{
    QFETCH(bool, drop_unknown);
    QFETCH(qint64, block);
    const QString path = fixture_path("league.pgn");
    const PgnScan scan = block > 0 ? scan_pgn_engines(path, drop_unknown, block)
                                   : scan_pgn_engines(path, drop_unknown);
    QVERIFY2(scan.ok, qPrintable(scan.error));
    QCOMPARE(scan.names, kLeagueEngines);
    // Spelled out because it shows the kind of sorting: ignoring case, rofChade would stand
    // between Revenge and RubiChess, and SlowChess would be last.
    QCOMPARE(scan.names.last(), QStringLiteral("rofChade 2.321"));
}

void TestPgnEngines::many_blocks_of_mixed_lines()
{
    // Several megabytes of move lines of every length between tag lines with
    // mixed indentation and line ends, each tag naming a new engine, so that a
    // tag lost or cut at any block boundary shows.
    const char *const indents[] = {"", " ", "\t", "\u3000", "  \t"};
    const char *const ends[] = {"\n", "\r\n", "\r"};
    // The fixed seed gives the same file on every run, so a failure can be repeated.
    QRandomGenerator random(20220226);
    QByteArray content;
    QSet<QString> expected;
    int serial = 0;
    while (content.size() < 6 * 1024 * 1024) {
        // The length runs from 0 to 899, about 450 on average, so six megabytes hold some 13,000
        // tags. Length 0 puts an empty line before the tag.
        const int move_length = random.bounded(900);
        QByteArray moves(move_length, 'e');
        for (int i = 7; i < move_length; i += 11)
            moves[i] = ' ';
        // Puts the beginning of a tag in the middle of a move line, where it must not count
        // because text stands before it. The replacement is as long as the 11 bytes it covers, and
        // the guard ensures that those bytes exist.
        if (move_length > 40)
            moves.replace(20, 11, "{[White \"]}");
        // A random line end after the moves puts the tag on a line of its own whichever of the
        // three is drawn.
        content += moves + ends[random.bounded(3)];
        ++serial;
        // Serial 7 gives "Engine 000007" followed by a blank and two characters of two and three
        // UTF-8 bytes. Every seventh name thus ends in bytes that a block boundary may split.
        const QString name = QStringLiteral("Engine %1%2").arg(serial, 6, 10, QLatin1Char('0'))
                                 .arg(serial % 7 == 0 ? QStringLiteral(" \u00E9\u265E") : QString());
        content += indents[random.bounded(5)];
        // Odd serials become White tags and even ones Black, so both tag names meet the boundaries
        // equally often.
        content += serial % 2 ? "[White \"" : "[Black \"";
        content += name.toUtf8() + "\"]" + ends[random.bounded(3)];
        expected.insert(name);
    }
    QStringList sorted(expected.cbegin(), expected.cend());
    sort_by_code_points(sorted);

    const QString path = write_file(content);
    QVERIFY(!path.isEmpty());
    const PgnScan scan = scan_pgn_engines(path, true);
    QVERIFY2(scan.ok, qPrintable(scan.error));
    // Comparing the counts first tells at once whether names were lost or added, before the lists
    // are compared item by item.
    QCOMPARE(scan.names.size(), sorted.size());
    QCOMPARE(scan.names, sorted);
    // 65521 is 15 less than 65536, so the cuts fall a little earlier with each block than those of
    // a power of two. The unfiltered scan must give the same list, since no name here is empty,
    // "?" or "Unknown".
    const PgnScan odd = scan_pgn_engines(path, false, 65521);
    QCOMPARE(odd.names, sorted);
}

void TestPgnEngines::binary_file_matches_line_reading()
{
    // Random bytes bring stray line ends, NULs and broken UTF-8 in great number; the fixed seed
    // keeps them the same from run to run.
    QRandomGenerator random(1234);
    QByteArray content(1024 * 1024, '\0');
    for (char &c : content)
        c = char(random.bounded(256));
    // The leading line end cuts off whatever random bytes come before, so the tag surely opens a
    // line.
    content.insert(300000, "\n[White \"Bin\"]\n");
    static const char nul_tag[] = "\r[Black \"Nul\0Name\"]\0";
    // The size must be given, since a search for the terminator would stop after "Nul". Taking one
    // from sizeof removes the terminator the language adds and keeps the two NULs written in the
    // literal.
    content.insert(700000, QByteArray(nul_tag, sizeof nul_tag - 1));

    const QString path = write_file(content);
    QVERIFY(!path.isEmpty());
    // The expected list is worked out rather than written down, because the random part might form
    // a tag by chance. The two checks that follow make sure that the planted names are in it, so
    // the comparison cannot pass on empty lists.
    const QStringList expected = names_by_lines(content, false);
    QVERIFY(expected.contains(QStringLiteral("Bin")));
    // Eight bytes: three for "Nul", the NUL itself and four for "Name". Without the length the
    // string would end at the NUL.
    QVERIFY(expected.contains(QString::fromUtf8("Nul\0Name", 8)));
    for (qint64 block : {qint64(0), qint64(997), qint64(3)}) {
        const PgnScan scan = block > 0 ? scan_pgn_engines(path, false, block) : scan_pgn_engines(path, false);
        QVERIFY2(scan.ok, qPrintable(scan.error));
        QCOMPARE(scan.names, expected);
    }
}

void TestPgnEngines::ten_megabyte_single_line_data()
{
    const QByteArray ten_mb(10 * 1024 * 1024, 'x');
    // Grows 26 bytes at a time to at least 10,485,760 and contains no line end, so it is truly one
    // line. Its many brackets all stand after other text and open no tag.
    QByteArray moves;
    while (moves.size() < ten_mb.size())
        moves += "1. e4 {[%clk 0:01:00]} e5 ";

    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("long move line, then a tag")
        << moves + "\n[White \"After\"]\n" << QStringList{"After"};
    QTest::newRow("long move line without line end") << moves << QStringList{};
    // The name must come back whole, however many blocks it spans. Expected order is B first,
    // since capital B sorts before small x.
    QTest::newRow("ten megabyte name")
        << "[White \"" + ten_mb + "\"]\n[Black \"B\"]" << QStringList{"B", QString::fromLatin1(ten_mb)};
    // The line end closes the search for the closing quote, so the huge value is given up and the
    // tag on the next line is still found.
    QTest::newRow("unclosed ten megabyte value")
        << "[Black \"" + ten_mb + "\n[White \"Next\"]\n" << QStringList{"Next"};
    // The bracket first appears after ten million blanks, and the line must still count as a tag
    // line; a limit on indentation would lose the name.
    QTest::newRow("ten megabytes of blanks before the tag")
        << QByteArray(ten_mb.size(), ' ') + "[White \"A\"]" << QStringList{"A"};
    QTest::newRow("ten megabytes of blanks after the tag name")
        << "[White" + QByteArray(ten_mb.size(), '\t') + "\"A\"]" << QStringList{"A"};
    // None of these brackets is followed by White or Black. The lone CR ends the line, and the tag
    // behind it must be found.
    QTest::newRow("ten megabytes of brackets")
        << QByteArray(ten_mb.size(), '[') + "\r[Black \"B\"]" << QStringList{"B"};
}

void TestPgnEngines::ten_megabyte_single_line()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    const QString path = write_file(content);
    QVERIFY(!path.isEmpty());
    const PgnScan scan = scan_pgn_engines(path, true);
    QVERIFY2(scan.ok, qPrintable(scan.error));
    QCOMPARE(scan.names.size(), names.size());
    // QVERIFY reports just the failed expression, so a mismatch does not bring the ten-megabyte
    // name into the output.
    QVERIFY(scan.names == names);
    // The rows write about ten megabytes each, so the file goes at once. After a failed check this
    // line is not reached and dir_ removes the file at the end.
    QFile::remove(path);
}

void TestPgnEngines::folder_fails()
{
    // The folder bears a PGN name, so the refusal has to come from what the path is and not from
    // its ending.
    const QString folder = dir_.filePath(QStringLiteral("games.pgn"));
    QVERIFY(QDir().mkpath(folder));
    for (bool drop_unknown : {true, false}) {
        const PgnScan scan = scan_pgn_engines(folder, drop_unknown);
        QVERIFY(!scan.ok);
        // This wording is Qt's own message for opening a directory, passed on unchanged, so the
        // check depends on Qt's text.
        QCOMPARE(scan.error, QStringLiteral("file to open is a directory"));
        QVERIFY(scan.names.isEmpty());
    }
}

void TestPgnEngines::missing_file_fails()
{
    const PgnScan scan = scan_pgn_engines(dir_.filePath(QStringLiteral("missing.pgn")), false);
    QVERIFY(!scan.ok);
    // The system's text for ENOENT, expected as it is in English.
    QCOMPARE(scan.error, QStringLiteral("No such file or directory"));
}

void TestPgnEngines::unreadable_file_fails()
{
    // A path that runs through a file cannot be opened, not even by the
    // superuser, whom permissions would not stop.
    const QString file = write_file("[White \"A\"]\n");
    // Opening gameN.pgn/games.pgn treats a regular file as a folder, which the system refuses with
    // ENOTDIR.
    const PgnScan scan = scan_pgn_engines(file + QStringLiteral("/games.pgn"), false);
    QVERIFY(!scan.ok);
    QCOMPARE(scan.error, QStringLiteral("Not a directory"));
    QVERIFY(scan.names.isEmpty());
}

void TestPgnEngines::read_failure_after_open_fails()
{
    // A regular file that opens but fails at its first read, whoever reads it.
    const QString path = QStringLiteral("/proc/self/mem");
    if (!QFileInfo(path).isFile())
        QSKIP("no /proc/self/mem here");
    // Offset 0 of this file stands for address 0 of the process, which is not mapped, so the read
    // gives EIO although the open succeeded. Taking the failed read for the end of the file would
    // report success with no names.
    const PgnScan scan = scan_pgn_engines(path, false);
    QVERIFY(!scan.ok);
    QCOMPARE(scan.error, QStringLiteral("Input/output error"));
    QVERIFY(scan.names.isEmpty());
}

void TestPgnEngines::device_fails_data()
{
    QTest::addColumn<QString>("path");
    // Reading this to its end would never finish, so the kind of file has to be settled before the
    // contents are read.
    QTest::newRow("endless device") << "/dev/zero";
    // This one would read as an empty file and pass for a success with no names, so an error is
    // expected instead.
    QTest::newRow("empty device") << "/dev/null";
}

void TestPgnEngines::device_fails()
{
    QFETCH(QString, path);
    if (!QFileInfo::exists(path))
        QSKIP("device missing");
    const PgnScan scan = scan_pgn_engines(path, true);
    QVERIFY(!scan.ok);
    // Unlike the system messages above, this text names the path, so the row's own path is part of
    // the expectation.
    QCOMPARE(scan.error, path + QStringLiteral(" : n'est pas un fichier ordinaire"));
}

void TestPgnEngines::named_pipe_fails_without_blocking()
{
    const QString path = dir_.filePath(QStringLiteral("pipe.pgn"));
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test instead of failing it.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const PgnScan scan = scan_pgn_engines(path, false);
    QVERIFY(!scan.ok);
    QCOMPARE(scan.error, path + QStringLiteral(" : n'est pas un fichier ordinaire"));
}

void TestPgnEngines::rating_list_fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("Ordo rating list")
        << "ordo-rating.txt"
        << QStringList{"rofChade 2.321", "SlowChess Blitz 2.83 avx2", "Koivisto 7.15_L1",
                       "RubiChess 20220223", "Ethereal 13.56_NNUE-A27E", "Revenge 20220211",
                       "Nemorino 6.11", "Minic 3.18"};
    // Ethereal and RubiChess have changed places compared with the first row, which shows that the
    // order comes from the file and not from a sort.
    QTest::newRow("anchored Ordo rating list")
        << "ordo-rating-anchored.txt"
        << QStringList{"rofChade 2.321", "SlowChess Blitz 2.83 avx2", "Koivisto 7.15_L1",
                       "Ethereal 13.56_NNUE-A27E", "RubiChess 20220223", "Revenge 20220211",
                       "Nemorino 6.11", "Minic 3.18"};
}

void TestPgnEngines::rating_list_fixtures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    // The temporary from toLatin1 lives until the end of this full expression, long enough for
    // fixture_path to read the pointer.
    QFile in(fixture_path(file.toLatin1().constData()));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(rating_list_names(QString::fromUtf8(in.readAll())), names);
}

void TestPgnEngines::rating_list_rows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("rank, name, padding, colon")
        << "   1 Engine Alpha                 :  3500.0    16.5      28    59\n" << QStringList{"Engine Alpha"};
    // Two colons compete here. The one followed by a full set of rating columns ends the name, so
    // "Foo: Bar" stays whole.
    QTest::newRow("colon inside the name, rating columns after the last")
        << "1 Foo: Bar   : 3400.0  16.5  28  59\n" << QStringList{"Foo: Bar"};
    QTest::newRow("names holding colons")
        << "   1 Komodo: Dragon 3.2           :  2363.5    16.5      28    59\n"
           "   2 Sto:ckfish                   :  2350.8    16.0      28    57\n"
        << QStringList{"Komodo: Dragon 3.2", "Sto:ckfish"};
    // A single number after the last colon is not enough to recognise the columns, so the same
    // name is now cut at its first colon and gives "Foo".
    QTest::newRow("without rating columns the first colon ends the name")
        << "1 Foo: Bar   : 3400\n" << QStringList{"Foo"};
    // Unlike the PGN scan, this list keeps repeats and follows the rows one for one.
    QTest::newRow("name listed twice kept twice")
        << "1 Alpha : 1\n2 Beta : 2\n3 Alpha : 3\n" << QStringList{"Alpha", "Beta", "Alpha"};
    QTest::newRow("ranking order kept, not sorted")
        << "1 Zeta :\n2 alpha :\n3 Beta :\n" << QStringList{"Zeta", "alpha", "Beta"};
    // A row needs a rank number in front: "#" is none, and "Engine : 3" has a colon but no rank.
    QTest::newRow("header and free text yield nothing")
        << "   # PLAYER    :  RATING\nWhite advantage = 117.91\nEngine : 3\n" << QStringList{};
    QTest::newRow("rank glued to the name") << "1Engine : 3\n" << QStringList{};
    QTest::newRow("no colon") << "1 Engine 3400\n" << QStringList{};
    QTest::newRow("tab after the rank and a large rank") << "\t12\tTabbed Engine\t:\n" << QStringList{"Tabbed Engine"};
    QTest::newRow("CRLF and CR line ends") << "1 A :\r\n2 B :\r3 C :" << QStringList{"A", "B", "C"};
    // The row has a rank and a colon, so it still counts and gives an empty name instead of being
    // passed over.
    QTest::newRow("blank name kept empty") << "1  : 3\n" << QStringList{""};
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestPgnEngines::rating_list_rows()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(rating_list_names(text), names);
}

// Supplies a main without a GUI application, so these tests need no display. The slots defined
// after it still belong to the run, because they are declared in the class above.
QTEST_GUILESS_MAIN(TestPgnEngines)
void TestPgnEngines::name_blanks_are_qt_spaces()
{
    // The window trims with the rating core's rule; it must be Qt's idea of
    // white space, which the rest of the window's text readers use.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // The loop goes through all 1,114,112 values, surrogates included, and stops at the first
        // on which the two rules differ, printing it with at least four hex digits.
        if (ratingcore::is_name_blank(c) != QChar::isSpace(c))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
    }
}

void TestPgnEngines::broken_characters_are_no_blanks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Found by fuzzing: C3 80 80 was read as U+3000, its lead byte taken for
    // a three-byte one, so whether the line was a tag depended on where the
    // scan's blocks were cut.
    QTest::newRow("two-byte character, stray byte") << QByteArray("\xC3\x80\x80");
    // D0 80 is already a complete character, U+0400, so the third byte stands alone and must not
    // be joined to it.
    QTest::newRow("Cyrillic, stray byte") << QByteArray("\xD0\x80\x80");
    QTest::newRow("U+0080, stray byte") << QByteArray("\xC2\x80\x80");
    // These are the last two bytes of U+3000 without their lead byte E3; a look at the tail alone
    // would take them for the blank.
    QTest::newRow("ideographic space cut") << QByteArray("\x80\x80");
    // F0 announces four bytes and just three are there, so no character is complete.
    QTest::newRow("four-byte lead") << QByteArray("\xF0\x80\x80");
}

void TestPgnEngines::broken_characters_are_no_blanks()
{
    QFETCH(QByteArray, bytes);
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    // Zero means that no blank begins at this byte. Each starting place is tried, since a block
    // may begin in the middle of a character.
    for (const char *at = begin; at < end; ++at)
        QCOMPARE(ratingcore::blank_at(at, end), 0);
    // The backward search meets the trailing 80 80 first, just as it would for a real U+3000, and
    // has to check the lead byte before accepting it.
    QCOMPARE(ratingcore::blank_before(begin, end), 0);

    // Before a tag, they make the line no tag line, however the file is cut.
    const QString path = write_file(QByteArray("[Event \"x\"]\n") + bytes + "[White \"Alpha\"]\n[Black \"Beta\"]\n");
    // Sizes 1 to 5 cut within or next to the broken bytes, while 65536 takes the file in one
    // block. Alpha has to be missing each time and Beta found on the following line.
    for (const qint64 block : {qint64(1), qint64(2), qint64(3), qint64(5), qint64(1) << 16}) {
        const PgnScan scan = scan_pgn_engines(path, false, block);
        QVERIFY(scan.ok);
        QCOMPARE(scan.names, QStringList{QStringLiteral("Beta")});
    }
}

void TestPgnEngines::engine_scan_and_rating_core_agree_data()
{
    QTest::addColumn<QByteArray>("white");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QByteArray("[White \"Alpha\"]") << QStringLiteral("Alpha");
    QTest::newRow("trailing no-break space") << QByteArray("[White \"Alpha\xC2\xA0\"]") << QStringLiteral("Alpha");
    // The literal is split because a hex escape takes in all the hex digits that follow:
    // "\x80Alpha" would read the A as part of the number.
    QTest::newRow("leading ideographic space") << QByteArray("[White \"\xE3\x80\x80" "Alpha\"]")
                                               << QStringLiteral("Alpha");
    QTest::newRow("narrow no-break and line separator")
        << QByteArray("[White \"\xE2\x80\xAF Alpha\xE2\x80\xA8\"]") << QStringLiteral("Alpha");
    QTest::newRow("inner no-break space kept")
        << QByteArray("[White \"Alpha\xC2\xA0" "2\"]") << QStringLiteral("Alpha\u00A0" "2");
    // U+200B is not white space by Qt's rule, so it stays and makes this a name other than plain
    // Alpha.
    QTest::newRow("zero-width space is a character") << QByteArray("[White \"Alpha\xE2\x80\x8B\"]")
                                                     << QStringLiteral("Alpha\u200B");
    QTest::newRow("escaped quotes kept as written")
        << QByteArray("[White \"Al \\\"pha\\\" \"]") << QStringLiteral("Al \\\"pha\\\"");
    // The quote after Alpha is followed by a blank and not by the bracket, so the value runs on to
    // the second quote. Trimming then removes the blank and leaves Alpha with a quote behind it.
    QTest::newRow("quote before the end") << QByteArray("[White \"Alpha\" \"]") << QStringLiteral("Alpha\"");
    QTest::newRow("no-break space before the value") << QByteArray("[White\xC2\xA0\"Alpha\"]")
                                                     << QStringLiteral("Alpha");
    QTest::newRow("no-break space indents the line") << QByteArray("\xC2\xA0[White \"Alpha\"]")
                                                     << QStringLiteral("Alpha");
    // Together with the line end added by the test, the CR makes a CRLF.
    QTest::newRow("tab and CR") << QByteArray("[White \"\tAlpha\"]\r") << QStringLiteral("Alpha");
}

void TestPgnEngines::engine_scan_and_rating_core_agree()
{
    QFETCH(QByteArray, white);
    QFETCH(QString, name);
    // The same engine also plays under its bare name: the two spellings must
    // be one engine in the list and in the games, or the cross table would
    // get a row too many.
    const QByteArray text = white + "\n[Black \"Beta\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n"
                            "[White \"Beta\"]\n[Black \"" + name.toUtf8() + "\"]\n[Result \"0-1\"]\n\n1. d4 0-1\n";
    const PgnScan scan = scan_pgn_engines(write_file(text), false);
    QVERIFY(scan.ok);
    // Exactly two names, in sorted order since each expected name begins with "Al". A spelling
    // left untrimmed would show up as a third.
    QCOMPARE(scan.names, (QStringList{name, QStringLiteral("Beta")}));

    ratingcore::GameTable games;
    ratingcore::read_pgn_text(std::string_view(text.constData(), std::size_t(text.size())), games);
    QStringList core;
    for (const std::string &n : games.names())
        core.append(QString::fromStdString(n));
    // The rating core reads the same bytes with its own reader and must arrive at the same two
    // names.
    QCOMPARE(core, (QStringList{name, QStringLiteral("Beta")}));
    // With no game skipped, the second game was read as well, so the two spellings really met in
    // the table.
    QCOMPARE(games.skipped(), std::uint64_t(0));
}

#include "test_pgn_engines.moc"
