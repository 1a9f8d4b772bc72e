// One test per fault a calculation or a file action can meet, driven through
// the window: what the user is shown, and that the files written before the
// fault keep every byte.
#include "support/standin_control.h"
#include "support/files.h"
#include "support/os_state.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr int RUN_TIMEOUT_MS = 20000;

const QByteArray PGN = "[White \"EngineA\"]\n[Black \"EngineB\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";
const QByteArray EARLIER_RATING = "EARLIER rating list\n";
const QByteArray EARLIER_RESULTS = "Rang,Moteur,Elo\r\n1,EngineA,3000.0\r\n";
const QByteArray EARLIER_ANCHORS = "\"EngineA\", 3000\n\"EngineB\", 2900\n";

const QString ORDO_EMPTY_LINE = QStringLiteral("\n[Ordo] Aucun résultat extrait — voir sortie brute ci-dessus.");
const QString ORDO_EMPTY_STATUS = QStringLiteral("Ordo : aucun résultat parsé.");
const QString BAYES_NOTHING_PARSED = QStringLiteral("\n[BayesElo] Aucun résultat parsé depuis la sortie ci-dessus.");
const QString BAYES_EMPTY_LINE = QStringLiteral("\n[BayesElo] Aucun résultat extrait — voir sortie brute ci-dessus.");
const QString BAYES_EMPTY_STATUS = QStringLiteral("BayesElo : aucun résultat parsé.");
const QString DONE_8 = QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s).");

QString system_text(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

qint64 pid_in(const QString &pidfile)
{
    return read_bytes(pidfile).trimmed().toLongLong();
}

// Everything a folder holds, hidden files too, so that a leftover shows.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList be_tmp_copies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("be_tmp_*")}, QDir::AllEntries | QDir::Hidden);
}

QStringList column(const QTableWidget *table, int c)
{
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
    return cells;
}

// Files written before the fault; each must keep its bytes.
class EarlierFiles
{
public:
    bool add(const QString &path, const QByteArray &bytes)
    {
        _files.append({path, bytes});
        return write_bytes(path, bytes);
    }

    // rating.txt (when the run must not replace it), results.csv, anchors.csv.
    bool make(const QString &folder, bool with_rating)
    {
        return (!with_rating || add(folder + QStringLiteral("/rating.txt"), EARLIER_RATING))
               && add(folder + QStringLiteral("/results.csv"), EARLIER_RESULTS)
               && add(folder + QStringLiteral("/anchors.csv"), EARLIER_ANCHORS);
    }

    QStringList damaged() const
    {
        QStringList paths;
        for (const auto &file : _files) {
            if (!QFileInfo(file.first).isFile() || read_bytes(file.first) != file.second)
                paths.append(file.first);
        }
        return paths;
    }

private:
    QList<QPair<QString, QByteArray>> _files;
};

void use_ordo(RereRIR &w, const QString &folder, const QString &exe)
{
    QVERIFY(write_bytes(folder + QStringLiteral("/games.pgn"), PGN));
    w._fle.value("pgn")->setText(folder + QStringLiteral("/games.pgn"));
    w._fle.value("ordo")->setText(exe);
    w._fle.value("out_txt")->setText(folder + QStringLiteral("/rating.txt"));
    QCOMPARE(w._engines, (QStringList{QStringLiteral("EngineA"), QStringLiteral("EngineB")}));
}

void use_bayeselo(RereRIR &w, const QString &folder, const QString &exe)
{
    QVERIFY(write_bytes(folder + QStringLiteral("/games.pgn"), PGN));
    w._fle.value("pgn")->setText(folder + QStringLiteral("/games.pgn"));
    w._fle.value("bayeselo")->setText(exe);
    w._fle.value("out_txt")->setText(folder + QStringLiteral("/rating.txt"));
    w._rb_bayeselo->click();
    QCOMPARE(w._calc_mode, QStringLiteral("bayeselo"));
}

void use_calculator(RereRIR &w, const QString &mode, const QString &folder, const QString &exe = QString())
{
    if (mode == QLatin1String("ordo"))
        use_ordo(w, folder, exe.isEmpty() ? standin("fake_ordo") : exe);
    else
        use_bayeselo(w, folder, exe.isEmpty() ? standin("fake_bayeselo") : exe);
}

void tick_two_anchors(RereRIR &w)
{
    w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3000);
    w.anchor_rows.at(1)->set_anchor(QStringLiteral("EngineB"), 2900);
    QCOMPARE(w._get_anchors().size(), 2);
}

// An earlier ranking on screen, so that a fault that must keep it shows.
void show_earlier_ranking(RereRIR &w)
{
    QCOMPARE(w._display(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt")))), 8);
}

void wait_idle(RereRIR &w, int timeout_ms = RUN_TIMEOUT_MS)
{
    QTRY_VERIFY_WITH_TIMEOUT(w.btn_run->isEnabled(), timeout_ms);
    QTRY_VERIFY(w._worker->isFinished());
}

QString error_prefix(const QString &mode)
{
    return mode == QLatin1String("ordo") ? QStringLiteral("\n[ERREUR] ") : QStringLiteral("\n[ERREUR BayesElo] ");
}

QString error_title(const QString &mode)
{
    return mode == QLatin1String("ordo") ? QStringLiteral("Erreur Ordo") : QStringLiteral("Erreur BayesElo");
}

// Writes past `bytes` fail with EFBIG in this process and in the calculators
// it starts: a write failure that needs no privilege.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &_saved) != 0)
            return;
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = _saved;
        small.rlim_cur = bytes;
        _on = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (_on)
            setrlimit(RLIMIT_FSIZE, &_saved);
        if (_handler != SIG_ERR)
            std::signal(SIGXFSZ, _handler);
    }
    bool on() const { return _on; }

private:
    rlimit _saved{};
    void (*_handler)(int) = SIG_ERR;
    bool _on = false;
};

}  // namespace

// The four ways a file that holds an earlier version can refuse to be
// replaced: two of a read-only place, two of a full disk.
enum class WriteFault { ParentIsFile, Immutable, FullDisk, SizeLimit };
Q_DECLARE_METATYPE(WriteFault)

namespace {

class Unwritable
{
public:
    // Writes `earlier` to parent/name (on the small disk: parent/small_disk/name)
    // and sets up the fault.
    Unwritable(WriteFault fault, const QString &parent, const QString &name, const QByteArray &earlier)
        : folder(fault == WriteFault::FullDisk ? parent + QStringLiteral("/small_disk") : parent), _fault(fault)
    {
        if (fault == WriteFault::FullDisk) {
            QDir().mkpath(folder);
            _mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                               MS_NOSUID | MS_NODEV, "size=64k")
                       == 0;
            if (!_mounted) {
                skip_reason = QStringLiteral("no tmpfs can be mounted here: ") + system_text(errno);
                return;
            }
        }
        earlier_path = folder + QLatin1Char('/') + name;
        target = earlier_path;
        if (!write_bytes(earlier_path, earlier)) {
            skip_reason = QStringLiteral("cannot write ") + earlier_path;
            return;
        }
        switch (fault) {
        case WriteFault::ParentIsFile:
            target = earlier_path + QStringLiteral("/") + name;
            expected_error = system_text(ENOTDIR);
            break;
        case WriteFault::Immutable:
            _immutable = set_immutable(earlier_path, true);
            if (!_immutable)
                skip_reason = QStringLiteral("the immutable flag cannot be set here: ") + system_text(errno);
            break;
        case WriteFault::FullDisk:
            fill_disk();
            expected_error = system_text(ENOSPC);
            break;
        case WriteFault::SizeLimit:
            expected_error = system_text(EFBIG);
            break;
        }
    }

    ~Unwritable()
    {
        _limit.reset();
        if (_immutable)
            set_immutable(earlier_path, false);
        if (_mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }

    // The size limit holds only from here, around the action under test.
    bool arm(rlim_t limit)
    {
        if (_fault != WriteFault::SizeLimit)
            return true;
        _limit = std::make_unique<FileSizeLimit>(limit);
        return _limit->on();
    }
    void disarm() { _limit.reset(); }

    QString folder;          // where a leftover would show
    QString earlier_path;    // must keep its bytes
    QString target;          // the path handed to the window
    QString expected_error;  // the system's description the box must carry; empty: any text
    QString skip_reason;     // not empty when this fault cannot be made here

private:
    void fill_disk()
    {
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            skip_reason = QStringLiteral("cannot fill the small disk");
            return;
        }
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0 || fs.f_bavail != 0)
            skip_reason = QStringLiteral("the small disk did not fill up");
    }

    WriteFault _fault;
    bool _mounted = false;
    bool _immutable = false;
    std::unique_ptr<FileSizeLimit> _limit;
};

void add_write_fault_rows()
{
    QTest::addColumn<WriteFault>("fault");
    QTest::newRow("read-only: parent is a regular file") << WriteFault::ParentIsFile;
    QTest::newRow("read-only: immutable file") << WriteFault::Immutable;
    QTest::newRow("disk full: 64 KiB tmpfs") << WriteFault::FullDisk;
    QTest::newRow("disk full: file size limit") << WriteFault::SizeLimit;
}

// A refused save: the earlier file keeps its bytes, one critical box carries
// the system's reason, the status line is untouched ("before") and the folder
// holds what it held.
void check_save_refused(const Unwritable &saved, const QByteArray &earlier, WindowFixture &fx,
                        const QStringList &files)
{
    QCOMPARE(read_bytes(saved.earlier_path), earlier);
    QCOMPARE(fx.dialogs->boxes.size(), 1);
    const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
    QCOMPARE(box.kind, QStringLiteral("critical"));
    QCOMPARE(box.title, QStringLiteral("Erreur sauvegarde"));
    QVERIFY(!box.text.isEmpty());
    QVERIFY2(box.text.contains(saved.expected_error), qPrintable(box.text));
    QCOMPARE(fx.w().status->currentMessage(), QStringLiteral("before"));
    QCOMPARE(entries(saved.folder), files);
}

// Clicks the run button and, the moment the status line shows `running`
// (the window's checks are done, the calculator not yet started), replaces
// the PGN by a folder of the same name. True when the swap happened.
bool run_with_pgn_replaced_by_folder(RereRIR &w, const QString &pgn, const QString &running)
{
    bool swapped = false;
    const auto swap = QObject::connect(w.status, &QStatusBar::messageChanged, &w, [&](const QString &message) {
        if (message == running && !swapped)
            swapped = QFile::remove(pgn) && QDir().mkdir(pgn);
    });
    w.btn_run->click();
    QObject::disconnect(swap);
    return swapped;
}

}  // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    void calculator_missing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("ordo") << "ordo" << "Ordo introuvable";
        QTest::newRow("bayeselo") << "bayeselo" << "BayesElo introuvable";
    }

    void calculator_missing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, title);
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        WindowFixture fx;
        RereRIR &w = fx.w();
        const QString missing = dir.filePath(QStringLiteral("calculator-gone"));
        use_calculator(w, mode, dir.path(), missing);
        show_earlier_ranking(w);
        w._on_log(QStringLiteral("kept"));
        w._flush_console();
        const QString status = w.status->currentMessage();
        const QStringList files = entries(dir.path());

        w.btn_run->click();

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, title);
        QCOMPARE(fx.dialogs->boxes.at(0).text, QStringLiteral("Fichier non trouvé :\n") + missing);
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(w.status->currentMessage(), status);
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void calculator_not_executable_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ordo") << "ordo";
        QTest::newRow("bayeselo") << "bayeselo";
    }

    void calculator_not_executable()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        // Without any x bit even root cannot run it.
        const QString exe = aux.filePath(QStringLiteral("calculator"));
        QVERIFY(QFile::copy(standin(mode == QLatin1String("ordo") ? "fake_ordo" : "fake_bayeselo"), exe));
        QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                               | QFile::ReadOther));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_calculator(w, mode, dir.path(), exe);
        if (mode == QLatin1String("ordo"))
            tick_two_anchors(w);
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, error_title(mode));
        QVERIFY2(box.text.contains(system_text(EACCES)), qPrintable(box.text));
        QVERIFY(!box.text.contains(QStringLiteral("introuvable")));
        QVERIFY(w.console->toPlainText().endsWith(error_prefix(mode) + box.text));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + box.text);
        QCOMPARE(column(w.table, 1), names);
        // Neither the temporary anchors file nor a PGN copy is left behind.
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void ordo_crash_is_an_error()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        set_standin_control(aux, {QStringLiteral("print before the crash"), QStringLiteral("signal 11")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        tick_two_anchors(w);
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur Ordo"));
        QVERIFY2(box.text.contains(QStringLiteral("crash"), Qt::CaseInsensitive), qPrintable(box.text));
        QCOMPARE(w.console->toPlainText(), QStringLiteral("before the crash\n\n[ERREUR] ") + box.text);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + box.text);
        QCOMPARE(column(w.table, 1), names);
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // A BayesElo dead by a signal is a failed run, even with part of a table.
    void bayeselo_crash_is_a_failed_run_data()
    {
        QTest::addColumn<QStringList>("control");
        QTest::newRow("SIGSEGV before the table")
            << QStringList{QStringLiteral("print before the crash"), QStringLiteral("signal 11")};
        QTest::newRow("killed halfway through the table") << QStringList{QStringLiteral("die_after 5")};
    }

    void bayeselo_crash_is_a_failed_run()
    {
        QFETCH(QStringList, control);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_bayeselo(w, dir.path(), standin("fake_bayeselo"));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        const QString crashed = QStringLiteral("BayesElo s'est arrêté anormalement : aucun résultat.");
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur BayesElo"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, crashed);
        const QString console = w.console->toPlainText();
        QVERIFY2(console.endsWith(QStringLiteral("[ERREUR BayesElo] ") + crashed), qPrintable(console));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + crashed);
        // The earlier rows stay, said to be the earlier ranking.
        QCOMPARE(column(w.table, 1), names);
        QVERIFY2(w.lbl_count->text().startsWith(QStringLiteral("Classement précédent — ")),
                 qPrintable(w.lbl_count->text()));
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // Ordo has no time limit: the only way out is the user closing the window.
    void ordo_hang_ends_with_the_window()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        const QString pidfile = aux.filePath(QStringLiteral("pid"));
        set_standin_control(aux, {QStringLiteral("pidfile ") + pidfile, QStringLiteral("print thinking"),
                                  QStringLiteral("sleep 3600000")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        QTRY_VERIFY(pid_in(pidfile) > 0);
        const qint64 pid = pid_in(pidfile);
        QTRY_COMPARE(w.console->toPlainText(), QStringLiteral("thinking"));
        QVERIFY(!w.btn_run->isEnabled());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo en cours de calcul…"));
        QVERIFY(!process_gone(pid));

        QElapsedTimer clock;
        clock.start();
        w.close();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(w._worker->isFinished());
        QTRY_VERIFY(process_gone(pid));
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void bayeselo_hang_times_out()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        const QString pidfile = aux.filePath(QStringLiteral("pid"));
        set_standin_control(aux, {QStringLiteral("pidfile ") + pidfile, QStringLiteral("hang")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._bayes_time_limit_ms = 500;
        use_bayeselo(w, dir.path(), standin("fake_bayeselo"));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        const QString message = QStringLiteral("BayesElo timeout (>300 s)");
        QCOMPARE(w.console->toPlainText(), QStringLiteral("\n[ERREUR BayesElo] ") + message);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + message);
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur BayesElo"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, message);
        QCOMPARE(column(w.table, 1), names);
        QVERIFY(pid_in(pidfile) > 0);
        QTRY_VERIFY(process_gone(pid_in(pidfile)));
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void invalid_utf8_output_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("control");
        // "café", two bytes that no UTF-8 text holds, " ok".
        const QString raw = QStringLiteral("print_raw 636166c3a920fffe206f6b0a");
        QTest::newRow("ordo") << "ordo"
                              << QStringList{raw, QStringLiteral("write_output ") + fixture_path("ordo-rating.txt"),
                                             QStringLiteral("exit 0")};
        QTest::newRow("bayeselo") << "bayeselo" << QStringList{raw};
    }

    void invalid_utf8_output()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), false));
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_calculator(w, mode, dir.path());

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(w.console->document()->firstBlock().text(), QStringLiteral("café \uFFFD\uFFFD ok"));
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.status->currentMessage(), DONE_8);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void flood_of_50_mb_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("control");
        // Console paragraphs, or -1 when BayesElo's dialogue follows the flood.
        QTest::addColumn<int>("blocks");
        const QString flood = QStringLiteral("flood_bytes 52428800");
        // 655360 lines of 79 x's between "first" and "last".
        QTest::newRow("ordo") << "ordo"
                              << QStringList{QStringLiteral("print first"), flood, QStringLiteral("print last"),
                                             QStringLiteral("write_output ") + fixture_path("ordo-rating.txt")}
                              << 655362;
        QTest::newRow("bayeselo") << "bayeselo"
                                  << QStringList{QStringLiteral("print first"), flood, QStringLiteral("print last")}
                                  << -1;
    }

    void flood_of_50_mb()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        QFETCH(int, blocks);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), false));
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_calculator(w, mode, dir.path());

        QElapsedTimer clock;
        clock.start();
        w.btn_run->click();
        wait_idle(w, 60000);
        qInfo("%s: 50 MB of output handled in %lld ms", qPrintable(mode), clock.elapsed());

        QTextDocument *doc = w.console->document();
        QCOMPARE(doc->firstBlock().text(), QStringLiteral("first"));
        QCOMPARE(doc->findBlockByNumber(1).text(), QString(79, QLatin1Char('x')));
        if (blocks > 0) {
            QCOMPARE(doc->blockCount(), blocks);
            QCOMPARE(doc->lastBlock().text(), QStringLiteral("last"));
        } else {
            QVERIFY(doc->blockCount() > 655360);
            QVERIFY(w.console->toPlainText().contains(QStringLiteral("\nlast\n")));
        }
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.status->currentMessage(), DONE_8);
        QVERIFY(fx.dialogs->boxes.isEmpty());

        // Still usable: clearing answers at once and empties the console.
        clock.restart();
        w.btn_clr->click();
        qInfo("%s: clearing the flooded console took %lld ms", qPrintable(mode), clock.elapsed());
        QCOMPARE(w.console->toPlainText(), QString());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Effacé."));
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // The calculator wrote something, but not one row: the earlier ranking stays.
    void ordo_rating_list_without_rows()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), false));
        QVERIFY(write_bytes(dir.filePath(QStringLiteral("rating.txt")), EARLIER_RATING));
        set_standin_control(aux, {QStringLiteral("print wrote junk"), QStringLiteral("touch_output junk"),
                                  QStringLiteral("exit 0")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QString count = w.lbl_count->text();

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(w.console->toPlainText(), QStringLiteral("wrote junk\n[Aucun résultat parsé depuis le fichier de sortie]\n")
                                               + ORDO_EMPTY_LINE);
        QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
        QCOMPARE(column(w.table, 1), names);
        // The rows stay, said to be the earlier ranking.
        QVERIFY(count.startsWith(QString::number(names.size()) + QStringLiteral(" moteurs classés")));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Classement précédent — %1 moteurs").arg(names.size()));
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(w.btn_run->isEnabled());
        // What the calculator itself wrote; the window adds nothing to it.
        QCOMPARE(read_bytes(dir.filePath(QStringLiteral("rating.txt"))), QByteArray("junk\n"));
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void bayeselo_ratings_without_rows()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        const QString header_only = aux.filePath(QStringLiteral("table.txt"));
        QVERIFY(write_bytes(header_only, "Rank Name   Elo    +    - games score oppo. draws\n   no rows here\n"));
        set_standin_control(aux, {QStringLiteral("write_output ") + header_only});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_bayeselo(w, dir.path(), standin("fake_bayeselo"));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        const QString console = w.console->toPlainText();
        QVERIFY2(console.contains(QStringLiteral("no rows here")), qPrintable(console));
        QVERIFY2(console.endsWith(BAYES_NOTHING_PARSED + QLatin1Char('\n') + BAYES_EMPTY_LINE), qPrintable(console));
        QCOMPARE(w.status->currentMessage(), BAYES_EMPTY_STATUS);
        QCOMPARE(column(w.table, 1), names);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // Ordo itself writes the output: the run happens and finds nothing.
    void ordo_output_folder_missing()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        set_standin_control(aux, {QStringLiteral("print ran"), QStringLiteral("touch_output new"),
                                  QStringLiteral("exit 0")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("missing/rating.txt")));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(w.console->toPlainText(), QStringLiteral("ran\n") + ORDO_EMPTY_LINE);
        QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
        QCOMPARE(column(w.table, 1), names);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // With anchors the window writes first, beside the output, and stops there.
    void ordo_output_folder_missing_with_anchors()
    {
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("missing/rating.txt")));
        tick_two_anchors(w);
        w._on_log(QStringLiteral("kept"));
        w._flush_console();
        const QStringList files = entries(dir.path());

        w.btn_run->click();

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur fichier ancres"));
        QVERIFY2(fx.dialogs->boxes.at(0).text.contains(system_text(ENOENT)), qPrintable(fx.dialogs->boxes.at(0).text));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // An output path that names what the run reads is refused before
    // anything is written or started.
    void output_is_an_input_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("out");
        for (const char *mode : {"ordo", "bayeselo"}) {
            QTest::addRow("%s: the PGN", mode) << QString::fromLatin1(mode) << "games.pgn";
            QTest::addRow("%s: a folder", mode) << QString::fromLatin1(mode) << ".";
        }
    }

    void output_is_an_input()
    {
        QFETCH(QString, mode);
        QFETCH(QString, out);
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_calculator(w, mode, dir.path());
        if (mode == QLatin1String("ordo"))
            tick_two_anchors(w);
        w._fle.value("out_txt")->setText(dir.filePath(out));
        show_earlier_ranking(w);
        const QStringList files = entries(dir.path());

        w.btn_run->click();

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Fichier de sortie refusé"));
        QVERIFY(fx.dialogs->boxes.at(0).text.endsWith(dir.filePath(out)));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(read_bytes(dir.filePath(QStringLiteral("games.pgn"))), PGN);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // A user's file that bears the name earlier versions gave the temporary
    // anchors file is neither emptied nor removed by a run with anchors.
    void ordo_user_file_with_the_temporary_anchors_name()
    {
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), false));
        QVERIFY(earlier.add(dir.filePath(QStringLiteral("rating_anchors_tmp.csv")), EARLIER_ANCHORS));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        tick_two_anchors(w);

        w.btn_run->click();
        wait_idle(w);

        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(earlier.damaged(), QStringList());
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*_anchors_tmp*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("rating_anchors_tmp.csv")});
    }

    // A PGN in a folder that takes no new file: the copy BayesElo reads goes
    // beside the output and is removed after the run.
    void bayeselo_pgn_folder_closed()
    {
        QTemporaryDir dir;
        const QString games = dir.filePath(QStringLiteral("demo"));
        const QString results = dir.filePath(QStringLiteral("results"));
        QVERIFY(QDir().mkpath(games) && QDir().mkpath(results));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_bayeselo(w, games, standin("fake_bayeselo"));
        w._fle.value("out_txt")->setText(results + QStringLiteral("/rating.txt"));
        const QString cwd_rec = dir.filePath(QStringLiteral("cwd.txt"));
        set_standin_control(dir, {QStringLiteral("record_cwd ") + cwd_rec});
        if (!set_immutable(games, true))
            QSKIP("the immutable flag cannot be set here");
        const QStringList files = entries(games);

        w.btn_run->click();
        wait_idle(w);
        QVERIFY(set_immutable(games, false));

        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(w.table->rowCount() > 0);
        QCOMPARE(QFileInfo(QString::fromUtf8(read_bytes(cwd_rec)).trimmed()).canonicalFilePath(),
                 QFileInfo(results).canonicalFilePath());
        QCOMPARE(entries(games), files);
        QCOMPARE(entries(results), QStringList{QStringLiteral("rating.txt")});
    }

    void bayeselo_output_folder_missing()
    {
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_bayeselo(w, dir.path(), standin("fake_bayeselo"));
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("missing/rating.txt")));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur BayesElo"));
        QVERIFY2(box.text.contains(system_text(ENOENT)), qPrintable(box.text));
        QVERIFY(w.console->toPlainText().endsWith(QStringLiteral("\n[ERREUR BayesElo] ") + box.text));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + box.text);
        QCOMPARE(column(w.table, 1), names);
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // The calculator cannot write: the earlier file is not taken for this run's result.
    void ordo_output_read_only_data()
    {
        QTest::addColumn<WriteFault>("fault");
        QTest::newRow("parent is a regular file") << WriteFault::ParentIsFile;
        QTest::newRow("immutable file") << WriteFault::Immutable;
    }

    void ordo_output_read_only()
    {
        QFETCH(WriteFault, fault);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), false));
        Unwritable out(fault, dir.path(), QStringLiteral("rating.txt"), EARLIER_RATING);
        if (!out.skip_reason.isEmpty())
            QSKIP(qPrintable(out.skip_reason));
        set_standin_control(aux, {QStringLiteral("print ran"), QStringLiteral("touch_output new"),
                                  QStringLiteral("exit 0")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        w._fle.value("out_txt")->setText(out.target);
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        wait_idle(w);

        QCOMPARE(w.console->toPlainText(), QStringLiteral("ran\n") + ORDO_EMPTY_LINE);
        QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
        QCOMPARE(column(w.table, 1), names);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(read_bytes(out.earlier_path), EARLIER_RATING);
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void bayeselo_output_unwritable_data() { add_write_fault_rows(); }

    void bayeselo_output_unwritable()
    {
        QFETCH(WriteFault, fault);
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), false));
        Unwritable out(fault, dir.path(), QStringLiteral("rating.txt"), EARLIER_RATING);
        if (!out.skip_reason.isEmpty())
            QSKIP(qPrintable(out.skip_reason));
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The PGN and its temporary copy stay outside the small disk.
        use_bayeselo(w, dir.path(), standin("fake_bayeselo"));
        w._fle.value("out_txt")->setText(out.target);
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        const QStringList files = entries(dir.path());
        const QStringList out_files = entries(out.folder);

        // Room for the PGN copy, not for the rating list.
        QVERIFY(out.arm(300));
        w.btn_run->click();
        // Nothing is printed while the limit holds: a log file could be cut too.
        const bool ended = QTest::qWaitFor([&w] { return w.btn_run->isEnabled(); }, RUN_TIMEOUT_MS);
        out.disarm();
        QVERIFY(ended);
        QTRY_VERIFY(w._worker->isFinished());

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur BayesElo"));
        QVERIFY(!box.text.isEmpty());
        QVERIFY2(box.text.contains(out.expected_error), qPrintable(box.text));
        QVERIFY(w.console->toPlainText().endsWith(QStringLiteral("\n[ERREUR BayesElo] ") + box.text));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + box.text);
        QCOMPARE(column(w.table, 1), names);
        QCOMPARE(read_bytes(out.earlier_path), EARLIER_RATING);
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(entries(out.folder), out_files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void save_results_unwritable_data() { add_write_fault_rows(); }

    void save_results_unwritable()
    {
        QFETCH(WriteFault, fault);
        QTemporaryDir dir;
        Unwritable saved(fault, dir.path(), QStringLiteral("results.csv"), EARLIER_RESULTS);
        if (!saved.skip_reason.isEmpty())
            QSKIP(qPrintable(saved.skip_reason));
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_earlier_ranking(w);
        w.status->showMessage(QStringLiteral("before"));
        fx.dialogs->file_answers = {saved.target};
        const QStringList files = entries(saved.folder);

        // The CSV of eight rows is several hundred bytes.
        QVERIFY(saved.arm(64));
        w._btn_save_res->click();
        saved.disarm();

        check_save_refused(saved, EARLIER_RESULTS, fx, files);
    }

    void save_anchors_unwritable_data() { add_write_fault_rows(); }

    void save_anchors_unwritable()
    {
        QFETCH(WriteFault, fault);
        QTemporaryDir dir;
        Unwritable saved(fault, dir.path(), QStringLiteral("anchors.csv"), EARLIER_ANCHORS);
        if (!saved.skip_reason.isEmpty())
            QSKIP(qPrintable(saved.skip_reason));
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3100);
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("EngineB"), 2800);
        w.status->showMessage(QStringLiteral("before"));
        fx.dialogs->file_answers = {saved.target};
        const QStringList files = entries(saved.folder);

        // Two anchors make about forty bytes.
        QVERIFY(saved.arm(16));
        w._btn_save_csv->click();
        saved.disarm();

        check_save_refused(saved, EARLIER_ANCHORS, fx, files);
    }

    void anchors_file_unreadable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        QTest::newRow("a folder") << "FOLDER" << EISDIR;
        QTest::newRow("a missing file") << "MISSING" << ENOENT;
        QTest::newRow("/proc/self/mem") << "/proc/self/mem" << EIO;
    }

    void anchors_file_unreadable()
    {
        QFETCH(QString, path);
        QFETCH(int, error);
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        if (path == QLatin1String("FOLDER")) {
            path = dir.filePath(QStringLiteral("anchors_folder.csv"));
            QVERIFY(QDir().mkdir(path));
        } else if (path == QLatin1String("MISSING")) {
            path = dir.filePath(QStringLiteral("gone.csv"));
        }
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineB"), 2950);
        w.anchor_rows.at(3)->set_anchor(QStringLiteral("EngineA"), -40);
        const QList<Anchor> anchors = w._get_anchors();
        const QStringList engines = w._engines;
        w.status->showMessage(QStringLiteral("before"));
        fx.dialogs->file_answers = {path};

        w._btn_csv->click();

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur anchors.csv"));
        QVERIFY2(box.text.contains(system_text(error)), qPrintable(box.text));
        QVERIFY(w._get_anchors() == anchors);
        QCOMPARE(w._engines, engines);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("before"));
        QCOMPARE(earlier.damaged(), QStringList());
    }

    // The PGN passes the window's check and is a folder by the time the
    // worker starts: the swap is made while the run is being accepted.
    void pgn_replaced_by_folder_ordo_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("calculator fails with 2") << 2;
        QTest::newRow("calculator ends with 1") << 1;
    }

    void pgn_replaced_by_folder_ordo()
    {
        QFETCH(int, code);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        const QString args = aux.filePath(QStringLiteral("args.txt"));
        set_standin_control(aux, {QStringLiteral("record_args ") + args, QStringLiteral("print cannot read the games"),
                                  QStringLiteral("exit ") + QString::number(code)});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));
        const QString pgn = dir.filePath(QStringLiteral("games.pgn"));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        QVERIFY(run_with_pgn_replaced_by_folder(w, pgn, QStringLiteral("Ordo en cours de calcul…")));
        QVERIFY(w._worker);
        wait_idle(w);

        const QStringList recorded = QString::fromUtf8(read_bytes(args)).split(QLatin1Char('\n'));
        QVERIFY(recorded.contains(pgn));
        QVERIFY(QFileInfo(pgn).isDir());
        if (code == 2) {
            const QString message = QStringLiteral("Ordo a retourné le code 2");
            QCOMPARE(fx.dialogs->boxes.size(), 1);
            QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
            QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur Ordo"));
            QCOMPARE(fx.dialogs->boxes.at(0).text, message);
            QCOMPARE(w.console->toPlainText(), QStringLiteral("cannot read the games\n\n[ERREUR] ") + message);
            QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + message);
        } else {
            QVERIFY(fx.dialogs->boxes.isEmpty());
            // Ordo's 1 is its code for every failure: the empty result names it.
            QCOMPARE(w.console->toPlainText(),
                     QStringLiteral("cannot read the games\n") + ORDO_EMPTY_LINE
                         + QStringLiteral("\n[Ordo] Ordo a terminé avec le code 1 sans classement utilisable."));
            QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
        }
        QCOMPARE(column(w.table, 1), names);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void pgn_replaced_by_folder_bayeselo()
    {
        QTemporaryDir dir;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_bayeselo(w, dir.path(), standin("fake_bayeselo"));
        const QString pgn = dir.filePath(QStringLiteral("games.pgn"));
        show_earlier_ranking(w);
        const QStringList names = column(w.table, 1);
        QVERIFY(run_with_pgn_replaced_by_folder(w, pgn, QStringLiteral("BayesElo en cours de calcul…")));
        QVERIFY(w._worker);
        const QStringList files = entries(dir.path());
        wait_idle(w);

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur BayesElo"));
        QVERIFY2(box.text.contains(QStringLiteral("directory")), qPrintable(box.text));
        QCOMPARE(w.console->toPlainText(), QStringLiteral("\n[ERREUR BayesElo] ") + box.text);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + box.text);
        QCOMPARE(column(w.table, 1), names);
        QVERIFY(QFileInfo(pgn).isDir());
        QCOMPARE(be_tmp_copies(dir.path()), QStringList());
        QCOMPARE(entries(dir.path()), files);
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void language_switched_during_a_run_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("en, success") << "en" << 0 << "✅  Done — 8 engine(s) ranked." << "" << "";
        QTest::newRow("de, success") << "de" << 0 << "✅  Berechnung abgeschlossen — 8 Programm(e) eingestuft."
                                     << "" << "";
        QTest::newRow("en, exit 2") << "en" << 2 << "Error: Ordo returned code 2" << "Ordo error"
                                    << "Ordo returned code 2";
        QTest::newRow("de, exit 2") << "de" << 2 << "Fehler: Ordo gab Code 2 zurück" << "Ordo-Fehler"
                                    << "Ordo gab Code 2 zurück";
    }

    void language_switched_during_a_run()
    {
        QFETCH(QString, lang);
        QFETCH(int, code);
        QFETCH(QString, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), code != 0));
        QStringList control = {QStringLiteral("print before"), QStringLiteral("sleep 1500"), QStringLiteral("print after")};
        if (code == 0)
            control << QStringLiteral("write_output ") + fixture_path("ordo-rating.txt");
        control << QStringLiteral("exit ") + QString::number(code);
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_ordo(w, dir.path(), standin("fake_ordo"));

        w.btn_run->click();
        QTRY_COMPARE(w.console->toPlainText(), QStringLiteral("before"));
        QVERIFY(!w._worker->isFinished());
        w._flag_btns.value(lang)->click();
        QCOMPARE(i18n::current_lang(), lang);
        QCOMPARE(w.btn_run->text(), i18n::tr("btn_run"));
        QCOMPARE(w.status->currentMessage(), i18n::tr("status_calc"));
        QVERIFY(!w.btn_run->isEnabled());
        wait_idle(w);

        QCOMPARE(w.status->currentMessage(), status);
        if (code == 0) {
            QCOMPARE(w.console->toPlainText(), QStringLiteral("before\nafter"));
            QCOMPARE(w.table->rowCount(), 8);
            QVERIFY(fx.dialogs->boxes.isEmpty());
        } else {
            QCOMPARE(w.console->toPlainText(), QStringLiteral("before\nafter\n\n[ERREUR] ") + message);
            QCOMPARE(fx.dialogs->boxes.size(), 1);
            QCOMPARE(fx.dialogs->boxes.at(0).title, title);
            QCOMPARE(fx.dialogs->boxes.at(0).text, message);
        }
        QCOMPARE(earlier.damaged(), QStringList());
    }

    void window_closed_during_a_run_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("control");
        QTest::newRow("ordo") << "ordo" << QStringList{QStringLiteral("progress"), QStringLiteral("sleep 60000")};
        QTest::newRow("bayeselo") << "bayeselo" << QStringList{QStringLiteral("hang")};
    }

    void window_closed_during_a_run()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        QTemporaryDir dir;
        QTemporaryDir aux;
        EarlierFiles earlier;
        QVERIFY(earlier.make(dir.path(), true));
        const QString pidfile = aux.filePath(QStringLiteral("pid"));
        set_standin_control(aux, QStringList{QStringLiteral("pidfile ") + pidfile} + control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_calculator(w, mode, dir.path());
        if (mode == QLatin1String("ordo"))
            tick_two_anchors(w);
        const QStringList files = entries(dir.path());

        w.btn_run->click();
        QTRY_VERIFY(pid_in(pidfile) > 0);
        const qint64 pid = pid_in(pidfile);
        QVERIFY(!process_gone(pid));
        w.close();

        QVERIFY(w._worker->isFinished());
        QTRY_VERIFY(process_gone(pid));
        QVERIFY(fx.dialogs->boxes.isEmpty());
        const QSettings stored{QLatin1String(ORG), QLatin1String(APP)};
        QCOMPARE(stored.value(QStringLiteral("file_pgn")).toString(), dir.filePath(QStringLiteral("games.pgn")));
        QCOMPARE(stored.value(QStringLiteral("file_out_txt")).toString(), dir.filePath(QStringLiteral("rating.txt")));
        QCOMPARE(stored.value(QStringLiteral("calc_mode")).toString(), mode);
        QCOMPARE(earlier.damaged(), QStringList());
        QCOMPARE(be_tmp_copies(dir.path()), QStringList());
        QCOMPARE(entries(dir.path()), files);
    }
};

QTEST_MAIN(TestFaultMatrix)
#include "test_fault_matrix.moc"
