#include "calc/ordo_command.h"
#include "calc/ordo_refusal.h"
#include "calc/ordo_worker.h"
#include "i18n/catalogue.h"
#include "run_record.h"
#include "support/files.h"
#include "support/os_state.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

constexpr int RUN_TIMEOUT_MS = 30000;

// A file as an earlier run left it: written an hour ago.
bool write_old_file(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        return false;
    return f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

QStringList fake_cmd(const QString &out)
{
    return build_ordo_cmd(standin("fake_ordo"), QStringLiteral("/nowhere/league.pgn"), true, out,
                          csv_output_path(out), QString());
}

}  // namespace

class TestOrdoWorker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lines_data();
    void lines();
    void output_read_on_success_codes_data();
    void output_read_on_success_codes();
    void other_exit_codes_fail_without_reading_data();
    void other_exit_codes_fail_without_reading();
    void success_without_output_file_gives_empty_text();
    void pool_refused_for_its_connectivity_data();
    void pool_refused_for_its_connectivity();
    void earlier_output_not_rewritten_is_not_the_result();
    void earlier_output_rewritten_is_read();
    void missing_executable_reports_its_path();
    void unrunnable_executable_reports_system_error();
    void death_by_signal_is_an_error();
    void standard_input_is_closed();
    void hundred_thousand_lines_in_order();
    void line_reaches_log_while_calculator_still_runs();
    void request_stop_kills_calculator_without_result();
    void destroying_running_worker_kills_calculator();

private:
    // Runs `cmd` to its end; null when it does not end in time.
    std::unique_ptr<RunRecord> run(const QStringList &cmd, const QString &out);

    std::unique_ptr<QTemporaryDir> _dir;
};

void TestOrdoWorker::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    clear_standin_control();
}

std::unique_ptr<RunRecord> TestOrdoWorker::run(const QStringList &cmd, const QString &out)
{
    OrdoWorker worker(cmd, out);
    auto record = std::make_unique<RunRecord>(worker);
    worker.start();
    if (!QTest::qWaitFor([&worker] { return worker.isFinished(); }, RUN_TIMEOUT_MS))
        return nullptr;
    return record;
}

void TestOrdoWorker::lines_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("lf ends lines") << QByteArray("print alpha\nprint beta\n") << QStringList{"alpha", "beta"};
    QTest::newRow("crlf and trailing blanks stripped")
        << QByteArray("print_crlf text  \nprint_crlf x\t \n") << QStringList{"text", "x"};
    QTest::newRow("leading blanks kept") << QByteArray("print    1 EngineA\n") << QStringList{"   1 EngineA"};
    QTest::newRow("lone cr ends a progress line")
        << QByteArray("print_cr 10%\nprint_cr 20%\nprint done\n") << QStringList{"10%", "20%", "done"};
    QTest::newRow("blank line forwarded as empty")
        << QByteArray("print a\nprint\nprint_crlf   \nprint b\n") << QStringList{"a", "", "", "b"};
    QTest::newRow("crlf split across writes is one line end")
        << QByteArray("print_raw 610d\nsleep 150\nprint_raw 0a620a\n") << QStringList{"a", "b"};
    QTest::newRow("cr then crlf is two line ends") << QByteArray("print_raw 610d0d0a\n") << QStringList{"a", ""};
    QTest::newRow("lf then cr is an empty line between") << QByteArray("print_raw 610a0d620a\n")
                                                         << QStringList{"a", "", "b"};
    QTest::newRow("last line without line end") << QByteArray("print first\nprint_raw 656e6420\n")
                                                << QStringList{"first", "end"};
    QTest::newRow("output ending in cr") << QByteArray("print_raw 6c6173740d\n") << QStringList{"last"};
    QTest::newRow("invalid utf-8 becomes U+FFFD")
        << QByteArray("print_raw 61ff620a\nprint ok\n") << QStringList{QStringLiteral("a\uFFFDb"), "ok"};
    QTest::newRow("multi-byte char split across writes")
        << QByteArray("print_raw 4ac3\nsleep 150\nprint_raw a90a\n") << QStringList{QStringLiteral("J\u00e9")};
    QTest::newRow("cut-off sequence at the very end, one U+FFFD per byte")
        << QByteArray("print_raw 61e282\n") << QStringList{QStringLiteral("a\uFFFD\uFFFD")};
    QTest::newRow("cut invalid sequence keeps the byte after it")
        << QByteArray("print_raw 61e2\nsleep 150\nprint_raw 62630a\n") << QStringList{QStringLiteral("a\uFFFDbc")};
    QTest::newRow("byte-order mark opening the output is dropped")
        << QByteArray("print_raw efbbbf610a\n") << QStringList{"a"};
    QTest::newRow("byte-order mark opening a later write is a character")
        << QByteArray("print_raw 610a\nsleep 150\nprint_raw efbbbf620a\n")
        << QStringList{"a", QStringLiteral("\uFEFFb")};
    QTest::newRow("four-byte char split in three writes")
        << QByteArray("print_raw f09f\nsleep 100\nprint_raw 98\nsleep 100\nprint_raw 80210a\n")
        << QStringList{QStringLiteral("\U0001F600!")};
    QTest::newRow("ordo progress") << QByteArray("progress\n")
                                   << QStringList{"", "File: league.pgn", "Loading data (2000 games x dot):", "",
                                                  "|", "", "Total games                 112",
                                                  "Convergence rating calculation (cycle #1)", "",
                                                  "phase iteration    deviation    resolution",
                                                  "  0       3     19.467150592      29.73007",
                                                  "  1       4     17.391428904      21.85720", "done", "",
                                                  "done!"};
}

void TestOrdoWorker::lines()
{
    QFETCH(QByteArray, control);
    QFETCH(QStringList, expected);
    set_control(*_dir, control);

    const QString out = _dir->filePath("rating.txt");
    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QCOMPARE(record->logs(), expected);
    QVERIFY(record->ended_once());
    QCOMPARE(record->finished(), QStringList{QString()});
}

void TestOrdoWorker::output_read_on_success_codes_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("exit 0") << 0;
    QTest::newRow("exit 1 counts as success") << 1;
}

void TestOrdoWorker::output_read_on_success_codes()
{
    QFETCH(int, code);
    const QString fixture = fixture_path("ordo-rating.txt");
    set_control(*_dir, "print first\nwrite_output " + fixture.toUtf8() + "\nprint second\nexit "
                                        + QByteArray::number(code) + "\n");
    const QString out = _dir->filePath("rating.txt");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    const auto events = record->events();
    QCOMPARE(int(events.size()), 3);
    QCOMPARE(events[0].kind, RunRecord::Log);
    QCOMPARE(events[1].kind, RunRecord::Log);
    QCOMPARE(events[2].kind, RunRecord::Finished);
    QCOMPARE(events[2].text, QString::fromUtf8(read_bytes(fixture)));
    QVERIFY(events[2].text.contains("SlowChess Blitz 2.83 avx2"));
}

void TestOrdoWorker::other_exit_codes_fail_without_reading_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("exit 2") << 2;
    QTest::newRow("exit 255") << 255;
}

void TestOrdoWorker::other_exit_codes_fail_without_reading()
{
    QFETCH(int, code);
    set_control(*_dir, "print partial\ntouch_output 1 A 10\nexit " + QByteArray::number(code) + "\n");
    const QString out = _dir->filePath("rating.txt");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QCOMPARE(record->logs(), QStringList{"partial"});
    QVERIFY(record->ended_once());
    QVERIFY(record->finished().isEmpty());
    QCOMPARE(record->errors(), QStringList{i18n::tr("err_ordo_code", {{"code", code}})});
    QVERIFY(record->errors().first().contains(QString::number(code)));
}

void TestOrdoWorker::success_without_output_file_gives_empty_text()
{
    set_control(*_dir, "print nothing written\nexit 0\n");
    const QString out = _dir->filePath("rating.txt");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QVERIFY(record->ended_once());
    QCOMPARE(record->finished(), QStringList{QString()});
}

void TestOrdoWorker::pool_refused_for_its_connectivity_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("refused");

    const QByteArray real = "print_file " + fixture_path("ordo-disconnected-console.txt").toUtf8() + "\n";
    QTest::newRow("real Ordo, list emptied, exit 1") << real + "write_output /dev/null\nexit 1\n" << true;
    QTest::newRow("bundled ordo, exit 4")
        << QByteArray("print ordo: not well connected by games; no finite ratings\nprint ordo: group 1 of 2: A\n"
                      "print ordo: group 2 of 2: B, C\nexit 4\n")
        << true;
    // Forced on (real Ordo's -G), it warns the same way and rates the pool.
    QTest::newRow("the warning, then a list and exit 0")
        << real + "write_output " + fixture_path("ordo-rating.txt").toUtf8() + "\nexit 0\n" << false;
}

void TestOrdoWorker::pool_refused_for_its_connectivity()
{
    QFETCH(QByteArray, control);
    QFETCH(bool, refused);
    set_control(*_dir, control);
    const QString out = _dir->filePath("rating.txt");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QVERIFY(record->ended_once());
    QVERIFY(record->logs().size() >= 3);
    if (!refused) {
        QCOMPARE(record->finished(), QStringList{QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt")))});
        return;
    }
    OrdoRefusal expected;
    for (const QString &line : record->logs())
        expected.feed(line);
    QCOMPARE(record->errors(), QStringList{expected.message()});
    QVERIFY(record->errors().first().startsWith(i18n::tr("err_ordo_not_connected")));
    QVERIFY(!record->errors().first().contains(i18n::tr("err_ordo_code", {{"code", 4}})));
}

void TestOrdoWorker::earlier_output_not_rewritten_is_not_the_result()
{
    const QString out = _dir->filePath("rating.txt");
    QVERIFY(write_old_file(out, "   1 Earlier Engine   :  2400.0   1.0   2   50\n"));
    set_control(*_dir, "print cannot read the PGN\nexit 1\n");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QVERIFY(record->ended_once());
    QCOMPARE(record->finished(), QStringList{QString()});
    QVERIFY2(QFile::exists(out), "the earlier file belongs to the user and stays");
}

void TestOrdoWorker::earlier_output_rewritten_is_read()
{
    const QString out = _dir->filePath("rating.txt");
    QVERIFY(write_old_file(out, "old"));
    set_control(*_dir, "touch_output new result\nexit 0\n");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QCOMPARE(record->finished(), QStringList{"new result\n"});
}

void TestOrdoWorker::missing_executable_reports_its_path()
{
    const QString out = _dir->filePath("rating.txt");
    QStringList cmd = fake_cmd(out);
    cmd[0] = _dir->filePath("no such dir/ordo");

    const auto record = run(cmd, out);
    QVERIFY(record);

    QVERIFY(record->ended_once());
    QCOMPARE(record->errors(), QStringList{i18n::tr("err_ordo_missing", {{"path", cmd[0]}})});
}

void TestOrdoWorker::unrunnable_executable_reports_system_error()
{
    const QString out = _dir->filePath("rating.txt");
    const QString exe = _dir->filePath("ordo");
    QVERIFY(write_bytes(exe, "not a program\n"));
    QVERIFY(QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QStringList cmd = fake_cmd(out);
    cmd[0] = exe;

    const auto record = run(cmd, out);
    QVERIFY(record);

    QVERIFY(record->ended_once());
    QCOMPARE(record->errors().size(), 1);
    QVERIFY(!record->errors().first().isEmpty());
    QVERIFY(record->errors().first() != i18n::tr("err_ordo_missing", {{"path", exe}}));
}

void TestOrdoWorker::death_by_signal_is_an_error()
{
    set_control(*_dir, "print before\ntouch_output 1 A 10\nsignal 15\n");
    const QString out = _dir->filePath("rating.txt");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QCOMPARE(record->logs(), QStringList{"before"});
    QVERIFY(record->ended_once());
    QCOMPARE(record->errors().size(), 1);
    QVERIFY(!record->errors().first().isEmpty());
}

void TestOrdoWorker::standard_input_is_closed()
{
    set_control(*_dir, "read_stdin\nexit 0\n");
    const QString out = _dir->filePath("rating.txt");

    const auto record = run(fake_cmd(out), out);
    QVERIFY(record);

    QCOMPARE(record->logs(), QStringList{"stdin 0 bytes"});
}

void TestOrdoWorker::hundred_thousand_lines_in_order()
{
    constexpr int N = 100000;
    set_control(*_dir, "flood " + QByteArray::number(N) + "\nexit 0\n");
    const QString out = _dir->filePath("rating.txt");

    OrdoWorker worker(fake_cmd(out), out);
    RunRecord record(worker);
    QElapsedTimer clock;
    clock.start();
    worker.start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);
    qInfo("100000 lines forwarded in %lld ms", clock.elapsed());

    const QStringList logs = record.logs();
    QCOMPARE(logs.size(), N);
    for (int i = 0; i < N; ++i) {
        if (logs[i] != QStringLiteral("line %1").arg(i + 1))
            QFAIL(qPrintable(QStringLiteral("line %1 arrived as \"%2\"").arg(i + 1).arg(logs[i])));
    }
    QVERIFY(record.ended_once());
}

void TestOrdoWorker::line_reaches_log_while_calculator_still_runs()
{
    const QString pidfile = _dir->filePath("pid");
    set_control(*_dir, "print_cr 42%\npidfile " + pidfile.toUtf8() + "\nsleep 60000\n");
    const QString out = _dir->filePath("rating.txt");

    OrdoWorker worker(fake_cmd(out), out);
    RunRecord record(worker);
    worker.start();
    QTRY_COMPARE_WITH_TIMEOUT(record.logs(), QStringList{"42%"}, RUN_TIMEOUT_MS);
    QVERIFY(worker.isRunning());
    QVERIFY(record.finished().isEmpty());
    worker.request_stop();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);
}

void TestOrdoWorker::request_stop_kills_calculator_without_result()
{
    const QString pidfile = _dir->filePath("pid");
    set_control(*_dir, "pidfile " + pidfile.toUtf8() + "\nprint started\nsleep 60000\nexit 0\n");
    const QString out = _dir->filePath("rating.txt");

    OrdoWorker worker(fake_cmd(out), out);
    RunRecord record(worker);
    worker.start();
    QTRY_COMPARE_WITH_TIMEOUT(record.logs(), QStringList{"started"}, RUN_TIMEOUT_MS);
    const qint64 pid = standin_pid(pidfile);
    QVERIFY(pid > 0);
    QVERIFY(!process_gone(pid));

    QElapsedTimer clock;
    clock.start();
    worker.request_stop();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), RUN_TIMEOUT_MS);
    QVERIFY2(clock.elapsed() < 10000, "the calculator must be killed, not waited for");
    QTRY_VERIFY(process_gone(pid));
    QCOMPARE(record.logs(), QStringList{"started"});
    QVERIFY(record.finished().isEmpty());
    QVERIFY(record.errors().isEmpty());
}

void TestOrdoWorker::destroying_running_worker_kills_calculator()
{
    const QString pidfile = _dir->filePath("pid");
    set_control(*_dir, "pidfile " + pidfile.toUtf8() + "\nsleep 60000\n");
    const QString out = _dir->filePath("rating.txt");

    auto worker = std::make_unique<OrdoWorker>(fake_cmd(out), out);
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(standin_pid(pidfile) > 0, RUN_TIMEOUT_MS);
    const qint64 pid = standin_pid(pidfile);
    QVERIFY(!process_gone(pid));

    worker.reset();
    QTRY_VERIFY(process_gone(pid));
}

QTEST_GUILESS_MAIN(TestOrdoWorker)
#include "test_ordo_worker.moc"
