// One test per fault a calculation or a file action can meet, driven through
// the window: what the user is shown, and that what the action may touch
// (the rating list, Ordo's CSV, the PGN, the file saved over, the folder's
// listing) is as it was.
#include "support/calc_scene.h"
#include "support/earlier_files.h"
#include "support/files.h"
#include "support/marker_program.h"
#include "support/ordo_unwritten.h"
#include "support/os_state.h"
#include "support/pgn_link.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"
#include "support/write_faults.h"

#include "anchors/anchor_row.h"
#include "results/rating_list.h"

#include <QCheckBox>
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
#include <QTimer>

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot after each test and each data row, even when a check has failed.
    // QVERIFY and QCOMPARE leave a test early, so directives cleared at the end of a test body
    // would stay behind after a failure and steer the next row's calculator.
    void cleanup() { clear_standin_control(); }

    void calculator_missing_data()
    {
        // The mode string does double duty: it tells set_up which calculator to prepare, and it is
        // the key of that calculator's path field in _fle.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("ordo") << "ordo" << "Ordo introuvable";
        QTest::newRow("bayeselo") << "bayeselo" << "BayesElo introuvable";
    }

    // The refusal has to come from the click itself: nothing waits after press_run, and a null
    // _worker shows that no run was even prepared. The run button must be enabled again, or still
    // be, so that the user can correct the path and retry.
    void calculator_missing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, title);
        CalcScene s;
        QVERIFY(set_up(s, mode, {}, Rating::Kept));
        RereRIR &w = s.w();
        const QString missing = s.path(QStringLiteral("calculator-gone"));
        w._fle.value(mode)->setText(missing);
        // Gives the console a known line and shows it before the click. A refusal that cleared the
        // console or wrote to it would change the text compared below; with an empty console, a
        // clearing would go unseen.
        w._on_log(QStringLiteral("kept"));
        w._flush_console();
        const QString status = w.status->currentMessage();

        press_run(s);

        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        QCOMPARE(s.fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(s.fx.dialogs->boxes.at(0).title, title);
        QCOMPARE(s.fx.dialogs->boxes.at(0).text, QStringLiteral("Fichier non trouvé :\n") + missing);
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(w.status->currentMessage(), status);
        QCOMPARE(w.table->rowCount(), 8);
        check_nothing_changed(s);
    }

    void calculator_not_executable_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ordo") << "ordo";
        QTest::newRow("bayeselo") << "bayeselo";
    }

    // Unlike a missing file, a file without execute permission gets past the window's check, so
    // the fault appears when the worker starts it. The error has to carry the system's text for
    // EACCES and must not say "introuvable", which would send the user looking for a file that is
    // there.
    void calculator_not_executable()
    {
        QFETCH(QString, mode);
        CalcScene s;
        QVERIFY(set_up(s, mode, {}, Rating::Kept));
        RereRIR &w = s.w();
        // Without any x bit even root cannot run it.
        const QString exe = s.aux.filePath(QStringLiteral("calculator"));
        QVERIFY(QFile::copy(standin(mode == QLatin1String("ordo") ? "fake_ordo" : "fake_bayeselo"), exe));
        QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                               | QFile::ReadOther));
        // Set after set_up, which has already put a working calculator in this field; the other
        // order would lose the path under test.
        w._fle.value(mode)->setText(exe);
        if (mode == QLatin1String("ordo"))
            tick_two_anchors(w);

        run_to_end(s);

        QString text;
        // A failed check inside a helper returns from the helper alone. Asking currentTestFailed
        // afterwards ends the test there, instead of going on with a text that may never have been
        // filled in.
        check_error_shown(s, mode, &text);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(text.contains(system_text(EACCES)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("introuvable")));
        // Neither the temporary anchors file nor a PGN copy is left behind.
        check_nothing_changed(s);
    }

    // Output printed before the crash must survive it. The error line begins with a line break of
    // its own, so the console reads "before the crash", an empty paragraph, then "[ERREUR]" and
    // the same text as the dialog. The exact wording is left open: the word "crash" is looked for
    // in either case, then the console is held to whatever the dialog said.
    void ordo_crash_is_an_error()
    {
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("ordo"),
                       {QStringLiteral("print before the crash"), QStringLiteral("signal 11")}, Rating::Kept));
        // Anchors make the run write a temporary file before the calculator starts, so the final
        // comparison also shows that a crash does not leave it behind.
        tick_two_anchors(s.w());

        run_to_end(s);

        QString text;
        check_error_shown(s, QStringLiteral("ordo"), &text);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(text.contains(QStringLiteral("crash"), Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(s.w().console->toPlainText(), QStringLiteral("before the crash\n\n[ERREUR] ") + text);
        check_nothing_changed(s);
    }

    // A BayesElo dead by a signal is a failed run, even with part of a table.
    void bayeselo_crash_is_a_failed_run_data()
    {
        // The two rows differ in how much BayesElo has answered when it dies: no table at all, or
        // a part of one. The second matters more, because its rows could be parsed and pass for a
        // complete ranking.
        QTest::addColumn<QStringList>("control");
        QTest::newRow("SIGSEGV before the table")
            << QStringList{QStringLiteral("print before the crash"), QStringLiteral("signal 11")};
        QTest::newRow("killed halfway through the table") << QStringList{QStringLiteral("die_after 5")};
    }

    // Both rows expect the same message, which says there is no result: how the process ended
    // decides, not what it had printed. The count label has to mark the rows still on screen as
    // earlier ones, or they would be read as this run's ranking.
    void bayeselo_crash_is_a_failed_run()
    {
        QFETCH(QStringList, control);
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), control, Rating::Kept));

        run_to_end(s);

        QString text;
        check_error_shown(s, QStringLiteral("bayeselo"), &text);
        QCOMPARE(text, QStringLiteral("BayesElo s'est arrêté anormalement : aucun résultat."));
        // The earlier rows stay, said to be the earlier ranking.
        QVERIFY2(s.w().lbl_count->text().startsWith(QStringLiteral("Classement précédent — ")),
                 qPrintable(s.w().lbl_count->text()));
        check_nothing_changed(s);
    }

    void bayeselo_hang_times_out()
    {
        CalcScene s;
        const QString pidfile = s.aux.filePath(QStringLiteral("pid"));
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), {QStringLiteral("pidfile ") + pidfile, QStringLiteral("hang")},
                       Rating::Kept));
        // Shortens the limit for this window so that the test lasts about half a second. The
        // message gives the limit in seconds, so 500 ms appears as ">0.5 s"; changing this value
        // means changing the expected text too.
        s.w()._bayes_time_limit_ms = 500;

        run_to_end(s);

        const QString message = QStringLiteral("BayesElo timeout (>0.5 s)");
        QString text;
        check_error_shown(s, QStringLiteral("bayeselo"), &text);
        QCOMPARE(text, message);
        QCOMPARE(s.w().console->toPlainText(), QStringLiteral("\n[ERREUR BayesElo] ") + message);
        // Makes sure a process number was really recorded, so that the next check concerns an
        // actual process. That check is repeated until it holds, because a killed process can take
        // a moment to disappear after the run has been reported as over.
        QVERIFY(standin_pid(pidfile) > 0);
        QTRY_VERIFY(process_gone(standin_pid(pidfile)));
        check_nothing_changed(s);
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

    // Bytes that cannot be decoded must cost neither the line nor the result. The pair c3 a9
    // becomes "é", while ff and fe each become one replacement character, so the first paragraph
    // is "café", two U+FFFD and "ok". Only that first paragraph is compared, since more output may
    // follow it.
    void invalid_utf8_output()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        CalcScene s;
        QVERIFY(set_up(s, mode, control, Rating::Replaced));
        RereRIR &w = s.w();

        run_to_end(s);

        QCOMPARE(w.console->document()->firstBlock().text(), QStringLiteral("café \uFFFD\uFFFD ok"));
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.status->currentMessage(), DONE_8);
        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        check_only_rating_added(s);
    }

    void flood_of_50_mb_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("control");
        // Console paragraphs, or -1 when BayesElo's dialogue follows the flood.
        QTest::addColumn<int>("blocks");
        // 52428800 bytes are 50 × 1024 × 1024. A line is 79 x's and a line break, 80 bytes, which
        // gives 52428800 / 80 = 655360 lines; with "first" and "last" the Ordo console has 655362
        // paragraphs.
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

    // Checks that a very large output arrives complete and in order, and that the window still
    // works afterwards. The two durations are printed for information and no limit is set on them;
    // the bound on the run is the 60000 ms given to run_to_end.
    void flood_of_50_mb()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        QFETCH(int, blocks);
        CalcScene s;
        QVERIFY(set_up(s, mode, control, Rating::Replaced));
        RereRIR &w = s.w();

        QElapsedTimer clock;
        clock.start();
        run_to_end(s, 60000);
        qInfo("%s: 50 MB of output handled in %lld ms", qPrintable(mode), clock.elapsed());

        // "first", every flood line, "last", in that order and nothing between.
        QTextDocument *doc = w.console->document();
        // The paragraphs are walked one by one instead of being compared as one huge string. The
        // loop stops at the first paragraph that is not exactly 79 x's, so a lost, split or
        // foreign line makes the count fall short of 655360, and the paragraph it stops on has to
        // be "last".
        QTextBlock block = doc->firstBlock();
        QCOMPARE(block.text(), QStringLiteral("first"));
        const QString x79(79, QLatin1Char('x'));
        int flood_lines = 0;
        for (block = block.next(); block.isValid() && block.text() == x79; block = block.next())
            ++flood_lines;
        QCOMPARE(flood_lines, 655360);
        QVERIFY(block.isValid());
        QCOMPARE(block.text(), QStringLiteral("last"));
        // A positive count asks for an exact total with nothing after "last". For BayesElo, -1
        // leads to the looser check: more paragraphs than the flood alone, and a line break after
        // "last", which shows that the dialogue goes on below it.
        if (blocks > 0) {
            QCOMPARE(doc->blockCount(), blocks);
            QVERIFY(!block.next().isValid());
        } else {
            QVERIFY(doc->blockCount() > 655360);
            QVERIFY(w.console->toPlainText().contains(QStringLiteral("\nlast\n")));
        }
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.status->currentMessage(), DONE_8);
        QVERIFY(s.fx.dialogs->boxes.isEmpty());

        // Still usable: clearing answers at once and empties the console.
        clock.restart();
        w.btn_clr->click();
        qInfo("%s: clearing the flooded console took %lld ms", qPrintable(mode), clock.elapsed());
        QCOMPARE(w.console->toPlainText(), QString());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Effacé."));
        check_only_rating_added(s);
    }

    // The calculator wrote something, but not one row: the earlier ranking stays.
    void ordo_rating_list_without_rows()
    {
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("ordo"),
                       {QStringLiteral("print wrote junk"), QStringLiteral("touch_output junk"),
                        QStringLiteral("exit 0")},
                       Rating::Replaced));
        RereRIR &w = s.w();
        // The earlier list is put on disk and on screen by the test itself, so there is something
        // that a list without rows could wrongly wipe out.
        QVERIFY(write_bytes(s.path(QStringLiteral("rating.txt")), EARLIER_RATING));
        show_earlier_ranking(w);
        // Taken before the run so that both wordings are checked: the label first says that the
        // engines are ranked, then that they belong to the earlier ranking. Without the first
        // check, a label that had said so all along would pass.
        const QString count = w.lbl_count->text();

        run_to_end(s);

        // The order matters to a reader of the console: the calculator's own words, the note that
        // nothing could be parsed, then the conclusion for Ordo.
        QCOMPARE(w.console->toPlainText(), QStringLiteral("wrote junk\n[Aucun résultat parsé depuis le fichier de sortie]\n")
                                               + ORDO_EMPTY_LINE);
        QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
        // The rows stay, said to be the earlier ranking.
        QVERIFY(count.startsWith(QString::number(s.names.size()) + QStringLiteral(" moteurs classés")));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Classement précédent — %1 moteurs").arg(s.names.size()));
        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        QVERIFY(w.btn_run->isEnabled());
        // What the calculator itself wrote; the window adds nothing to it.
        QCOMPARE(read_bytes(s.path(QStringLiteral("rating.txt"))), QByteArray("junk\n"));
        check_nothing_changed(s);
    }

    // BayesElo answers "ratings" with no table, or with a header and no row.
    void bayeselo_ratings_without_rows_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("no table") << QByteArray();
        QTest::newRow("header without rows")
            << QByteArray("Rank Name   Elo    +    - games score oppo. draws\n   no rows here\n");
    }

    void bayeselo_ratings_without_rows()
    {
        QFETCH(QByteArray, table);
        CalcScene s;
        QStringList control{QStringLiteral("no_table")};
        if (!table.isEmpty()) {
            const QString printed = s.aux.filePath(QStringLiteral("table.txt"));
            QVERIFY(write_bytes(printed, table));
            control = QStringList{QStringLiteral("write_output ") + printed};
        }
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), control, Rating::Kept));
        RereRIR &w = s.w();

        run_to_end(s);

        const QString console = w.console->toPlainText();
        if (!table.isEmpty())
            QVERIFY2(console.contains(QStringLiteral("no rows here")), qPrintable(console));
        // Only the end of the console is compared, since the dialogue with BayesElo comes before
        // it. The leading line break makes sure that the note starts on a line of its own.
        QVERIFY2(console.endsWith(QLatin1Char('\n') + BAYES_NOTHING_PARSED + QLatin1Char('\n') + BAYES_EMPTY_LINE),
                 qPrintable(console));
        QCOMPARE(w.status->currentMessage(), BAYES_EMPTY_STATUS);
        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        check_nothing_changed(s);
    }

    // Ordo itself writes the output: the run happens, and what shows is
    // Ordo's own verdict.
    void ordo_output_folder_missing_data() { add_ordo_unwritten_rows(); }

    // The folder "missing" is never created, so opening the output fails with ENOENT. The code
    // column holds the exit code expected of the calculator in that case, and the run is waited
    // for because the window lets it start.
    void ordo_output_folder_missing()
    {
        QFETCH(int, code);
        CalcScene s;
        QVERIFY(set_up_ordo_unwritten(s, code));
        const QString target = s.path(QStringLiteral("missing/rating.txt"));
        s.w()._fle.value("out_txt")->setText(target);

        run_to_end(s);

        check_ordo_unwritten(s, code, target, ENOENT);
        check_nothing_changed(s);
    }

    // With anchors the window writes first, beside the output, and stops there.
    void ordo_output_folder_missing_with_anchors()
    {
        // The same missing folder gives another outcome once anchors are ticked: the temporary
        // anchors file cannot be created, so the click ends in a "critical" dialog with the
        // system's reason, and no worker exists. Nothing is waited for, and the "kept" line shows
        // that the console was left alone.
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("ordo"), {}, Rating::Kept));
        RereRIR &w = s.w();
        w._fle.value("out_txt")->setText(s.path(QStringLiteral("missing/rating.txt")));
        tick_two_anchors(w);
        w._on_log(QStringLiteral("kept"));
        w._flush_console();

        press_run(s);

        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = s.fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur fichier ancres"));
        QVERIFY2(box.text.contains(system_text(ENOENT)), qPrintable(box.text));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        check_nothing_changed(s);
    }

    // An output path that names what the run reads is refused before
    // anything is written or started.
    void output_is_an_input_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("out");
        // The name "." stands for the scene folder itself, so the second row of each mode offers a
        // directory as the output file, while the first offers the very games the run would read.
        for (const char *mode : {"ordo", "bayeselo"}) {
            QTest::addRow("%s: the PGN", mode) << QString::fromLatin1(mode) << "games.pgn";
            QTest::addRow("%s: a folder", mode) << QString::fromLatin1(mode) << ".";
        }
    }

    void output_is_an_input()
    {
        QFETCH(QString, mode);
        QFETCH(QString, out);
        CalcScene s;
        QVERIFY(set_up(s, mode, {}, Rating::Kept));
        RereRIR &w = s.w();
        // With anchors ticked, a refusal that came too late would already have written the
        // temporary anchors file, and the comparison at the end would find it.
        if (mode == QLatin1String("ordo"))
            tick_two_anchors(w);
        w._fle.value("out_txt")->setText(s.path(out));

        press_run(s);

        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        QCOMPARE(s.fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(s.fx.dialogs->boxes.at(0).title, QStringLiteral("Fichier de sortie refusé"));
        QVERIFY(s.fx.dialogs->boxes.at(0).text.endsWith(s.path(out)));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.table->rowCount(), 8);
        // The PGN among them.
        check_nothing_changed(s);
    }

    // A user's file that bears the name earlier versions gave the temporary
    // anchors file is neither emptied nor removed by a run with anchors.
    void ordo_user_file_with_the_temporary_anchors_name()
    {
        // The user's file is put in place before set_up, so it is there from the start of the
        // scene, and it is registered with its bytes so that a later change is noticed.
        CalcScene s;
        QVERIFY(s.earlier.add(s.path(QStringLiteral("rating_anchors_tmp.csv")), EARLIER_ANCHORS));
        QVERIFY(set_up(s, QStringLiteral("ordo"), {}, Rating::Replaced));
        tick_two_anchors(s.w());

        run_to_end(s);

        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        QCOMPARE(s.w().table->rowCount(), 8);
        // The pattern also covers longer names, and hidden files are listed. A temporary file left
        // under a similar name would appear beside the user's file and break the one-name list.
        QCOMPARE(QDir(s.dir.path()).entryList({QStringLiteral("*_anchors_tmp*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("rating_anchors_tmp.csv")});
        check_only_rating_added(s);
    }

    // A PGN in a folder that takes no new file: the copy BayesElo reads goes
    // beside the output and is removed after the run.
    void bayeselo_pgn_folder_closed()
    {
        // The games and the results get separate folders here, so that one can be closed while the
        // other stays writable. CalcScene keeps both in one folder, which is why this test builds
        // its window directly.
        QTemporaryDir dir;
        const QString games = dir.filePath(QStringLiteral("demo"));
        const QString results = dir.filePath(QStringLiteral("results"));
        QVERIFY(QDir().mkpath(games) && QDir().mkpath(results));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_calculator(fx, QStringLiteral("bayeselo"), games);
        w._fle.value("out_txt")->setText(results + QStringLiteral("/rating.txt"));
        const QString cwd_rec = dir.filePath(QStringLiteral("cwd.txt"));
        set_standin_control(dir, {QStringLiteral("record_cwd ") + cwd_rec});
        if (!set_immutable(games, true))
            QSKIP("the immutable flag cannot be set here");
        const QStringList files = entries(games);

        w.btn_run->click();
        wait_idle(w);
        // The flag comes off before the first check after the run. A failing QVERIFY returns at
        // once, and QTemporaryDir could not delete a folder that was still immutable.
        QVERIFY(set_immutable(games, false));

        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(w.table->rowCount() > 0);
        // Both paths are made canonical, because the temporary folder may be reached through a
        // symbolic link, in which case the folder reported by the process and the one named here
        // would differ as text.
        QCOMPARE(QFileInfo(QString::fromUtf8(read_bytes(cwd_rec)).trimmed()).canonicalFilePath(),
                 QFileInfo(results).canonicalFilePath());
        QCOMPARE(entries(games), files);
        QCOMPARE(entries(results), QStringList{QStringLiteral("rating.txt")});
    }

    // Without anchors to write first, the missing folder does not stop a BayesElo run at the
    // click. It fails when the rating list is to be written, so the error comes through the
    // worker. It has to give the system's ENOENT text and not "introuvable", the word used for a
    // missing calculator.
    void bayeselo_output_folder_missing()
    {
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), {}, Rating::Kept));
        s.w()._fle.value("out_txt")->setText(s.path(QStringLiteral("missing/rating.txt")));

        run_to_end(s);

        QString text;
        check_error_shown(s, QStringLiteral("bayeselo"), &text);
        QVERIFY2(text.contains(system_text(ENOENT)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("introuvable")));
        check_nothing_changed(s);
    }

    // Ordo cannot write: the earlier file is not taken for this run's result.
    void ordo_output_read_only_data()
    {
        // Crosses two ways of blocking the output with the calculators listed by
        // ordo_unwritten_calculators, since the exit code after a failed write depends on the
        // calculator.
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<int>("code");
        for (const WriteFault fault : {WriteFault::ParentIsFile, WriteFault::Immutable}) {
            const char *name = fault == WriteFault::ParentIsFile ? "parent is a regular file" : "immutable file";
            for (const auto &[calculator, code] : ordo_unwritten_calculators())
                QTest::addRow("%s, %s", name, calculator) << fault << code;
        }
    }

    void ordo_output_read_only()
    {
        QFETCH(WriteFault, fault);
        QFETCH(int, code);
        CalcScene s;
        QVERIFY(set_up_ordo_unwritten(s, code));
        // Built after set_up because it works inside the scene's folder. When the fault cannot be
        // produced on this machine, skip_reason says why, and it has to be looked at before target
        // is used.
        Unwritable out(fault, s.dir.path(), QStringLiteral("rating.txt"), EARLIER_RATING);
        if (!out.skip_reason.isEmpty())
            QSKIP(qPrintable(out.skip_reason));
        s.w()._fle.value("out_txt")->setText(out.target);

        run_to_end(s);

        // The system's reason depends on the fault: a path that goes through a regular file gives
        // ENOTDIR, and opening an immutable file for writing gives EPERM.
        check_ordo_unwritten(s, code, out.target, fault == WriteFault::ParentIsFile ? ENOTDIR : EPERM);
        // Read through earlier_path and not through target: when the parent is a regular file,
        // target lies below that file and can never be opened.
        QCOMPARE(read_bytes(out.earlier_path), EARLIER_RATING);
        check_nothing_changed(s);
    }

    void bayeselo_output_unwritable_data() { add_write_fault_rows(); }

    // Here the window, not the calculator, writes the rating list, so the failure has to reach the
    // user as a BayesElo error with the reason that belongs to the fault. The earlier list must
    // keep its bytes and the folder its names, which rules out a half-written file as well as a
    // leftover temporary one.
    void bayeselo_output_unwritable()
    {
        QFETCH(WriteFault, fault);
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), {}, Rating::Kept));
        Unwritable out(fault, s.dir.path(), QStringLiteral("rating.txt"), EARLIER_RATING);
        if (!out.skip_reason.isEmpty())
            QSKIP(qPrintable(out.skip_reason));
        RereRIR &w = s.w();
        // The PGN and its temporary copy stay outside the small disk.
        w._fle.value("out_txt")->setText(out.target);
        const QStringList out_files = entries(out.folder);

        // Room for the PGN copy, not for the rating list.
        QVERIFY(out.arm(300));
        press_run(s);
        // Nothing is printed while the limit holds: a log file could be cut too.
        const bool ended = QTest::qWaitFor([&w] { return w.btn_run->isEnabled(); }, RUN_TIMEOUT_MS);
        // Lifted before the result of the wait is checked: QVERIFY would print its message and
        // leave the test while the limit still held.
        out.disarm();
        QVERIFY(ended);
        // The button can be enabled again slightly before the worker's thread has ended, so the
        // end of the thread is waited for separately.
        QTRY_VERIFY(w._worker->isFinished());

        QString text;
        check_error_shown(s, QStringLiteral("bayeselo"), &text);
        QVERIFY2(text.contains(out.expected_error), qPrintable(text));
        QCOMPARE(read_bytes(out.earlier_path), EARLIER_RATING);
        QCOMPARE(entries(out.folder), out_files);
        check_nothing_changed(s);
    }

    // Saving the results or the anchors over a file that refuses.
    void save_unwritable_data()
    {
        QTest::addColumn<WriteFault>("fault");
        QTest::addColumn<bool>("anchors");
        // Runs the same list of write faults against both savers. The anchors flag then picks the
        // earlier content, the file name, the data to save and the button in the test.
        for (const bool anchors : {false, true}) {
            for (const auto &[name, fault] : write_faults())
                QTest::addRow("%s, %s", anchors ? "anchors" : "results", name) << fault << anchors;
        }
    }

    // The target already holds an earlier file, and saving over it must either succeed or leave it
    // as it was. The window gets something to save first, anchors or a ranking, so that the click
    // reaches the write.
    void save_unwritable()
    {
        QFETCH(WriteFault, fault);
        QFETCH(bool, anchors);
        const QByteArray earlier = anchors ? EARLIER_ANCHORS : EARLIER_RESULTS;
        QTemporaryDir dir;
        Unwritable saved(fault, dir.path(), anchors ? QStringLiteral("anchors.csv") : QStringLiteral("results.csv"),
                         earlier);
        if (!saved.skip_reason.isEmpty())
            QSKIP(qPrintable(saved.skip_reason));
        WindowFixture fx;
        RereRIR &w = fx.w();
        if (anchors) {
            w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
            w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3100);
            w.anchor_rows.at(1)->set_anchor(QStringLiteral("EngineB"), 2800);
        } else {
            show_earlier_ranking(w);
        }
        // A known status text, set before the click, lets a wrongly announced success be noticed.
        w.status->showMessage(QStringLiteral("before"));
        fx.dialogs->file_answers = {saved.target};
        const QStringList files = entries(saved.folder);

        // Two anchors make about forty bytes, the CSV of eight rows several hundred.
        QVERIFY(saved.arm(anchors ? 16 : 64));
        (anchors ? w._btn_save_csv : w._btn_save_res)->click();
        // The fault is removed before the checks, so that they can read the files and report
        // without being hindered by it.
        saved.disarm();

        check_save_refused(saved, earlier, fx, files);
    }

    // FOLDER and MISSING are placeholders: the temporary folder belongs to the test and does not
    // exist yet when the rows are made. The third path is a real file that opens but whose reading
    // fails at its start with EIO, so an error after a successful open is covered as well.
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
        if (path == QLatin1String("FOLDER")) {
            path = dir.filePath(QStringLiteral("anchors_folder.csv"));
            QVERIFY(QDir().mkdir(path));
        } else if (path == QLatin1String("MISSING")) {
            path = dir.filePath(QStringLiteral("gone.csv"));
        }
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        // Anchors in rows 0 and 3, with a gap between them and one negative rating, make an
        // arrangement that a cleared, compacted or partly loaded list would not reproduce.
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineB"), 2950);
        w.anchor_rows.at(3)->set_anchor(QStringLiteral("EngineA"), -40);
        const QList<Anchor> anchors = w._get_anchors();
        const QStringList engines = w._engines;
        w.status->showMessage(QStringLiteral("before"));
        fx.dialogs->file_answers = {path};
        const QStringList files = entries(dir.path());
        // Recorded beforehand so that one pair of checks serves the three rows: the folder exists
        // and is a folder, the missing file is neither, and the third path exists without being a
        // folder. A load that created the missing file would turn false into true.
        const bool existed = QFileInfo::exists(path);
        const bool was_folder = QFileInfo(path).isDir();

        w._btn_csv->click();

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("critical"));
        QCOMPARE(box.title, QStringLiteral("Erreur anchors.csv"));
        QVERIFY2(box.text.contains(system_text(error)), qPrintable(box.text));
        QVERIFY(w._get_anchors() == anchors);
        QCOMPARE(w._engines, engines);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("before"));
        // Only read: nothing made where the file was asked for, nothing beside it.
        QCOMPARE(QFileInfo::exists(path), existed);
        QCOMPARE(QFileInfo(path).isDir(), was_folder);
        QCOMPARE(entries(dir.path()), files);
    }

    // The PGN passes the window's check and is a folder by the time the
    // worker starts: the swap is made while the run is being accepted.
    void pgn_replaced_by_folder_ordo_data()
    {
        // The two codes lead to different endings for the same fault: 2 counts as a failed run
        // with a dialog, 1 as a finished run without a usable ranking.
        QTest::addColumn<int>("code");
        QTest::newRow("calculator fails with 2") << 2;
        QTest::newRow("calculator ends with 1") << 1;
    }

    // Ordo is given the user's own path, so it is the calculator that meets the folder. The
    // recorded arguments, one per line, confirm that the run really started with that path and was
    // not refused earlier.
    void pgn_replaced_by_folder_ordo()
    {
        QFETCH(int, code);
        CalcScene s;
        const QString args = s.aux.filePath(QStringLiteral("args.txt"));
        QVERIFY(set_up(s, QStringLiteral("ordo"),
                       {QStringLiteral("record_args ") + args, QStringLiteral("print cannot read the games"),
                        QStringLiteral("exit ") + QString::number(code)},
                       Rating::Kept));
        RereRIR &w = s.w();
        const QString pgn = s.path(QStringLiteral("games.pgn"));
        // The test itself replaces the PGN, so the file is taken off the list of those that must
        // keep their bytes.
        s.earlier.forget(pgn);
        QVERIFY(run_with_pgn_replaced_by_folder(s, pgn, QStringLiteral("Ordo en cours de calcul…")));
        QVERIFY(w._worker);
        wait_idle(w);

        const QStringList recorded = QString::fromUtf8(read_bytes(args)).split(QLatin1Char('\n'));
        QVERIFY(recorded.contains(pgn));
        QVERIFY(QFileInfo(pgn).isDir());
        // With 2, the same message appears in the dialog and after "[ERREUR]" in the console. With
        // 1 there is no dialog: the code is named in the console below the conclusion about an
        // empty result, and the status line says the same as for any empty Ordo result.
        if (code == 2) {
            const QString message = QStringLiteral("Ordo a retourné le code 2");
            QString text;
            check_error_shown(s, QStringLiteral("ordo"), &text);
            QCOMPARE(text, message);
            QCOMPARE(w.console->toPlainText(), QStringLiteral("cannot read the games\n\n[ERREUR] ") + message);
        } else {
            QVERIFY(s.fx.dialogs->boxes.isEmpty());
            // Ordo's 1 is its code for every failure: the empty result names it.
            QCOMPARE(w.console->toPlainText(),
                     QStringLiteral("cannot read the games\n") + ORDO_EMPTY_LINE
                         + QStringLiteral("\n[Ordo] Ordo a terminé avec le code 1 sans classement utilisable."));
            QCOMPARE(w.status->currentMessage(), ORDO_EMPTY_STATUS);
        }
        check_nothing_changed(s);
    }

    // BayesElo is not handed the user's path but a temporary name for it, so here it is the run
    // that stumbles on the folder. The message is searched for one word, the console must then
    // repeat it exactly, and no temporary name may be left in the scene folder.
    void pgn_replaced_by_folder_bayeselo()
    {
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), {}, Rating::Kept));
        RereRIR &w = s.w();
        const QString pgn = s.path(QStringLiteral("games.pgn"));
        s.earlier.forget(pgn);
        QVERIFY(run_with_pgn_replaced_by_folder(s, pgn, QStringLiteral("BayesElo en cours de calcul…")));
        QVERIFY(w._worker);
        wait_idle(w);

        QString text;
        check_error_shown(s, QStringLiteral("bayeselo"), &text);
        QVERIFY2(text.contains(QStringLiteral("directory")), qPrintable(text));
        QCOMPARE(w.console->toPlainText(), QStringLiteral("\n[ERREUR BayesElo] ") + text);
        QVERIFY(QFileInfo(pgn).isDir());
        QCOMPARE(be_tmp_copies(s.dir.path()), QStringList());
        check_nothing_changed(s);
    }

    void language_switched_during_a_run_data()
    {
        // The expected texts are written out instead of being taken from i18n::tr, so a missing
        // translation cannot agree with itself. Title and message are empty for the successful
        // rows, where no dialog is expected.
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
        QStringList control = {QStringLiteral("print before"), QStringLiteral("sleep 1500"), QStringLiteral("print after")};
        if (code == 0)
            control << QStringLiteral("write_output ") + fixture_path("ordo-rating.txt");
        control << QStringLiteral("exit ") + QString::number(code);
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("ordo"), control, code == 0 ? Rating::Replaced : Rating::Kept));
        RereRIR &w = s.w();

        press_run(s);
        // Seeing "before" proves that the calculator is running, and the next check that it has
        // not finished yet. Together they make sure that the switch below happens during the run.
        QTRY_COMPARE(w.console->toPlainText(), QStringLiteral("before"));
        QVERIFY(!w._worker->isFinished());
        w._flag_btns.value(lang)->click();
        QCOMPARE(i18n::current_lang(), lang);
        QCOMPARE(w.btn_run->text(), i18n::tr("btn_run"));
        // The elapsed time may follow once a second has gone.
        QVERIFY2(w.status->currentMessage().startsWith(i18n::tr("status_calc")),
                 qPrintable(w.status->currentMessage()));
        // Redrawing the texts in another language must not bring the button back while a
        // calculation is under way.
        QVERIFY(!w.btn_run->isEnabled());
        wait_idle(w);

        QCOMPARE(w.status->currentMessage(), status);
        if (code == 0) {
            QCOMPARE(w.console->toPlainText(), QStringLiteral("before\nafter"));
            QCOMPARE(w.table->rowCount(), 8);
            QVERIFY(s.fx.dialogs->boxes.isEmpty());
            check_only_rating_added(s);
        } else {
            // The calculator's lines stay as printed and the message follows the new language, but
            // the tag "[ERREUR]" is the same in English and German.
            QCOMPARE(w.console->toPlainText(), QStringLiteral("before\nafter\n\n[ERREUR] ") + message);
            QCOMPARE(s.fx.dialogs->boxes.size(), 1);
            QCOMPARE(s.fx.dialogs->boxes.at(0).title, title);
            QCOMPARE(s.fx.dialogs->boxes.at(0).text, message);
            check_nothing_changed(s);
        }
    }

    // A calculator that does not end, Ordo's in particular (it has no time
    // limit), while the user closes the window.
    void window_closed_during_a_run_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("control");
        QTest::addColumn<QString>("console");  // what shows while it runs; BayesElo's shows at its end
        QTest::addColumn<QString>("status");
        QTest::newRow("ordo") << "ordo"
                              << QStringList{QStringLiteral("print thinking"), QStringLiteral("sleep 3600000")}
                              << "thinking" << "Ordo en cours de calcul…";
        QTest::newRow("bayeselo") << "bayeselo" << QStringList{QStringLiteral("hang")} << ""
                                  << "BayesElo en cours de calcul…";
    }

    void window_closed_during_a_run()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        QFETCH(QString, console);
        QFETCH(QString, status);
        CalcScene s;
        const QString pidfile = s.aux.filePath(QStringLiteral("pid"));
        // The pidfile directive is put first because the others print, sleep or hang: placed after
        // them, it might never be carried out and the wait below would fail.
        QVERIFY(set_up(s, mode, QStringList{QStringLiteral("pidfile ") + pidfile} + control, Rating::Kept));
        RereRIR &w = s.w();
        if (mode == QLatin1String("ordo"))
            tick_two_anchors(w);

        press_run(s);
        QTRY_VERIFY(standin_pid(pidfile) > 0);
        const qint64 pid = standin_pid(pidfile);
        if (!console.isEmpty())
            QTRY_COMPARE(w.console->toPlainText(), console);
        QVERIFY(!w.btn_run->isEnabled());
        QVERIFY2(w.status->currentMessage().startsWith(status), qPrintable(w.status->currentMessage()));
        // The process must still be alive just before the window closes; otherwise its absence
        // afterwards would prove nothing about closing.
        QVERIFY(!process_gone(pid));

        QElapsedTimer clock;
        clock.start();
        w.close();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // Checked without waiting, because close() itself has to return with the worker ended. The
        // process gets a retry instead, since the system may need a moment to remove it.
        QVERIFY(w._worker->isFinished());
        QTRY_VERIFY(process_gone(pid));
        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        // A separate settings object reads back what was stored under the application's names, so
        // the check covers the saved values and not just what the window still holds.
        const QSettings stored{QLatin1String(ORG), QLatin1String(APP)};
        QCOMPARE(stored.value(QStringLiteral("file_pgn")).toString(), s.path(QStringLiteral("games.pgn")));
        QCOMPARE(stored.value(QStringLiteral("file_out_txt")).toString(), s.path(QStringLiteral("rating.txt")));
        QCOMPARE(stored.value(QStringLiteral("calc_mode")).toString(), mode);
        QCOMPARE(be_tmp_copies(s.dir.path()), QStringList());
        check_nothing_changed(s);
    }

    // A league, a separate two-engine match and a newcomer that lost all its
    // games: Ordo refuses the pool, and the window says why in words; the
    // bundled BayesElo rates every engine.
    void games_that_do_not_connect_every_engine_data()
    {
        QTest::addColumn<QString>("calculator");  // empty: the stand-in replaying real Ordo's console
        QTest::addColumn<QString>("named");       // the line that names what Ordo named
        QTest::newRow("real Ordo, exit 1, rating list emptied")
            << QString() << QStringLiteral("Ordo y trouve 3 groupes de moteurs.");
#ifdef QUORVEL_BUILT_ORDO
        QTest::newRow("bundled ordo, exit 4") << QStringLiteral(QUORVEL_BUILT_ORDO)
                                              << QStringLiteral("Groupe 1 : RubiChess 20220223, Minic 3.18, "
                                                                "Koivisto 7.15_L1, Nemorino 6.11, rofChade 2.321, "
                                                                "SlowChess Blitz 2.83 avx2 and 2 more\n"
                                                                "Groupe 2 : Alpha 1.0, Beta 2.0");
#endif
    }

    void games_that_do_not_connect_every_engine()
    {
        QFETCH(QString, calculator);
        QFETCH(QString, named);
        CalcScene s;
        const QString path = fixture_path("ordo-disconnected-console.txt");
        const QStringList control = calculator.isEmpty()
            ? QStringList{QStringLiteral("print_file ") + path, QStringLiteral("write_output /dev/null"),
                          QStringLiteral("exit 1")}
            : QStringList{};
        QVERIFY(set_up(s, QStringLiteral("ordo"), control, Rating::Kept,
                       read_bytes(fixture_path("bayeselo-reference/disconnected.pgn"))));
        RereRIR &w = s.w();
        if (!calculator.isEmpty())
            w._fle.value("ordo")->setText(calculator);
        if (calculator.isEmpty())
            s.earlier.forget(s.path(QStringLiteral("rating.txt")));

        run_to_end(s);

        QString text;
        check_error_shown(s, QStringLiteral("ordo"), &text);
        // The explanation has three parts, each on its own line or lines: why the ranking is
        // refused, what Ordo named, and which mode handles such games. For the bundled ordo the
        // middle part takes two lines, one per group.
        QCOMPARE(text, QStringLiteral("Les parties ne relient pas tous les moteurs : Ordo refuse de les classer "
                                      "ensemble.\n")
                           + named + QStringLiteral("\nLe mode BayesElo classe de tels tournois."));
        // Ordo's own words stay in the console above the explanation.
        QVERIFY(w.console->toPlainText().contains(calculator.isEmpty() ? QStringLiteral("not well connected by games")
                                                                       : QStringLiteral("ordo: group 2 of 2")));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Classement précédent — %1 moteurs").arg(s.names.size()));
        if (calculator.isEmpty())
            QCOMPARE(read_bytes(s.path(QStringLiteral("rating.txt"))), QByteArray());  // as real Ordo leaves it
        check_nothing_changed(s);
    }

#ifdef QUORVEL_BUILT_BAYESELO
    // Uses the same games that Ordo refuses, to show that the advice given there holds: the eight
    // engines of the league, Alpha and Beta from the separate match and the newcomer make 11. The
    // newcomer lost all its games, so it has to come last.
    void bayeselo_rates_games_that_do_not_connect_every_engine()
    {
        CalcScene s;
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), {}, Rating::Replaced,
                       read_bytes(fixture_path("bayeselo-reference/disconnected.pgn"))));
        RereRIR &w = s.w();
        w._fle.value("bayeselo")->setText(QStringLiteral(QUORVEL_BUILT_BAYESELO));

        run_to_end(s);

        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Calcul terminé — 11 moteur(s) classé(s)."));
        const QStringList names = column(w.table, 1);
        QCOMPARE(names.size(), 11);
        QVERIFY(names.contains(QStringLiteral("Alpha 1.0")) && names.contains(QStringLiteral("Beta 2.0")));
        QCOMPARE(names.last(), QStringLiteral("Zero 0.1"));
        check_only_rating_added(s);
    }
#endif
    // A program named as the calculator lies beside the PGN (as it may in a
    // downloaded tournament): the first run asks, and Annuler starts nothing.
    void calculator_found_beside_the_pgn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ordo") << "ordo";
        QTest::newRow("bayeselo") << "bayeselo";
    }

    // Follows one scene through two refusals and two accepted runs, since what matters is what is
    // remembered between them. The program adds to the marker file when it starts, so the file
    // tells whether and how often it was really run.
    void calculator_found_beside_the_pgn()
    {
        QFETCH(QString, mode);
        CalcScene s;
        QVERIFY(set_up(s, mode, {}, Rating::Kept));
        RereRIR &w = s.w();
        const QString marker = s.aux.filePath(QStringLiteral("started.txt"));
        const QString program = find_program_beside(s, mode, marker);
        QVERIFY(!program.isEmpty());
        // Taken after the program has been found, because finding it may itself change what the
        // window shows; the refusal is then compared with this state.
        const QString console = w.console->toPlainText();
        const QString status = w.status->currentMessage();

        press_run(s);
        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        const FakeDialogs::Box box = s.fx.dialogs->boxes.at(0);
        QCOMPARE(box.kind, QStringLiteral("confirm"));
        QCOMPARE(box.title, QStringLiteral("Programme trouvé à côté du PGN"));
        QVERIFY2(box.text.contains(QStringLiteral("trouvé à côté du fichier PGN")), qPrintable(box.text));
        // The full path has to stand alone on a line of the question, so that the user can see
        // exactly which program would be started.
        QVERIFY2(box.text.contains(QLatin1Char('\n') + program + QLatin1Char('\n')), qPrintable(box.text));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(w.console->toPlainText(), console);
        QCOMPARE(w.status->currentMessage(), status);
        QVERIFY(!QFile::exists(marker));
        check_nothing_changed(s);
        press_run(s);  // a refusal is not remembered
        QCOMPARE(s.fx.dialogs->boxes.size(), 2);
        QVERIFY(!w._worker);

        // Lancer: the run goes on, with that program, and the next runs unasked.
        s.fx.dialogs->confirm_answers = {true};
        // From here on the run is allowed to replace the rating list, so its earlier bytes are no
        // longer required.
        s.earlier.forget(s.path(QStringLiteral("rating.txt")));
        run_to_end(s);
        QCOMPARE(marker_starts(marker), 1);
        QCOMPARE(w.status->currentMessage(), DONE_8);
        check_only_rating_added(s);
        run_to_end(s);
        QCOMPARE(marker_starts(marker), 2);
        // Three questions in all: two were refused, one was accepted, and the last run asked
        // nothing. The marker's count of 2 confirms that this run still used the same program.
        QCOMPARE(s.fx.dialogs->boxes.size(), 3);
    }

    // A result loaded for a look is never the next run's output: after
    // saving the ranking as myresults.csv and loading it, or after loading
    // Ordo's own rating.csv and typing another tournament's PGN, the run
    // writes where the PGN puts the output. The loaded file keeps its bytes,
    // and no "….csv.csv" appears beside it.
    void loaded_result_is_never_the_next_output_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("bundled");  // the bundled ordo, which writes its CSV too
        QTest::addColumn<bool>("saved");    // saved results reloaded; else Ordo's rating.csv, then another PGN
        for (const char *mode : {"ordo", "bayeselo"}) {
            QTest::addRow("%s: saved results loaded", mode) << QString::fromLatin1(mode) << false << true;
            QTest::addRow("%s: Ordo's rating.csv loaded, another PGN typed", mode)
                << QString::fromLatin1(mode) << false << false;
        }
#ifdef QUORVEL_BUILT_ORDO
        QTest::newRow("bundled ordo: saved results loaded") << "ordo" << true << true;
        QTest::newRow("bundled ordo: Ordo's rating.csv loaded, another PGN typed") << "ordo" << true << false;
#endif
    }

    // Loads a result in one of two ways, runs again and checks where the new list went. The scene
    // is assembled by hand instead of by set_up, because the saved variant needs a real first run,
    // with real output, before anything can be saved.
    void loaded_result_is_never_the_next_output()
    {
        QFETCH(QString, mode);
        QFETCH(bool, bundled);
        QFETCH(bool, saved);
        CalcScene s;
        RereRIR &w = s.w();
        // The bundled ordo rates real games: the two-engine game has no finite ratings.
        const QByteArray games = bundled ? read_bytes(fixture_path("league.pgn")) : PGN;
        QVERIFY(s.earlier.add(s.path(QStringLiteral("games.pgn")), games));
        use_calculator(s.fx, mode, s.dir.path());
#ifdef QUORVEL_BUILT_ORDO
        if (bundled)
            w._fle.value("ordo")->setText(QStringLiteral(QUORVEL_BUILT_ORDO));
#endif
        QString loaded;
        if (saved) {
            run_to_end(s);
            QCOMPARE(w.table->rowCount(), 8);
            loaded = s.path(QStringLiteral("myresults.csv"));
            s.fx.dialogs->file_answers = {loaded};
            w._btn_save_res->click();
            QVERIFY(QFileInfo(loaded).isFile());
            // Registered with the bytes it has just been saved with, so the run below is caught if
            // it writes over it.
            QVERIFY(s.earlier.add(loaded, read_bytes(loaded)));
        } else {
            loaded = s.path(QStringLiteral("rating.csv"));
            QVERIFY(s.earlier.add(loaded, read_bytes(fixture_path("ordo-rating.csv"))));
        }
        // Loading may change the table but not the output field. The field is read here because
        // the first run, or the setup, has already given it its value.
        const QString out_before = w._fle.value("out_txt")->text();
        s.fx.dialogs->file_answers = {loaded};
        w.btn_load_res->click();
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w._fle.value("out_txt")->text(), out_before);

        QString folder = s.dir.path();
        QTemporaryDir other;
        if (!saved) {
            const QString pgn = other.filePath(QStringLiteral("games.pgn"));
            QVERIFY(write_bytes(pgn, games));
            // The path is typed key by key, because setText does not send the signal that
            // QLineEdit gives for a user's edits. The expected output folder then moves to that of
            // the new PGN.
            QLineEdit *field = w._fle.value("pgn");
            field->clear();
            QTest::keyClicks(field, pgn);
            QCOMPARE(field->text(), pgn);
            folder = other.path();
        }
        // Listed after the load and before the run. In the saved case rating.txt is already there
        // from the first run, and in the other case the output goes to another folder, so this
        // list must not grow in either.
        const QStringList listed = entries(s.dir.path());
        // Drops the dialogs of the steps so far, so that the check below is about the last run
        // alone.
        s.fx.dialogs->boxes.clear();

        run_to_end(s);

        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.status->currentMessage(), DONE_8);
        QCOMPARE(w._fle.value("out_txt")->text(), folder + QStringLiteral("/rating.txt"));
        QVERIFY(!parse_rating_list(QString::fromUtf8(read_bytes(folder + QStringLiteral("/rating.txt")))).isEmpty());
        QCOMPARE(s.earlier.damaged(), QStringList());
        QCOMPARE(entries(s.dir.path()), listed);
        QCOMPARE(QDir(s.dir.path()).entryList({QStringLiteral("*.csv.*")}), QStringList());
    }

    // Set by hand on a file no calculator wrote (saved results, Ordo's CSV),
    // the output is refused like the other refused outputs: nothing starts.
    void output_not_a_calculators_list_is_refused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        for (const char *mode : {"ordo", "bayeselo"}) {
            QTest::addRow("%s: saved results", mode) << QString::fromLatin1(mode) << "myresults.csv" << EARLIER_RESULTS;
            QTest::addRow("%s: Ordo's CSV", mode) << QString::fromLatin1(mode) << "rating.csv" << EARLIER_ORDO_CSV;
        }
    }

    void output_not_a_calculators_list_is_refused()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        CalcScene s;
        QVERIFY(set_up(s, mode, {}, Rating::Kept));
        RereRIR &w = s.w();
        const QString out = s.path(name);
        // The name may already be registered with other bytes, so it is released first and then
        // added with the content of this row.
        s.earlier.forget(out);
        QVERIFY(s.earlier.add(out, bytes));
        s.fx.dialogs->file_answers = {out};
        // Goes through the file chooser, as a user would, and the field is checked afterwards so
        // that a refusal at this stage is not mistaken for the refusal under test.
        w._browse(QStringLiteral("out_txt"));
        QCOMPARE(w._fle.value("out_txt")->text(), out);
        w._on_log(QStringLiteral("kept"));

        press_run(s);

        QCOMPARE(s.fx.dialogs->boxes.size(), 1);
        QCOMPARE(s.fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(s.fx.dialogs->boxes.at(0).title, QStringLiteral("Fichier de sortie refusé"));
        QCOMPARE(s.fx.dialogs->boxes.at(0).text,
                 QStringLiteral("Le fichier de sortie existe et n'est pas un classement écrit par un calculateur "
                                "(résultats enregistrés, CSV d'Ordo ou autre fichier) ; le calcul l'écraserait :\n")
                     + out);
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        // The "kept" line was logged without being shown, so it is flushed only now. That shows
        // that the refused click dropped nothing that was waiting and added nothing of its own.
        w._flush_console();
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(w.table->rowCount(), 8);
        check_nothing_changed(s);
    }

    // A calculator that does not end, or a long run given up: the stop button
    // ends the calculator at once, writes nothing and keeps the earlier
    // ranking; the next run goes on as usual.
    void run_stopped_by_the_user_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("control");
        QTest::addColumn<QString>("printed");  // before the stop; BayesElo's output shows only at its end
        QTest::newRow("ordo") << "ordo"
                              << QStringList{QStringLiteral("print thinking"), QStringLiteral("sleep 3600000")}
                              << "thinking";
        QTest::newRow("bayeselo") << "bayeselo" << QStringList{QStringLiteral("hang")} << "";
    }

    // Stops a run that would not end by itself, then starts another in the same window. The first
    // half shows that nothing of the stopped run remains, the second that the window is not left
    // in a half-stopped state.
    void run_stopped_by_the_user()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, control);
        QFETCH(QString, printed);
        const bool ordo = mode == QLatin1String("ordo");
        CalcScene s;
        const QString pidfile = s.aux.filePath(QStringLiteral("pid"));
        QVERIFY(set_up(s, mode, QStringList{QStringLiteral("pidfile ") + pidfile} + control, Rating::Kept));
        RereRIR &w = s.w();
        if (ordo) {
            // Both of the run's temporary files: the anchors and the -C matrix.
            tick_two_anchors(w);
            w._chk_simulations->setChecked(true);
        }
        QVERIFY(!w._btn_stop->isEnabled());

        press_run(s);
        QTRY_VERIFY(standin_pid(pidfile) > 0);
        const qint64 pid = standin_pid(pidfile);
        if (!printed.isEmpty())
            QTRY_COMPARE(w.console->toPlainText(), printed);
        QVERIFY(w._btn_stop->isEnabled());
        QVERIFY(!w.btn_run->isEnabled());
        // Confirms that the temporary files exist before the stop, so that their absence later
        // means they were removed: two for Ordo, the anchors and the matrix, and one for BayesElo,
        // its name for the PGN.
        QCOMPARE(entries(s.dir.path()).size(), s.files.size() + (ordo ? 2 : 1));

        QElapsedTimer clock;
        clock.start();
        w._btn_stop->click();
        // The button goes off within the click, before the calculator has ended, so a second stop
        // cannot be asked for meanwhile.
        QVERIFY(!w._btn_stop->isEnabled());
        wait_idle(w, 5000);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(process_gone(pid));
        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Calcul interrompu"));
        // The notice begins with a line break. Ordo's console therefore reads "thinking", an empty
        // paragraph and "[Ordo] Calcul interrompu"; BayesElo's, with no output shown before,
        // starts with the empty paragraph.
        QCOMPARE(w.console->toPlainText(),
                 (printed.isEmpty() ? QString() : printed + QLatin1Char('\n')) + QStringLiteral("\n[")
                     + (ordo ? QStringLiteral("Ordo") : QStringLiteral("BayesElo")) + QStringLiteral("] Calcul interrompu"));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Classement précédent — 8 moteurs"));
        QVERIFY(!w._run_ticker->isActive());
        QVERIFY(!w._btn_stop->isEnabled());
        check_nothing_changed(s);

        clear_standin_control();
        s.earlier.forget(s.path(QStringLiteral("rating.txt")));
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.status->currentMessage(), DONE_8);
        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        check_only_rating_added(s);
    }

    // BayesElo reads the PGN through a link under a name without blanks,
    // never a copy of its bytes; however the run ends, only the link goes.
    void bayeselo_pgn_link_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("run succeeds") << "done";
        QTest::newRow("run fails after BayesElo") << "failed";
        QTest::newRow("run stopped") << "stopped";
    }

    void bayeselo_pgn_link()
    {
        QFETCH(QString, ending);
        CalcScene s;
        const QString record = s.aux.filePath(QStringLiteral("given.txt"));
        const QString pidfile = s.aux.filePath(QStringLiteral("pid"));
        QStringList control{QStringLiteral("link_pgn ") + record, QStringLiteral("pidfile ") + pidfile};
        if (ending == QLatin1String("stopped"))
            control << QStringLiteral("hang");
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), control,
                       ending == QLatin1String("done") ? Rating::Replaced : Rating::Kept));
        RereRIR &w = s.w();
        const QString pgn = s.path(QStringLiteral("games.pgn"));
        // The identity tells one file from another whatever its name, so equal identities mean the
        // same file and not a copy with the same bytes. It is taken before the run, as the
        // reference.
        const QString identity = file_identity(pgn);
        QVERIFY(!identity.isEmpty());
        // A missing output folder makes the run fail only when the list is written, after BayesElo
        // has read the PGN through its link.
        if (ending == QLatin1String("failed"))
            w._fle.value("out_txt")->setText(s.path(QStringLiteral("missing/rating.txt")));

        press_run(s);
        if (ending == QLatin1String("stopped")) {
            QTRY_VERIFY(standin_pid(pidfile) > 0);
            // The name BayesElo is given is a second name of the PGN itself.
            const QStringList named = be_tmp_copies(s.dir.path());
            QCOMPARE(named.size(), 1);
            QCOMPARE(file_identity(s.path(named.first())), identity);
            QVERIFY(!QFileInfo(s.path(named.first())).isSymbolicLink());
            w._btn_stop->click();
            wait_idle(w, 5000);
            QCOMPARE(w.status->currentMessage(), QStringLiteral("Calcul interrompu"));
        } else {
            wait_idle(w);
            const GivenFile given = given_file(record);
            QCOMPARE(given.kind, QStringLiteral("file"));
            QCOMPARE(given.identity, identity);
            // The file had two names while BayesElo read it: the user's and the temporary one. A
            // copy would have its own identity and a count of one.
            QCOMPARE(given.names, QStringLiteral("2"));
            if (ending == QLatin1String("done")) {
                QCOMPARE(w.status->currentMessage(), DONE_8);
                QVERIFY(s.fx.dialogs->boxes.isEmpty());
            } else {
                QString text;
                check_error_shown(s, QStringLiteral("bayeselo"), &text);
                QVERIFY2(text.contains(system_text(ENOENT)), qPrintable(text));
            }
        }
        check_pgn_untouched(s, s.dir.path());
        if (ending == QLatin1String("done"))
            check_only_rating_added(s);
        else
            check_nothing_changed(s);
    }

    // A PGN whose folder takes no new name, and an output on another file
    // system: the name beside the output is a symbolic link to the PGN, and
    // it goes after the run, the PGN staying as it was.
    void bayeselo_pgn_link_across_file_systems()
    {
        // Qt replaces the X's by random characters, so the folder is new. Its being valid does not
        // prove that it is on another file system, which is why the identities are compared
        // further down.
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/quorvel-XXXXXX"));
        if (!elsewhere.isValid())
            QSKIP("no second file system to write to here");
        CalcScene s;
        const QString record = s.aux.filePath(QStringLiteral("given.txt"));
        // The rating list goes to the other file system, so the one in the scene folder is
        // expected to stay, hence Rating::Kept for a run that succeeds.
        QVERIFY(set_up(s, QStringLiteral("bayeselo"), {QStringLiteral("link_pgn ") + record}, Rating::Kept));
        const QString pgn = s.path(QStringLiteral("games.pgn"));
        // The part of the identity before the colon is compared as the file system. If both are
        // the same, a second name of the file would be possible and the symbolic link would not be
        // needed.
        if (file_identity(elsewhere.path()).section(QLatin1Char(':'), 0, 0)
            == file_identity(pgn).section(QLatin1Char(':'), 0, 0))
            QSKIP("/dev/shm is on the PGN's file system here");
        RereRIR &w = s.w();
        const QString out = elsewhere.filePath(QStringLiteral("rating.txt"));
        w._fle.value("out_txt")->setText(out);
        // Closing the PGN's folder forces the temporary name to go beside the output. A hard link
        // cannot cross file systems, so a symbolic link is left as the way to avoid a copy. Set
        // last, since nothing can be created in the folder after it.
        if (!set_immutable(s.dir.path(), true))
            QSKIP("the immutable flag cannot be set here");

        press_run(s);
        wait_idle(w);
        QVERIFY(set_immutable(s.dir.path(), false));

        QVERIFY(s.fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.status->currentMessage(), DONE_8);
        const GivenFile given = given_file(record);
        // The kind must be "link" here, against "file" for the hard link of the previous test,
        // while the identity is still the PGN's: following the link leads to the same file.
        QCOMPARE(given.kind, QStringLiteral("link"));
        QCOMPARE(given.target, QFileInfo(pgn).canonicalFilePath());
        QCOMPARE(given.identity, file_identity(pgn));
        QCOMPARE(entries(elsewhere.path()), QStringList{QStringLiteral("rating.txt")});
        check_pgn_untouched(s, elsewhere.path());
        QCOMPARE(entries(s.dir.path()), s.files);
    }
};

// The macro creates the application object before the tests run, which widgets need. The generated
// moc code is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestFaultMatrix)
#include "test_fault_matrix.moc"
