#include "support/files.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include "calc/bayeselo_command.h"
#include "calc/bayeselo_convert.h"
#include "results/rating_list.h"

#include <QProcess>

#include <algorithm>

namespace {

// The script's readpgn line names a file beginning with be_tmp_, so an empty list after a run
// shows that the temporary copy of the PGN was removed again.
QStringList temp_copies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("be_tmp_*")}, QDir::Files);
}

// BayesElo mode with the stand-in, a PGN in `folder` (created) and the engines of the classic table.
void prepare(WindowFixture &fx, const QString &folder)
{
    // mkpath() creates missing parents and also succeeds on a folder that exists, so the same
    // helper serves a fresh temporary folder and the "my games folder" that nobody has made yet.
    QDir().mkpath(folder);
    // A QVERIFY that fails in a helper returns from the helper only; the calling test goes on,
    // already marked as failed, so the first message in the log is the one to read.
    QVERIFY(write_bytes(folder + QStringLiteral("/games.pgn"),
          "[White \"Engine Alpha\"]\n[Black \"Beta\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n"));
    set_up_run(fx, QStringLiteral("bayeselo"), standin("fake_bayeselo"), {folder + QStringLiteral("/games.pgn")},
               folder + QStringLiteral("/rating.txt"));
}

}  // namespace

// The class holds no members: each test builds its own folder and window, so tests can run alone
// or in any order. Private slots are what QTest finds and calls, once per row where a _data
// partner exists.
class TestBayesEloRun : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    void successful_run_shows_output_once()
    {
        // Declared before the fixture and therefore destroyed after it: the window is gone by the
        // time its files are deleted.
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        w.btn_run->click();
        // These two checks come before wait_idle() because they describe the running state. The
        // worker's end is reported through this thread's event queue, which has not been served
        // since the click.
        QVERIFY(!w.btn_run->isEnabled());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("BayesElo en cours de calcul…"));
        wait_idle(w);
        const QString console = w.console->toPlainText();
        // An exact count rather than contains(): output streamed line by line and then appended
        // once more at the end would give 2 here.
        QCOMPARE(console.count(QStringLiteral("Rank Name")), 1);
        QVERIFY(console.contains(QStringLiteral("SlowChess Blitz 2.83 avx2")));
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.table->item(0, 1)->text(), QStringLiteral("SlowChess Blitz 2.83 avx2"));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s)."));
        // The output file starts with the rating list's header and not with BayesElo's "Rank
        // Name", which shows that the converted list is what gets written.
        QVERIFY(read_bytes(dir.filePath(QStringLiteral("rating.txt"))).startsWith("   # PLAYER"));
        QVERIFY(temp_copies(dir.path()).isEmpty());
        QVERIFY(fx.dialogs->boxes.isEmpty());
    }

    // The values are read and written by the functions the worker test
    // covers; here, that the window hands them over.
    void offset_line_of_the_script_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("elo");
        QTest::addColumn<QString>("offset");
        // The blanks around " -50.9 " are ignored and the fraction is cut off towards zero, giving
        // -50; rounding would have given -51.
        QTest::newRow("Elo read as the anchor slots read it") << "Engine Alpha" << " -50.9 "
                                                               << "offset -50 Engine Alpha";
        // Without an engine the typed Elo is not read at all: no warning.
        QTest::newRow("no engine, unreadable Elo ignored") << "" << "abc" << "";
    }

    void offset_line_of_the_script()
    {
        QFETCH(QString, anchor);
        QFETCH(QString, elo);
        QFETCH(QString, offset);
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("script.txt"));
        set_standin_control(dir, {QStringLiteral("record_stdin ") + script});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        // For the row without an engine the combo is left as the fixture set it, and no offset
        // line may appear in the script.
        if (!anchor.isEmpty())
            w._bayes_anchor_combo->setCurrentIndex(w._bayes_anchor_combo->findText(anchor));
        w._bayes_anchor_elo->setText(elo);
        w.btn_run->click();
        wait_idle(w);
        const QStringList lines = QString::fromUtf8(read_bytes(script)).split(QLatin1Char('\n'));
        // The copy's name is generated, so only its beginning can be checked. The line received is
        // then put into the expected list as it is, which lets the rest be compared in one go.
        QVERIFY2(lines.first().startsWith(QStringLiteral("readpgn be_tmp_")), qPrintable(lines.first()));
        QStringList expected = {lines.first(), "elo", "mm", "exactdist"};
        if (!offset.isEmpty())
            expected << offset;
        // One x leaves the rating level that elo entered and the second ends the program. The
        // closing empty string stands for the newline after the last x, since split() keeps the
        // empty part behind it.
        expected << "ratings" << "los" << "x" << "x" << "";
        QCOMPARE(lines, expected);
    }

    // Unreadable or empty with an anchor chosen: a warning, nothing starts.
    void unreadable_anchor_elo_data()
    {
        QTest::addColumn<QString>("elo");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "abc";
        // The rows cover near misses as well as plain nonsense: a blank is not accepted as a
        // thousands separator, a comma with nothing behind it is not skipped, and a value spelt
        // inf is refused because an Elo has to be finite.
        QTest::newRow("inner blank") << "3 500";
        QTest::newRow("trailing comma") << "3500,";
        QTest::newRow("infinite") << "inf";
    }

    // The engine is chosen in every row, so the Elo text is the only reason for the refusal. The
    // run has to stop at one warning, with the run button usable again and no worker created.
    void unreadable_anchor_elo()
    {
        QFETCH(QString, elo);
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        w._bayes_anchor_combo->setCurrentIndex(w._bayes_anchor_combo->findText(QStringLiteral("Engine Alpha")));
        w._bayes_anchor_elo->setText(elo);
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Elo d'ancre illisible"));
        QVERIFY(fx.dialogs->boxes.at(0).text.contains(elo));
        QVERIFY(w.btn_run->isEnabled());
        QVERIFY(w._worker == nullptr);
    }

    // The window's run on each real layout: names, Elo, points, games, margins.
    // Points are exact in every layout: the classic one's whole per cents
    // (54 % of 28 games: 15.1) give way to the points counted from the games.
    void real_layouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("elo");
        QTest::addColumn<QString>("margins");
        QTest::newRow("classic") << "bayeselo-classic.txt" << "SlowChess Blitz 2.83 avx2" << "3528.0" << "+83 / −81";
        QTest::newRow("current") << "bayeselo-newer-layout.txt" << "SlowChess Blitz 2.83 avx2" << "3143.0"
                                 << "+83 / −81";
        // The offset moves the ratings and leaves the margins alone: 3143.0 becomes 3528.0, a
        // shift of 385, while +83 / −81 is the same in both rows.
        QTest::newRow("current, offset") << "bayeselo-newer-layout-offset.txt" << "SlowChess Blitz 2.83 avx2"
                                         << "3528.0" << "+83 / −81";
    }

    void real_layouts()
    {
        QFETCH(QString, file);
        QFETCH(QString, top);
        QFETCH(QString, elo);
        QFETCH(QString, margins);
        QTemporaryDir dir;
        // QUORVEL_FIXTURES has to be a string literal, because the compiler joins it with its
        // neighbours before QStringLiteral sees the result.
        set_standin_control(dir, {QStringLiteral("write_output " QUORVEL_FIXTURES "/") + file});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        // QFile::copy() does not overwrite, so the PGN from prepare() is removed first. The league
        // file has to take its place because the points are counted from the games themselves.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("games.pgn"))));
        QVERIFY(QFile::copy(fixture_path("league.pgn"), dir.filePath(QStringLiteral("games.pgn"))));
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.table->item(0, 1)->text(), top);
        QCOMPARE(w.table->item(3, 1)->text(), QStringLiteral("RubiChess 20220223"));
        QCOMPARE(w.table->item(3, 4)->text(), QStringLiteral("15.0"));
        // Another row where exact points differ from rounded ones: 14.5 of 28 games is 51.8 %,
        // printed as 52 %, and 52 % of 28 would come out as 14.6.
        QCOMPARE(w.table->item(4, 4)->text(), QStringLiteral("14.5"));
        QCOMPARE(w.table->item(0, 2)->text(), elo);
        // Columns used here: 1 is the name, 2 the Elo, 3 the margins, 4 the points and 5 the
        // number of games.
        QCOMPARE(w.table->item(0, 3)->text(), margins);
        QCOMPARE(w.table->item(0, 4)->text(), QStringLiteral("16.5"));
        QCOMPARE(w.table->item(0, 5)->text(), QStringLiteral("28"));
        QCOMPARE(w.table->item(7, 1)->text(), QStringLiteral("Minic 3.18"));
        QCOMPARE(w.table->item(7, 4)->text(), QStringLiteral("9.0"));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("8 moteurs classés  ·  ± = marges à 95 % de BayesElo (+ / −)"));
        // The file keeps the rating list layout, with the same names.
        const QList<RatingEntry> written =
            parse_rating_list(QString::fromUtf8(read_bytes(dir.filePath(QStringLiteral("rating.txt")))));
        QCOMPARE(written.size(), qsizetype(8));
        QCOMPARE(written.first().name, top);
        // Read back from the file, the top entry has no upper error although the table shows +83
        // for it, so the margins on screen cannot have come from re-reading this file.
        QVERIFY(!written.first().err_plus);
        QCOMPARE(written.at(3).pts, 15.0);
        QCOMPARE(written.at(6).pts, 11.0);
    }

    void table_not_understood_writes_nothing()
    {
        QTemporaryDir dir;
        const QString odd = dir.filePath(QStringLiteral("odd.txt"));
        // The header begins like a real one but its other column names are unknown, and the row
        // below looks plausible. The window must not guess which number is the Elo.
        QVERIFY(write_bytes(odd, "Rank Name Wert Partien Quote\n   1 Engine Alpha  3143  28  58.9\n"));
        set_standin_control(dir, {QStringLiteral("write_output ") + odd});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        // The earlier file is a genuine rating list, so the run is allowed to start over it. That
        // makes the final comparison test the end of the run, which must leave the old bytes in
        // place when it has no result.
        const QByteArray earlier = read_bytes(fixture_path("ordo-rating.txt"));
        QVERIFY(write_bytes(dir.filePath(QStringLiteral("rating.txt")), earlier));
        w.btn_run->click();
        wait_idle(w);
        QVERIFY2(w.console->toPlainText().contains(QStringLiteral(
                     "[BayesElo] Tableau des classements non compris : aucun résultat, rien n'est écrit.")),
                 qPrintable(w.console->toPlainText()));
        QCOMPARE(w.table->rowCount(), 0);
        QCOMPARE(read_bytes(dir.filePath(QStringLiteral("rating.txt"))), earlier);
    }

    void pgn_folder_with_blanks()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("my games folder"));
        const QString copy = dir.filePath(QStringLiteral("seen.pgn"));
        set_standin_control(dir, {QStringLiteral("copy_pgn ") + copy});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, folder);
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(read_bytes(copy), read_bytes(folder + QStringLiteral("/games.pgn")));
        QCOMPARE(w.table->rowCount(), 8);
        QVERIFY(temp_copies(folder).isEmpty());
    }

    void validation_boxes_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("exe empty") << "" << "" << "BayesElo manquant" << "Sélectionnez l'exécutable bayeselo.exe.";
        // The rows with a bad program also have no PGN, yet they expect only the program's box:
        // the program is checked first and the first problem ends the checks.
        QTest::newRow("exe missing") << "/no/bayeselo" << "" << "BayesElo introuvable"
                                     << "Fichier non trouvé :\n/no/bayeselo";
        QTest::newRow("pgn missing") << "STANDIN" << "/no/g.pgn" << "PGN manquant"
                                     << "Sélectionnez d'abord un fichier PGN.";
    }

    void validation_boxes()
    {
        QFETCH(QString, exe);
        QFETCH(QString, pgn);
        QFETCH(QString, title);
        QFETCH(QString, text);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        // STANDIN marks the place of a real program path, filled in here so that the row can get
        // past the program check and reach the PGN one.
        w._fle.value("bayeselo")->setText(exe == QLatin1String("STANDIN") ? standin("fake_bayeselo") : exe);
        w._fle.value("pgn")->setText(pgn);
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, title);
        QCOMPARE(fx.dialogs->boxes.at(0).text, text);
        QVERIFY(!w._worker);
    }

    void default_output_path()
    {
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        w._fle.value("out_txt")->clear();
        w.btn_run->click();
        // Checked before wait_idle(): the default path, rating_bayeselo.txt beside the PGN, is put
        // into the field when the run starts, not when it ends.
        QCOMPARE(w._fle.value("out_txt")->text(), dir.filePath(QStringLiteral("rating_bayeselo.txt")));
        wait_idle(w);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("rating_bayeselo.txt"))));
    }

    // Pasted into a shell, the copied command gives the bundled BayesElo's
    // table that the run showed and wrote, from a folder whose name holds
    // blanks and quotes; it leaves no copy of the PGN behind.
    void copied_command_reproduces_the_run_data()
    {
        QTest::addColumn<bool>("anchored");
        QTest::newRow("no anchor") << false;
        QTest::newRow("anchor RubiChess at 3500") << true;
    }

    // Runs the bundled program through the window, then gives the copied text to a shell and
    // compares the two results. The printed table is passed through the same conversion, so any
    // difference comes from the commands.
    void copied_command_reproduces_the_run()
    {
#ifndef QUORVEL_BUILT_BAYESELO
        // The macro is also the path of the program, so without it there is nothing to run and the
        // test is skipped instead of failing.
        QSKIP("built without the bundled calculators");
#else
        QFETCH(bool, anchored);
        QTemporaryDir top;
        const AwkwardLeague league = awkward_league(top);
        QVERIFY(!league.pgn.isEmpty());
        const QString &dir = league.dir, &pgn = league.pgn, &out = league.out;
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        w._fle.value("pgn")->setText(pgn);
        w._fle.value("bayeselo")->setText(QStringLiteral(QUORVEL_BUILT_BAYESELO));
        w._fle.value("out_txt")->setText(out);
        if (anchored) {
            const int at = w._bayes_anchor_combo->findText(QStringLiteral("RubiChess 20220223"));
            // findText() gives -1 for an unknown name, and index 0 is the entry for no engine, so
            // only a positive index means the engine was found.
            QVERIFY(at > 0);
            w._bayes_anchor_combo->setCurrentIndex(at);
            w._bayes_anchor_elo->setText(QStringLiteral("3500"));
        }
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        // Read before the paste, so that the comparison uses the bytes the run itself wrote.
        const QByteArray written = read_bytes(out);

        w._btn_copy->click();
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Commande copiée dans le presse-papier."));
        QProcess sh;
        // The shell starts in the parent folder, not beside the PGN, so the command has to find
        // its files wherever it is pasted.
        sh.setWorkingDirectory(top.path());
        // Errors are merged into the output, so a complaint on either stream is seen by the checks
        // below and printed when one of them fails.
        sh.setProcessChannelMode(QProcess::MergedChannels);
        sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), QApplication::clipboard()->text()});
        QVERIFY(sh.waitForFinished(20000));
        QCOMPARE(sh.exitStatus(), QProcess::NormalExit);
        const QString printed = QString::fromUtf8(sh.readAll());
        QVERIFY2(sh.exitCode() == 0, qPrintable(printed));
        QVERIFY2(printed.startsWith(QStringLiteral("ResultSet>112 game(s) loaded")), qPrintable(printed));
        QVERIFY2(!printed.contains(QStringLiteral("Unknown command")), qPrintable(printed));
        QCOMPARE(bayeselo::convert(printed).rating_text.toUtf8(), written);
        const QList<RatingEntry> ranked = parse_rating_list(QString::fromUtf8(written));
        const auto rubi = std::find_if(ranked.cbegin(), ranked.cend(), [](const RatingEntry &e) {
            return e.name == QLatin1String("RubiChess 20220223");
        });
        QVERIFY(rubi != ranked.cend());
        // Works in both directions: with the anchor the rating must be exactly 3500, and without
        // it the rating must differ, which shows that the anchor made the change.
        QCOMPARE(rubi->elo == 3500, anchored);
        // Hidden entries are listed too, so a leftover copy of any name would show. The semicolon
        // in the PGN's name would end the shell command there if the name were not quoted.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("league; echo hi.pgn"), QStringLiteral("rating.txt")}));
        QVERIFY(!QFileInfo::exists(top.filePath(QStringLiteral("hi.pgn"))));
#endif
    }

    // The copy takes the anchor as the run takes it: an Elo that does not
    // read gets the run's warning, and nothing is copied.
    void copy_with_unreadable_anchor_elo_warns()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        w._set_engines({QStringLiteral("Engine Alpha")});
        // Entry 0 means no engine, so 1 is the first and only engine given to _set_engines().
        w._bayes_anchor_combo->setCurrentIndex(1);
        w._bayes_anchor_elo->setText(QStringLiteral("abc"));
        // A known text goes in first, since an untouched clipboard could not otherwise be told
        // from one that was overwritten.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        w._btn_copy->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Elo d'ancre illisible"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(w.status->currentMessage() != QStringLiteral("Commande copiée dans le presse-papier."));
        QVERIFY(!w._worker);
    }

    // Empty fields: the program by its bare name, games.pgn in the working
    // folder; the anchor's Elo read as the run reads it.
    void copied_command_from_the_fields()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        w._set_engines({QStringLiteral("Engine Alpha")});
        w._fle.value("pgn")->clear();
        w._fle.value("bayeselo")->clear();
        w._bayes_anchor_combo->setCurrentIndex(1);
        // Blanks are dropped and the fraction is cut: " 3500.7 " is copied as 3500, not 3501.
        w._bayes_anchor_elo->setText(QStringLiteral(" 3500.7 "));
        w._btn_copy->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(QApplication::clipboard()->text(),
                 copied_bayeselo_command(QStringLiteral("bayeselo"), QStringLiteral("games.pgn"),
                                         QStringLiteral("Engine Alpha"), 3500));
        // The comparison above uses the same function that builds the text, so this line checks
        // the offset command against a literal as well.
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("\noffset 3500 Engine Alpha\n")));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Commande copiée dans le presse-papier."));
        QVERIFY(!w._worker);
    }

    // The command BayesElo works on joins the elapsed time on the status line
    // while it works on it, in the language of the moment; the next run starts
    // without it.
    void status_shows_the_command_running()
    {
        QTemporaryDir dir;
        QTemporaryDir aux;
        // Keeps the mm command busy long enough for both 0:01 and 0:02 to be seen on the status
        // line.
        set_standin_control(aux, {QStringLiteral("slow mm 3500")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir.path());
        w.btn_run->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), QStringLiteral("BayesElo en cours de calcul… 0:01 · mm"),
                                  5000);
        w._flag_btns.value(QStringLiteral("de"))->click();
        // The text stops at the tens of seconds because the clock may have moved on by the time of
        // the check; the last digit is tested separately below.
        const QString german = QStringLiteral("BayesElo rechnet… 0:0");
        QVERIFY2(w.status->currentMessage().startsWith(german), qPrintable(w.status->currentMessage()));
        QVERIFY2(w.status->currentMessage().endsWith(QStringLiteral(" · mm")), qPrintable(w.status->currentMessage()));
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), german + QStringLiteral("2 · mm"), 5000);
        wait_idle(w);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Berechnung abgeschlossen — 8 Programm(e) eingestuft."));
        QCOMPARE(w.console->toPlainText().count(QStringLiteral("Rank Name")), 1);

        // Before BayesElo's first prompt no command is running.
        set_standin_control(aux, {QStringLiteral("sleep 1500")});
        w.btn_run->click();
        // An exact comparison, so a " · mm" left over from the first run would make it fail. The
        // window also stays in German from one run to the next.
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), german + QStringLiteral("1"), 5000);
        wait_idle(w);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestBayesEloRun)
#include "test_bayeselo_run.moc"
