#include "calc/bayeselo_convert.h"
#include "calc/bayeselo_worker.h"
#include "i18n/catalogue.h"
#include "results/rating_list.h"
#include "run_record.h"
#include "text/number_text.h"
#include "support/files.h"
#include "support/os_state.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/types.h>

namespace {

// An upper bound, not a delay: the waits end as soon as the worker does.
constexpr int RUN_TIMEOUT_MS = 30000;

// The leading line end belongs to the one log entry, so comparisons with a single entry include
// it; the accent makes fromUtf8 necessary.
const char *const NO_RESULT = "\n[BayesElo] Aucun résultat parsé depuis la sortie ci-dessus.";

const char *const SMALL_PGN = "[White \"EngineA\"]\n[Black \"EngineB\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n"
                              "[White \"EngineB\"]\n[Black \"EngineA\"]\n[Result \"1/2-1/2\"]\n\n1. d4 1/2-1/2\n";

QStringList temp_copies(const QString &folder)
{
    // A folder that does not exist gives an empty list as well, so a caller that needs the folder
    // has to check it separately.
    return QDir(folder).entryList({QStringLiteral("be_tmp_*")}, QDir::Files | QDir::Hidden);
}

// A folder that takes no new file, even for root (which permission bits do not
// stop): the immutable flag where it can be set, read-only bits otherwise.
bool make_folder_closed(const QString &path, bool closed)
{
    // 0555 still lets the PGN be listed and read but no file be created. A false return means the
    // folder could not be changed, which the caller turns into a skip.
    if (::geteuid() != 0)
        return ::chmod(QFile::encodeName(path).constData(), closed ? 0555 : 0755) == 0;
    return set_immutable(path, closed);
}

}  // namespace

class TestBayesEloWorker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void command_script_data();
    void command_script();
    void offset_line_from_the_typed_elo_data();
    void offset_line_from_the_typed_elo();
    void run_on_copy_in_pgn_folder();
    void relative_pgn_path_resolves_against_working_directory();
    void output_line_ends_and_bad_bytes();
    void non_zero_exit_with_table_succeeds();
    void large_output_while_script_is_written();
    void no_table_logs_note_and_leaves_output_alone();
    void killed_mid_table_is_an_error();
    void table_not_understood_logs_and_writes_nothing();
    void calculator_ending_without_reading_script();
    void time_limit_kills_calculator();
    void request_stop_kills_calculator_without_result();
    void copy_leaves_a_closed_pgn_folder_data();
    void copy_leaves_a_closed_pgn_folder();
    void unwritable_output_reports_system_error_data();
    void unwritable_output_reports_system_error();
    void failed_write_keeps_earlier_output();
    void missing_inputs_report_missing_executable_data();
    void missing_inputs_report_missing_executable();
    void phases_arrive_while_bayeselo_works();
    void lines_cut_between_reads();
    void classic_table_points_counted_over_every_file_data();
    void classic_table_points_counted_over_every_file();

private:
    // A folder with blanks in its name holding the PGN, as users have them.
    QString make_pgn(const QByteArray &content);
    // Runs the stand-in (told its directives beforehand) to its end; null when
    // it does not end in time.
    std::unique_ptr<RunRecord> run(const QString &pgn, const QString &out, int time_limit_ms = 0);

    // Held by pointer so that init can put a new folder in its place, which removes the previous
    // one with its files.
    std::unique_ptr<QTemporaryDir> _dir;
    // Inside _dir, while outputs and records go beside it, so a search here finds copies without
    // meeting other files.
    QString _folder;
};

// Qt Test calls this before each test and each data row, so rows share no files. A check that
// fails here keeps the test itself from running.
void TestBayesEloWorker::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    _folder = _dir->filePath("my games folder");
    QVERIFY(QDir().mkpath(_folder));
    clear_standin_control();
}

// A copy left in the PGN's folder fails the test that has just run, however that test ended. The
// guard covers an init that stopped before it had set _folder.
void TestBayesEloWorker::cleanup()
{
    if (!_folder.isEmpty())
        QCOMPARE(temp_copies(_folder), QStringList());
}

// Gives the path, or a null string when the file could not be written; a caller that goes on
// without checking would hand the worker an empty path.
QString TestBayesEloWorker::make_pgn(const QByteArray &content)
{
    const QString path = QDir(_folder).filePath("league games.pgn");
    return write_bytes(path, content) ? path : QString();
}

// The worker is local and gone on return, so callers see what the record gathered and cannot ask
// the worker itself. Tests that need the worker during or after the run, or an anchor, build their
// own.
std::unique_ptr<RunRecord> TestBayesEloWorker::run(const QString &pgn, const QString &out, int time_limit_ms)
{
    BayesEloWorker worker(standin("fake_bayeselo"), pgn, out);
    // With 0 the worker keeps its own limit.
    if (time_limit_ms > 0)
        worker.set_time_limit_ms(time_limit_ms);
    // Made before start(), so the first signals are gathered too.
    auto record = std::make_unique<RunRecord>(worker);
    worker.start();
    if (!QTest::qWaitFor([&worker] { return worker.isFinished(); }, RUN_TIMEOUT_MS))
        return nullptr;
    return record;
}

void TestBayesEloWorker::command_script_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("elo");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no anchor: seven lines") << QString() << 0
                                            << "readpgn be_tmp_ab_1.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n";
    QTest::newRow("anchor name unquoted with blanks")
        << "Engine Alpha" << 3500
        << "readpgn be_tmp_ab_1.pgn\nelo\nmm\nexactdist\noffset 3500 Engine Alpha\nratings\nlos\nx\nx\n";
    QTest::newRow("negative elo") << "EngineB" << -50
                                  << "readpgn be_tmp_ab_1.pgn\nelo\nmm\nexactdist\noffset -50 EngineB\nratings\nlos\nx\nx\n";
    // The 0 still gives an offset line: the name decides whether there is one, not the number. The
    // next row is the reverse, a 3500 that goes unused because the name is blank.
    QTest::newRow("anchor trimmed")
        << "  Engine Alpha \t" << 0
        << "readpgn be_tmp_ab_1.pgn\nelo\nmm\nexactdist\noffset 0 Engine Alpha\nratings\nlos\nx\nx\n";
    QTest::newRow("blank anchor is no anchor") << "   " << 3500
                                               << "readpgn be_tmp_ab_1.pgn\nelo\nmm\nexactdist\nratings\nlos\nx\nx\n";
}

void TestBayesEloWorker::command_script()
{
    QFETCH(QString, anchor);
    QFETCH(int, elo);
    QFETCH(QString, expected);
    // The worker is not started, so none of these paths has to exist.
    const BayesEloWorker worker("/x/bayeselo", "/x/g.pgn", "/x/r.txt", anchor, elo);
    QCOMPARE(worker._build_stdin("be_tmp_ab_1.pgn"), expected);
}

void TestBayesEloWorker::offset_line_from_the_typed_elo_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("elo");
    QTest::addColumn<QString>("offset");
    QTest::newRow("3500") << "Engine Alpha" << "3500" << "offset 3500 Engine Alpha";
    QTest::newRow("blanks around") << "Engine Alpha" << " 3500 " << "offset 3500 Engine Alpha";
    QTest::newRow("negative") << "Engine Alpha" << "-50" << "offset -50 Engine Alpha";
    QTest::newRow("decimal truncated") << "Engine Alpha" << "3500.5" << "offset 3500 Engine Alpha";
    QTest::newRow("exponent") << "Engine Alpha" << "3.5e3" << "offset 3500 Engine Alpha";
    // Toward zero gives -50, where rounding down or to the nearest would give -51.
    QTest::newRow("negative decimal toward zero") << "Engine Alpha" << "-50.9" << "offset -50 Engine Alpha";
    QTest::newRow("no engine, no offset") << "" << "3500" << "";
}

// The window reads the typed Elo as the anchor slots read theirs and builds
// the worker from it.
void TestBayesEloWorker::offset_line_from_the_typed_elo()
{
    QFETCH(QString, anchor);
    QFETCH(QString, elo);
    QFETCH(QString, offset);
    const std::optional<int> value = read_truncated_int(elo);
    // Dereferencing an empty optional is undefined, so the test stops here if the text was not
    // read as a number.
    QVERIFY(value);
    const BayesEloWorker worker("/x/bayeselo", "/x/g.pgn", "/x/r.txt", anchor, *value);
    QString expected = QStringLiteral("readpgn be_tmp_ab_1.pgn\nelo\nmm\nexactdist\n");
    if (!offset.isEmpty())
        expected += offset + QLatin1Char('\n');
    expected += QStringLiteral("ratings\nlos\nx\nx\n");
    QCOMPARE(worker._build_stdin(QStringLiteral("be_tmp_ab_1.pgn")), expected);
}

void TestBayesEloWorker::run_on_copy_in_pgn_folder()
{
    const QString pgn = make_pgn(read_bytes(fixture_path("league.pgn")));
    QVERIFY(!pgn.isEmpty());
    // 640 differs from the modes new files usually get, so the copy shows it just when the mode
    // was carried over.
    QVERIFY(QFile::setPermissions(pgn, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // A past time with milliseconds: a copy stamped with the present, or cut to whole seconds,
    // would not match.
    const QDateTime mtime = QDateTime::fromString("2022-02-26T12:34:56.789", Qt::ISODateWithMs);
    {
        // setFileTime needs an open file, and the block closes it before the worker comes to copy
        // it.
        QFile f(pgn);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(mtime, QFileDevice::FileModificationTime));
    }
    const QString stdin_rec = _dir->filePath("stdin.txt");
    const QString cwd_rec = _dir->filePath("cwd.txt");
    const QString stat_rec = _dir->filePath("stat.txt");
    const QString copy_rec = _dir->filePath("copy.pgn");
    set_control(*_dir, "record_stdin " + stdin_rec.toUtf8() + "\nrecord_cwd " + cwd_rec.toUtf8()
                                        + "\nstat_pgn " + stat_rec.toUtf8() + "\ncopy_pgn " + copy_rec.toUtf8()
                                        + "\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    // Built here and not through run(), as it needs an anchor, and its _build_stdin is asked again
    // after the run.
    BayesEloWorker worker(standin("fake_bayeselo"), pgn, out, "RubiChess 20220223", 3500);
    RunRecord record(worker);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);

    QVERIFY2(record.errors().isEmpty(), qPrintable(record.errors().join('\n')));
    // Line by line as BayesElo prints them: joined, its whole console.
    QVERIFY(record.logs().size() > 10);
    const QString log = record.logs().join('\n');
    QVERIFY(log.startsWith("ResultSet>112 game(s) loaded"));
    QVERIFY(log.contains("Rank Name"));
    QVERIFY(record.ended_once());

    const QString text = record.finished().value(0);
    // The table gets the ranking with BayesElo's margins; the file keeps the
    // rating list layout. The classic table has no points: they are counted
    // from the games, the current layout's Σ, not worked back from 54 % (15.1).
    const QList<RatingEntry> entries = parse_rating_list(text);
    QCOMPARE(entries.size(), 8);
    // The logged console is converted a second time, giving what the table alone says; its names,
    // ratings and margins are what the worker must deliver.
    const QList<RatingEntry> printed = parse_rating_list(bayeselo::convert(log).display_text);
    // The newer layout prints the points themselves, so this fixture supplies the exact values to
    // compare the counted ones with.
    const QList<RatingEntry> exact =
        parse_rating_list(bayeselo::convert(fixture_text(QStringLiteral("bayeselo-newer-layout.txt"))).rating_text);
    QCOMPARE(printed.size(), 8);
    QCOMPARE(exact.size(), 8);
    for (int i = 0; i < 8; ++i) {
        RatingEntry expected = printed[i];
        // Points are taken over by row number, which is right just when both lists have the same
        // engine in that row.
        QCOMPARE(exact[i].name, expected.name);
        expected.pts = exact[i].pts;
        QCOMPARE(entries[i], expected);
    }
    QCOMPARE(entries[3].name, QStringLiteral("RubiChess 20220223"));
    QCOMPARE(entries[3].pts, 15.0);
    QCOMPARE(entries.first().name, QStringLiteral("SlowChess Blitz 2.83 avx2"));
    // The two margins differ, so an exchange of plus and minus would be noticed.
    QCOMPARE(entries.first().err_plus, std::optional<double>(83));
    QCOMPARE(entries.first().err_minus, std::optional<double>(81));
    QCOMPARE(entries.last().name, QStringLiteral("Minic 3.18"));
    // The written file has no margins, so they are cleared from the window's entries before the
    // two are compared.
    QList<RatingEntry> plain = entries;
    for (RatingEntry &e : plain)
        e.err_plus = e.err_minus = std::nullopt;
    QCOMPARE(parse_rating_list(QString::fromUtf8(read_bytes(out))), plain);

    const QStringList stat = QString::fromUtf8(read_bytes(stat_rec)).split('\n');
    // Four lines, the name, mode, time in milliseconds and size, each with a line end; splitting
    // leaves an empty fifth part.
    QCOMPARE(stat.size(), 5);
    const QString copy_name = stat[0];
    // The PGN's own name has a blank in it; the copy's may hold just small letters, digits and
    // underscores, so it goes into the readpgn line as one word.
    QVERIFY2(QRegularExpression("^be_tmp_[a-z0-9_]+\\.pgn$").match(copy_name).hasMatch(), qPrintable(copy_name));
    QCOMPARE(stat[1], QStringLiteral("640"));
    QCOMPARE(stat[2].toLongLong(), mtime.toMSecsSinceEpoch());
    QCOMPARE(stat[3].toLongLong(), QFileInfo(pgn).size());
    QVERIFY(read_bytes(copy_rec) == read_bytes(pgn));

    QCOMPARE(QString::fromUtf8(read_bytes(stdin_rec)), worker._build_stdin(copy_name));
    QVERIFY(read_bytes(stdin_rec).contains("\noffset 3500 RubiChess 20220223\n"));
    QCOMPARE(QFileInfo(QString::fromUtf8(read_bytes(cwd_rec)).trimmed()).canonicalFilePath(),
             QFileInfo(_folder).canonicalFilePath());
}

void TestBayesEloWorker::relative_pgn_path_resolves_against_working_directory()
{
    const QString pgn = make_pgn(SMALL_PGN);
    QVERIFY(!pgn.isEmpty());
    const QString cwd_rec = _dir->filePath("cwd.txt");
    set_control(*_dir, "record_cwd " + cwd_rec.toUtf8() + "\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    // The current folder belongs to the whole process. It is put back before the record is
    // checked, since a failing check returns at once and would leave later tests in the wrong
    // folder.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(_dir->path()));
    const auto record = run("my games folder/league games.pgn", out);
    QVERIFY(QDir::setCurrent(before));
    QVERIFY(record);

    QVERIFY2(record->errors().isEmpty(), qPrintable(record->errors().join('\n')));
    QVERIFY(record->logs().value(0).startsWith("ResultSet>2 game(s) loaded"));
    QCOMPARE(QFileInfo(QString::fromUtf8(read_bytes(cwd_rec)).trimmed()).canonicalFilePath(),
             QFileInfo(_folder).canonicalFilePath());
}

// Lines may end in CR, LF or both, and bytes that are not UTF-8 must not stop the reading.
void TestBayesEloWorker::output_line_ends_and_bad_bytes()
{
    const QString pgn = make_pgn(SMALL_PGN);
    const QString table = _dir->filePath("table.txt");
    // The rows end in CR LF but the last in a lone CR, so the prompt printed next has to start a
    // new line.
    QVERIFY(write_bytes(table, "Rank Name   Elo    +    - games score\r\n"
                               "   1 EngineA  12   30   30     2   75%\r\n"
                               "   2 EngineB -12   30   30     2   25%\r"));
    // ff occurs nowhere in UTF-8, so the bytes 41 ff 0a come out as A, the replacement character
    // and a line end.
    set_control(*_dir, "print_cr progress\nprint_crlf note\nprint_raw 41ff0a\nwrite_output "
                                        + table.toUtf8() + "\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    const auto record = run(pgn, out);
    QVERIFY(record);

    const QString log = record->logs().join('\n');
    QVERIFY(!log.contains('\r'));
    QVERIFY(log.startsWith(QStringLiteral("progress\nnote\nA\uFFFD\nResultSet>")));
    QVERIFY(log.contains("25%\nResultSet-EloRating>"));
    const QList<RatingEntry> entries = parse_rating_list(record->finished().value(0));
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].name, QStringLiteral("EngineB"));
    // The per cent is the last field of its line, where a CR left in place would spoil the number.
    QCOMPARE(entries[1].pct, 25);
}

// The table decides, not the exit code: a normal exit with 3 after a full table is a success.
// Contrast killed_mid_table_is_an_error, where the process dies.
void TestBayesEloWorker::non_zero_exit_with_table_succeeds()
{
    const QString pgn = make_pgn(SMALL_PGN);
    set_control(*_dir, "session\nexit 3\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    const auto record = run(pgn, out);
    QVERIFY(record);

    QVERIFY(record->errors().isEmpty());
    QCOMPARE(parse_rating_list(record->finished().value(0)).size(), 8);
    QVERIFY(QFile::exists(out));
}

// The worker has to read while the calculator is still writing. If it waited for the script to be
// taken first, both sides would block on a full pipe and run() would give null.
void TestBayesEloWorker::large_output_while_script_is_written()
{
    const QString pgn = make_pgn(SMALL_PGN);
    // Far more than a pipe holds, printed before the script is read.
    set_control(*_dir, "flood 300000\nsession\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    const auto record = run(pgn, out);
    QVERIFY(record);

    const QString log = record->logs().join('\n');
    QVERIFY(log.startsWith("line 1\nline 2\n"));
    // The last flood line stands complete before the first prompt, so the end of the flood was
    // neither lost nor joined to it.
    QVERIFY(log.contains("\nline 300000\nResultSet>"));
    QCOMPARE(parse_rating_list(record->finished().value(0)).size(), 8);
}

// A console without a table is not an error: the run ends with an empty result and a note as the
// last log entry, and an output file from before stays as it was.
void TestBayesEloWorker::no_table_logs_note_and_leaves_output_alone()
{
    const QString pgn = make_pgn(SMALL_PGN);
    const QString out = _dir->filePath("rating_bayeselo.txt");
    QVERIFY(write_bytes(out, "EARLIER\n"));
    set_control(*_dir, "no_table\n");

    const auto record = run(pgn, out);
    QVERIFY(record);

    const QStringList logs = record->logs();
    QVERIFY(logs.size() > 2);
    QVERIFY(logs[0].startsWith("ResultSet>2 game(s) loaded"));
    QCOMPARE(logs.last(), QString::fromUtf8(NO_RESULT));
    // One entry holding a null string, which is not the same as an empty list: finished was
    // signalled once, with nothing in it.
    QCOMPARE(record->finished(), QStringList{QString()});
    QVERIFY(record->ended_once());
    QCOMPARE(read_bytes(out), QByteArray("EARLIER\n"));
}

// The script may be written to a pipe nobody reads any more. The broken pipe must not show: the
// run ends like one without a table.
void TestBayesEloWorker::calculator_ending_without_reading_script()
{
    const QString pgn = make_pgn(SMALL_PGN);
    set_control(*_dir, "print usage: bayeselo\nexit 1\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    const auto record = run(pgn, out);
    QVERIFY(record);

    // The whole list is compared, so an extra line about the failed write would be noticed.
    QCOMPARE(record->logs(), (QStringList{"usage: bayeselo", "", QString::fromUtf8(NO_RESULT)}));
    QCOMPARE(record->finished(), QStringList{QString()});
    QVERIFY(!QFile::exists(out));
}

void TestBayesEloWorker::time_limit_kills_calculator()
{
    const QString pgn = make_pgn(SMALL_PGN);
    const QString pidfile = _dir->filePath("pid");
    set_control(*_dir, "pidfile " + pidfile.toUtf8() + "\nprint busy\nhang\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    // 700 ms has to appear as 0.7 s in the message.
    const auto record = run(pgn, out, 700);
    QVERIFY(record);

    // The message names the limit that killed it.
    QCOMPARE(record->errors(), QStringList{"BayesElo timeout (>0.7 s)"});
    // What it printed before the limit was shown as it came.
    QCOMPARE(record->logs(), QStringList{"busy"});
    QVERIFY(record->ended_once());
    QVERIFY(!QFile::exists(out));
    const qint64 pid = standin_pid(pidfile);
    QVERIFY(pid > 0);
    // Tried repeatedly, as a killed process may take a moment to disappear.
    QTRY_VERIFY(process_gone(pid));
}

// A run stopped on request ends in silence: no log, error or result may follow, since the one who
// stopped it expects none.
void TestBayesEloWorker::request_stop_kills_calculator_without_result()
{
    const QString pgn = make_pgn(SMALL_PGN);
    const QString pidfile = _dir->filePath("pid");
    set_control(*_dir, "pidfile " + pidfile.toUtf8() + "\nhang\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    BayesEloWorker worker(standin("fake_bayeselo"), pgn, out);
    RunRecord record(worker);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(standin_pid(pidfile) > 0, RUN_TIMEOUT_MS);
    const qint64 pid = standin_pid(pidfile);
    QVERIFY(!process_gone(pid));

    worker.request_stop();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);
    QTRY_VERIFY(process_gone(pid));
    QVERIFY(record.events().empty());
    QVERIFY(!QFile::exists(out));
}

void TestBayesEloWorker::copy_leaves_a_closed_pgn_folder_data()
{
    QTest::addColumn<QString>("relative_out");
    QTest::addColumn<bool>("beside_output");
    // The test creates results but not missing, so the second row leaves no usable folder beside
    // the output and the copy has to go to the system's temporary one.
    QTest::newRow("beside the output") << "results/rating_bayeselo.txt" << true;
    QTest::newRow("output folder missing: system temporary folder") << "missing/rating_bayeselo.txt" << false;
}

// When the PGN's folder takes no new file, the copy goes to the output's folder, and failing that
// to the temporary folder; the calculator has to be started wherever the copy is.
void TestBayesEloWorker::copy_leaves_a_closed_pgn_folder()
{
    QFETCH(QString, relative_out);
    QFETCH(bool, beside_output);
    const QString pgn = make_pgn(read_bytes(fixture_path("league.pgn")));
    QVERIFY(QDir(_dir->path()).mkdir("results"));
    const QString cwd_rec = _dir->filePath("cwd.txt");
    const QString stat_rec = _dir->filePath("stat.txt");
    set_control(*_dir, "record_cwd " + cwd_rec.toUtf8() + "\nstat_pgn " + stat_rec.toUtf8() + "\n");
    const QString out = _dir->filePath(relative_out);
    // Closed after the PGN was written, which would otherwise fail too.
    if (!make_folder_closed(_folder, true))
        QSKIP("no folder can be closed to new files here");
    const QByteArray games = read_bytes(pgn);

    const auto record = run(pgn, out);
    QVERIFY(record);
    // Opened again before the checks that follow, as the folder cannot be removed with its PGN
    // while it is closed.
    QVERIFY(make_folder_closed(_folder, false));

    const QString copy_folder = QString::fromUtf8(read_bytes(cwd_rec)).trimmed();
    const QString copy_name = QString::fromUtf8(read_bytes(stat_rec)).section('\n', 0, 0);
    QVERIFY2(copy_name.startsWith("be_tmp_"), qPrintable(copy_name));
    const QString expected_folder = beside_output ? _dir->filePath("results") : QDir::tempPath();
    QCOMPARE(QFileInfo(copy_folder).canonicalFilePath(), QFileInfo(expected_folder).canonicalFilePath());
    // cleanup looks in the PGN's folder, so a copy left elsewhere has to be looked for here.
    QVERIFY(!QFileInfo::exists(QDir(copy_folder).filePath(copy_name)));
    QVERIFY(record->ended_once());
    QVERIFY(record->logs().value(0).startsWith("ResultSet>112 game(s) loaded"));
    if (beside_output) {
        QVERIFY2(record->errors().isEmpty(), qPrintable(record->errors().join('\n')));
        QCOMPARE(parse_rating_list(QString::fromUtf8(read_bytes(out))).size(), 8);
    } else {
        // The calculator ran, as the log shows, but the list cannot be saved into a folder that
        // does not exist.
        QCOMPARE(record->errors().size(), 1);
    }
    QCOMPARE(read_bytes(pgn), games);
    QCOMPARE(temp_copies(_dir->filePath("results")), QStringList());
}

void TestBayesEloWorker::unwritable_output_reports_system_error_data()
{
    QTest::addColumn<QString>("relative_out");
    QTest::newRow("folder does not exist") << "missing folder/rating_bayeselo.txt";
    // Needs control.txt to be there as a file when the worker writes; otherwise this would be the
    // missing folder a second time.
    QTest::newRow("parent is a regular file") << "control.txt/rating_bayeselo.txt";
}

// The games are rated and logged before the write fails, so the user keeps the console and gets
// one error in place of a result.
void TestBayesEloWorker::unwritable_output_reports_system_error()
{
    QFETCH(QString, relative_out);
    const QString pgn = make_pgn(SMALL_PGN);
    set_control(*_dir, "session\n");
    const QString out = _dir->filePath(relative_out);

    const auto record = run(pgn, out);
    QVERIFY(record);

    QVERIFY(record->logs().join('\n').contains("game(s) loaded"));
    QVERIFY(record->ended_once());
    QCOMPARE(record->errors().size(), 1);
    QVERIFY(!record->errors()[0].isEmpty());
    // The system's wording varies, so the text is just required to be there and not to be the
    // message that blames the executable.
    QVERIFY(record->errors()[0] != i18n::tr("err_bayes_missing", {{"path", standin("fake_bayeselo")}}));
    QVERIFY(!QFile::exists(out));
}

void TestBayesEloWorker::failed_write_keeps_earlier_output()
{
    // Tests run as root too, where permission bits stop nothing; a file size
    // limit makes the write itself fail half-way instead.
    const QString pgn = make_pgn(SMALL_PGN);
    const QString out = _dir->filePath("rating_bayeselo.txt");
    QVERIFY(write_bytes(out, "EARLIER\n"));
    set_control(*_dir, "session\n");

    // The limit holds for the whole process and for the calculator it starts, so the old values
    // are kept to be put back.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ would by default end the test program at the limit; ignored, it lets the write
    // return an error instead.
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 300 bytes leave room for the copy of SMALL_PGN, which has 133, but not for the list of eight
    // engines. Just the soft limit is lowered, so no privilege is needed to raise it again.
    small.rlim_cur = 300;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);

    BayesEloWorker worker(standin("fake_bayeselo"), pgn, out);
    RunRecord record(worker);
    worker.start();
    const bool ended = QTest::qWaitFor([&] { return worker.isFinished(); }, RUN_TIMEOUT_MS);
    // Put back before any check, since a failing check returns and would leave later tests under
    // the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);
    QVERIFY(ended);

    QVERIFY(record.logs().join('\n').contains("game(s) loaded"));
    QVERIFY(record.ended_once());
    QCOMPARE(record.errors().size(), 1);
    QVERIFY(!record.errors()[0].isEmpty());
    QCOMPARE(read_bytes(out), QByteArray("EARLIER\n"));
    // The pattern also catches longer names, so a half-written file left beside the output would
    // be listed.
    QCOMPARE(QDir(_dir->path()).entryList({"rating_bayeselo.txt*"}, QDir::Files | QDir::Hidden),
             QStringList{"rating_bayeselo.txt"});
}

void TestBayesEloWorker::missing_inputs_report_missing_executable_data()
{
    QTest::addColumn<bool>("exe_exists");
    QTest::addColumn<QString>("pgn_relative");
    QTest::newRow("executable missing") << false << "my games folder/league games.pgn";
    QTest::newRow("pgn vanished") << true << "my games folder/gone.pgn";
    QTest::newRow("pgn folder vanished") << true << "gone folder/league games.pgn";
}

// The three rows end alike, before the calculator prints a line: one error with the executable's
// path, whether that path or the PGN is missing.
void TestBayesEloWorker::missing_inputs_report_missing_executable()
{
    QFETCH(bool, exe_exists);
    QFETCH(QString, pgn_relative);
    // Written in all rows, so in the first one the executable is the sole thing missing.
    QVERIFY(!make_pgn(SMALL_PGN).isEmpty());
    const QString exe = exe_exists ? standin("fake_bayeselo") : _dir->filePath("no such/bayeselo");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    BayesEloWorker worker(exe, _dir->filePath(pgn_relative), out);
    RunRecord record(worker);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);

    QVERIFY(record.ended_once());
    QVERIFY(record.logs().isEmpty());
    QCOMPARE(record.errors(), QStringList{i18n::tr("err_bayes_missing", {{"path", exe}})});
    QVERIFY(!QFile::exists(out));
}

void TestBayesEloWorker::killed_mid_table_is_an_error()
{
    const QString pgn = make_pgn(SMALL_PGN);
    set_control(*_dir, "die_after 4\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");
    QVERIFY(write_bytes(out, "earlier bytes"));

    const auto record = run(pgn, out);
    QVERIFY(record);

    // It printed three rows, but a cut table is no result.
    QVERIFY(record->logs().join('\n').contains(QStringLiteral("Koivisto 7.15_L1")));
    QCOMPARE(record->errors(), QStringList{i18n::tr(QStringLiteral("err_bayes_crashed"))});
    // No entry at all, where a run that ends normally without a table has one empty entry.
    QVERIFY(record->finished().isEmpty());
    QVERIFY(record->ended_once());
    QCOMPARE(read_bytes(out), QByteArray("earlier bytes"));
}

// The heading lacks the score column, so a table is recognised but cannot be converted. The log
// then gets a note of its own, not the one for a console without a table.
void TestBayesEloWorker::table_not_understood_logs_and_writes_nothing()
{
    const QString pgn = make_pgn(SMALL_PGN);
    const QString table = _dir->filePath("table.txt");
    QVERIFY(write_bytes(table, "Rank Name   Elo    +    - games\n   1 EngineA  12   30   30     2\n"));
    set_control(*_dir, "write_output " + table.toUtf8() + "\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");
    QVERIFY(write_bytes(out, "earlier bytes"));

    const auto record = run(pgn, out);
    QVERIFY(record);

    QVERIFY(record->errors().isEmpty());
    QCOMPARE(record->finished(), QStringList{QString()});
    QVERIFY(record->logs().size() > 2);
    QCOMPARE(record->logs().last(), QStringLiteral("\n") + i18n::tr(QStringLiteral("console_bayes_table")));
    QCOMPARE(read_bytes(out), QByteArray("earlier bytes"));
}

// The command BayesElo works on reaches the window while it works on it,
// with the lines printed so far; each command at most once, in the script's
// order (commands whose prompts came in one read tell only the last).
void TestBayesEloWorker::phases_arrive_while_bayeselo_works()
{
    const QString pgn = make_pgn(SMALL_PGN);
    // Holds mm long enough for the test to look while the worker is still running.
    set_control(*_dir, "slow mm 3000\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    BayesEloWorker worker(standin("fake_bayeselo"), pgn, out);
    // Direct connections run the two functions below in the thread that emits, the worker's, while
    // the test reads the lists from its own; the mutex guards both.
    QMutex mutex;
    QStringList phases;
    QStringList lines;
    // Declared after the lists, so it is destroyed before them and takes the connections with it.
    QObject context;
    connect(&worker, &BayesEloWorker::phase_changed, &context, [&](const QString &command) {
        QMutexLocker lock(&mutex);
        phases << command;
    }, Qt::DirectConnection);
    connect(&worker, &BayesEloWorker::log, &context, [&](const QString &line) {
        QMutexLocker lock(&mutex);
        lines << line;
    }, Qt::DirectConnection);
    // Copies both lists under one lock, so a comparison never reads a list that is being added to.
    const auto seen = [&] {
        QMutexLocker lock(&mutex);
        return std::pair{phases, lines};
    };
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(seen().first.contains(QStringLiteral("mm")), RUN_TIMEOUT_MS);
    // Still running, so the phase and the line checked below arrived during the work and not in
    // one batch at the end.
    QVERIFY(worker.isRunning());
    QCOMPARE(seen().first.last(), QStringLiteral("mm"));
    QVERIFY(seen().second.value(0).startsWith(QStringLiteral("ResultSet>2 game(s) loaded")));
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);
    const QStringList order{"readpgn", "elo", "mm", "exactdist", "ratings", "los"};
    const QStringList told = seen().first;
    QCOMPARE(told.last(), QStringLiteral("los"));
    // mm lasted, so it was told on its own, and nothing after it came early.
    QVERIFY(told.contains(QStringLiteral("mm")));
    // The places in the script have to rise strictly: a command told twice gives equal numbers and
    // fails, one left out does not matter.
    for (qsizetype i = 1; i < told.size(); ++i)
        QVERIFY2(order.indexOf(told.at(i - 1)) < order.indexOf(told.at(i)), qPrintable(told.join(' ')));
    QVERIFY(seen().second.join('\n').contains(QStringLiteral("Rank Name")));
}

// A CR LF or a UTF-8 character cut between two reads is one line end, one
// character.
void TestBayesEloWorker::lines_cut_between_reads()
{
    const QString pgn = make_pgn(SMALL_PGN);
    // The pauses let the pieces arrive as separate reads. The first ends in CR with its LF in the
    // second, which makes one line end; the CR after b is followed by c and is a line end by
    // itself; c3 and a9 are the halves of one é.
    set_control(*_dir, "print_raw 610d\nsleep 150\nprint_raw 0a620d\nsleep 150\nprint_raw 63c3\nsleep 150\n"
                       "print_raw a90a\n");
    const QString out = _dir->filePath("rating_bayeselo.txt");

    const auto record = run(pgn, out);
    QVERIFY(record);

    const QStringList logs = record->logs();
    // A CR LF counted twice would put an empty line between a and b.
    QCOMPARE(logs.mid(0, 3), (QStringList{"a", "b", QStringLiteral("c\u00e9")}));
    QVERIFY(logs.value(3).startsWith(QStringLiteral("ResultSet>")));
    QCOMPARE(record->finished().size(), 1);
}

void TestBayesEloWorker::classic_table_points_counted_over_every_file_data()
{
    QTest::addColumn<bool>("with_aliases");
    // Each file copied and read on its own: the table's Minic 3.18 (28 games)
    // is no engine of the files read as they are (14 games under each spelling).
    QTest::newRow("two files") << false;
    // One PGN of the kept games, Minic_3.18 under its main name.
    QTest::newRow("two files, aliases") << true;
}

// The classic table prints no points, so the worker has to count them over both PGN files and not
// just the one named in the constructor.
void TestBayesEloWorker::classic_table_points_counted_over_every_file()
{
    QFETCH(bool, with_aliases);
    const QStringList pgns{QDir(_folder).filePath("league-part1.pgn"), QDir(_folder).filePath("league-part2.pgn")};
    QVERIFY(QFile::copy(fixture_path("ordo-lists/league-part1.pgn"), pgns[0]));
    QVERIFY(QFile::copy(fixture_path("ordo-lists/league-part2.pgn"), pgns[1]));
    GameRules rules;
    // Without the file of synonyms the rules stay at their defaults and the two spellings of Minic
    // count as two engines.
    if (with_aliases)
        rules.aliases = read_aliases(QString::fromUtf8(read_bytes(fixture_path("ordo-lists/synonyms.csv"))));
    const QString out = _dir->filePath("rating_bayeselo.txt");

    // The stand-in prints the classic table (no points column) of the league.
    BayesEloWorker worker(standin("fake_bayeselo"), pgns.first(), out);
    // Has to come before start(), as the thread works from these files and rules.
    worker.set_games(pgns, rules);
    RunRecord record(worker);
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);
    QVERIFY2(record.errors().isEmpty(), qPrintable(record.errors().join('\n')));

    const QList<RatingEntry> entries = parse_rating_list(QString::fromUtf8(read_bytes(out)));
    // The worker's own console converted without any games, so its points are worked back from
    // rounded per cents.
    const QList<RatingEntry> printed = parse_rating_list(bayeselo::convert(record.logs().join(QLatin1Char('\n'))).rating_text);
    const QList<RatingEntry> exact =
        parse_rating_list(bayeselo::convert(fixture_text(QStringLiteral("bayeselo-newer-layout.txt"))).rating_text);
    QCOMPARE(entries.size(), 8);
    QCOMPARE(printed.size(), 8);
    QCOMPARE(exact.size(), 8);
    int counted = 0;
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(entries[i].name, exact[i].name);
        // Without aliases no engine of the files has the 28 games the table gives Minic 3.18, so
        // its points stay those from the per cent; the other engines get the counted ones.
        const bool known = with_aliases || entries[i].name != QStringLiteral("Minic 3.18");
        QCOMPARE(entries[i].pts, known ? exact[i].pts : printed[i].pts);
        if (exact[i].pts != printed[i].pts)
            ++counted;
    }
    // The league's points differ from the rounded per cents for most engines.
    QVERIFY(counted >= 4);
    QCOMPARE(entries[3].name, QStringLiteral("RubiChess 20220223"));
    QCOMPARE(entries[3].pts, 15.0);
}

// A QCoreApplication is enough for the threads, processes and timers used here, so the tests run
// without a display.
QTEST_GUILESS_MAIN(TestBayesEloWorker)
#include "test_bayeselo_worker.moc"
