#include "support/box_checks.h"
#include "support/files.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"
#include "results/rating_list.h"
#include "results/results_export.h"
#include "results/table_headers.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace {

// A window wired to the stand-in Ordo with a PGN and an output path in `dir`.
void prepare(WindowFixture &fx, const QTemporaryDir &dir)
{
    QVERIFY(write_bytes(dir.filePath(QStringLiteral("games.pgn")), "[White \"EngineA\"]\n[Black \"EngineB\"]\n"));
    set_up_run(fx, QStringLiteral("ordo"), standin("fake_ordo"), {dir.filePath(QStringLiteral("games.pgn"))},
               dir.filePath(QStringLiteral("rating.txt")));
}

// The temporary anchors files a run left in a folder (there should be none).
QStringList temp_anchors_files(const QString &folder)
{
    // The leading star matches whatever the output file is called, and hidden entries and folders
    // are included, so a leftover cannot escape by its name or kind.
    return QDir(folder).entryList({QStringLiteral("*_anchors_tmp*")}, QDir::AllEntries | QDir::Hidden);
}

// Empty parts are dropped, so the newline at the end of a file adds no entry and the size is the
// number of lines with text. An empty line in the middle would vanish as well.
QStringList lines_of(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every cell's text, row by row.
QStringList table_cells(const QTableWidget *table)
{
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r) {
        // A cell without an item still adds an empty string, which keeps the positions fixed and
        // lets two snapshots of the table be compared as plain lists.
        for (int c = 0; c < table->columnCount(); ++c)
            cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
    }
    return cells;
}

// The stand-in of `mode` on games.pgn in `dir`, writing to `out`.
void use_standin(WindowFixture &fx, const QString &mode, const QTemporaryDir &dir, const QString &out)
{
    // prepare() always sets up Ordo, so BayesElo is selected on top of it. The output path comes
    // last and replaces the rating.txt that prepare() entered.
    prepare(fx, dir);
    RereRIR &w = fx.w();
    if (mode == QLatin1String("bayeselo")) {
        w._fle.value("bayeselo")->setText(standin("fake_bayeselo"));
        w._rb_bayeselo->click();
    }
    w._fle.value("out_txt")->setText(out);
}

// The saved forms of a small ranking, as the results bar writes them.
QByteArray saved_results(bool csv)
{
    // One row is enough: what matters is the format, which the application writes itself and which
    // a run must not mistake for a calculator's list.
    const QList<QStringList> rows{{"1", "EngineA", "3000.0", "±65.7", "1.0", "1", "100%"}};
    return csv ? results_csv(results_table_headers(), rows) : results_text_table(results_table_headers(), rows);
}

}  // namespace

class TestCalcControl : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    void validation_boxes_in_order_data()
    {
        QTest::addColumn<QString>("ordo");
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Both fields are empty here and only Ordo's box is expected, which fixes the order of the
        // checks: the calculator first, then the PGN.
        QTest::newRow("ordo and pgn empty") << "" << "" << "warning" << "Ordo manquant"
                                            << "Sélectionnez l'exécutable Ordo.exe.";
        // The path exists but is a folder, so a check for existence alone would let it through;
        // the calculator has to be a file.
        QTest::newRow("ordo a folder") << "/usr" << "" << "warning" << "Ordo introuvable"
                                       << "Fichier non trouvé :\n/usr";
        QTest::newRow("pgn missing") << "STANDIN" << "/no/such.pgn" << "warning" << "PGN manquant"
                                     << "Sélectionnez d'abord un fichier PGN.";
    }

    // Goes through the refusals that come before a run, and checks that each shows one box and
    // changes nothing else: same console, output field still empty, no anchors file.
    void validation_boxes_in_order()
    {
        QFETCH(QString, ordo);
        QFETCH(QString, pgn);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // Left empty on purpose. A run fills in a default output path, and the check near the end
        // shows that a refused run has not got that far.
        w._fle.value("out_txt")->clear();
        w._fle.value("ordo")->setText(ordo == QLatin1String("STANDIN") ? standin("fake_ordo") : ordo);
        // With its signals blocked the field changes without the window reacting to a new PGN, so
        // the engine list set below is the only one in play.
        w._fle.value("pgn")->blockSignals(true);
        w._fle.value("pgn")->setText(pgn);
        w._fle.value("pgn")->blockSignals(false);
        w._set_engines({QStringLiteral("EngineA")});
        w._on_log(QStringLiteral("kept"));
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, kind);
        QCOMPARE(fx.dialogs->boxes.at(0).title, title);
        QCOMPARE(fx.dialogs->boxes.at(0).text, text);
        QVERIFY(w.btn_run->isEnabled());
        QVERIFY(!w._worker);
        // Text passed to _on_log() reaches the console at a flush, so without this call the
        // comparison could read a console that is still empty.
        w._flush_console();
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(w._fle.value("out_txt")->text(), QString());
        QCOMPARE(temp_anchors_files(dir.path()), QStringList());
    }

    void anchors_file_unwritable()
    {
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // The anchors file is created beside the output file. The folder "missing" does not exist,
        // so creating it there fails before the calculator is started.
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("missing/rating.txt")));
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3000);
        // A second anchor is needed for this test: a single one is passed on the command line and
        // would never cause a file to be written.
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("EngineB"), -25);
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("critical"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur fichier ancres"));
        // Only asks for some text, since the wording of the reason is not fixed by this test.
        QVERIFY(!fx.dialogs->boxes.at(0).text.isEmpty());
        QVERIFY(w.btn_run->isEnabled());
        QVERIFY(!w._worker);
    }

    void successful_run()
    {
        QTemporaryDir dir;
        set_standin_control(dir, {QStringLiteral("print first line"), QStringLiteral("sleep 300"),
                                  QStringLiteral("write_output ") + fixture_path("ordo-rating.txt"),
                                  QStringLiteral("print last line"), QStringLiteral("exit 0")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // Emptied so that the engine list checked at the end can only have come from this run.
        w._engines.clear();
        // Must be gone once the run starts: the console is compared as a whole below, so a
        // leftover line would show.
        w._on_log(QStringLiteral("old text"));
        w.btn_run->click();
        QVERIFY(!w.btn_run->isEnabled());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo en cours de calcul…"));
        // The first line shows while the calculator still runs.
        QTRY_COMPARE(w.console->toPlainText(), QStringLiteral("first line"));
        QVERIFY(!w.btn_run->isEnabled());
        wait_idle(w);
        QCOMPARE(w.console->toPlainText(), QStringLiteral("first line\nlast line"));
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s)."));
        QVERIFY(fx.dialogs->boxes.isEmpty());
        // The engine list was taken from the output file, in ranking order.
        QCOMPARE(w._engines.first(), QStringLiteral("rofChade 2.321"));
    }

    void command_and_anchors_file_of_a_run()
    {
        QTemporaryDir dir;
        const QString args = dir.filePath(QStringLiteral("args.txt"));
        const QString received = dir.filePath(QStringLiteral("received.csv"));
        set_standin_control(dir, {QStringLiteral("record_args ") + args, QStringLiteral("record_anchors ") + received,
                                  QStringLiteral("write_output ") + fixture_path("ordo-rating.txt")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // A file of the name earlier versions used is a user's file now.
        const QString users = write_in(dir, "rating_anchors_tmp.csv", "mine\n");
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3000);
        // The slot in between stays unused. The file must hold just the two anchors, in the order
        // of their slots, with no line for the gap.
        w.anchor_rows.at(2)->set_anchor(QStringLiteral("EngineB"), -25);
        w.btn_run->click();
        wait_idle(w);
        // Names are quoted and Elos are not, and a negative Elo keeps its sign.
        QCOMPARE(read_bytes(received), QByteArray("\"EngineA\",3000\n\"EngineB\",-25\n"));
        const QStringList recorded = lines_of(read_bytes(args));
        // One line before the arguments and then nine of them: -W, the two parts of -m, and the
        // pairs for -p, -o and -c. That puts the anchors file at index 3, right after -m.
        QCOMPARE(recorded.size(), 10);
        const QString anchors = recorded.at(3);
        // The generated part is eight lower-case letters or digits. The folder is escaped because
        // a path may hold characters that mean something in a pattern.
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(dir.path())
                                    + QStringLiteral("/rating_anchors_tmp_[a-z0-9]{8}\\.csv$"))
                     .match(anchors)
                     .hasMatch(),
                 qPrintable(anchors));
        const QStringList expected = {QStringLiteral("-W"), QStringLiteral("-m"), anchors, QStringLiteral("-p"),
                                      dir.filePath(QStringLiteral("games.pgn")), QStringLiteral("-o"),
                                      dir.filePath(QStringLiteral("rating.txt")), QStringLiteral("-c"),
                                      dir.filePath(QStringLiteral("rating.csv"))};
        // The first recorded line is skipped, as it comes before the arguments. The CSV path is
        // the output path with .txt replaced by .csv.
        QCOMPARE(recorded.mid(1), expected);
        // The run deletes the anchors file it created and, as the next line shows, only that one:
        // the similar name beside it is left alone.
        QVERIFY(!QFileInfo::exists(anchors));
        QCOMPARE(read_bytes(users), QByteArray("mine\n"));
    }

    // Paths the run writes that are paths it reads are refused before
    // anything starts, and the file keeps its bytes.
    void output_that_is_an_input_is_refused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pgn_name");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("text");
        // DIR and CALC in these rows are markers. The temporary folder is not known until the test
        // runs, so it puts the real paths into both the output path and the expected message.
        const QString pgn = QStringLiteral("Le fichier de sortie est le fichier PGN lui-même ; le calcul l'écraserait :\n");
        const QString calc = QStringLiteral("Le fichier de sortie est le programme du calculateur ; le calcul l'écraserait :\n");
        // Both calculators get the same rows, so the refusal and its wording must not depend on
        // which one is selected.
        for (const char *mode : {"ordo", "bayeselo"}) {
            const QString m = QLatin1String(mode);
            QTest::addRow("%s: the PGN", mode) << m << "games.pgn" << "DIR/games.pgn" << pgn + "DIR/games.pgn";
            // The two spellings lead to the same file, so the paths cannot be compared as plain
            // text. The message repeats the path as it was entered, not the resolved one.
            QTest::addRow("%s: the PGN by another road", mode)
                << m << "games.pgn" << "DIR/sub/../games.pgn" << pgn + "DIR/sub/../games.pgn";
            QTest::addRow("%s: a symbolic link to the PGN", mode) << m << "games.pgn" << "DIR/link.pgn"
                                                                  << pgn + "DIR/link.pgn";
            // A hard link is a second name with nothing to resolve, so even full, resolved paths
            // differ. Only the identity of the file itself shows that it is the PGN.
            QTest::addRow("%s: a hard link to the PGN", mode) << m << "games.pgn" << "DIR/hard.pgn"
                                                              << pgn + "DIR/hard.pgn";
            QTest::addRow("%s: the calculator", mode) << m << "games.pgn" << "CALC" << calc + "CALC";
            QTest::addRow("%s: a folder", mode) << m << "games.pgn" << "DIR/sub"
                                                << "Le fichier de sortie est un dossier :\nDIR/sub";
            // Refused for its name alone, since no such file exists here. Both the plain name and
            // the one with a generated part, as in the next row, are reserved.
            QTest::addRow("%s: a temporary anchors file", mode)
                << m << "games.pgn" << "DIR/rating_anchors_tmp.csv"
                << "Ce nom est réservé au fichier d'ancres temporaire qu'un calcul crée puis supprime :\n"
                   "DIR/rating_anchors_tmp.csv";
            QTest::addRow("%s: a temporary matrix file", mode)
                << m << "games.pgn" << "DIR/rating_cfs_tmp_a1b2c3d4.csv"
                << "Ce nom est réservé au fichier temporaire de la matrice de supériorité d'Ordo qu'un calcul "
                   "crée puis supprime :\nDIR/rating_cfs_tmp_a1b2c3d4.csv";
        }
        // The output field names neither input, yet the CSV derived from it does: "games" has no
        // .txt ending, so .csv is added and gives games.csv, which is the PGN. The row is for Ordo
        // alone, as the mode that writes a CSV beside its list.
        QTest::newRow("ordo: the CSV beside the output is the PGN")
            << "ordo" << "games.csv" << "DIR/games" << pgn + "DIR/games.csv";
    }

    // Points the output at something the run would read, in one guise after another, and expects
    // one warning, no worker, and PGN and calculator unchanged byte for byte.
    void output_that_is_an_input_is_refused()
    {
        QFETCH(QString, mode);
        QFETCH(QString, pgn_name);
        QFETCH(QString, out);
        QFETCH(QString, text);
        QTemporaryDir dir;
        // Has two uses: it is the folder given as an output path, and it has to exist for the path
        // through "sub/.." to lead anywhere.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        const QString pgn = dir.filePath(pgn_name);
        const QByteArray games = "[White \"EngineA\"]\n[Black \"EngineB\"]\n1. e4 e5 1-0\n";
        QVERIFY(write_bytes(pgn, games));
        QVERIFY(QFile::link(pgn, dir.filePath(QStringLiteral("link.pgn"))));
        // QFile::link() makes a symbolic link on this platform, so the hard link takes the system
        // call. encodeName() turns each path into the bytes the file system uses; the temporaries
        // live until the call has returned.
        QVERIFY(::link(QFile::encodeName(pgn).constData(), QFile::encodeName(dir.filePath("hard.pgn")).constData()) == 0);
        // A copy of the stand-in, so that a failure could not harm the build's.
        const QString calc = dir.filePath(QStringLiteral("calc"));
        QVERIFY(QFile::copy(standin(mode == QLatin1String("ordo") ? "fake_ordo" : "fake_bayeselo"), calc));
        // Taken before the click, because a run that did start could overwrite this very file.
        const QByteArray calc_bytes = read_bytes(calc);
        // QFETCH gives the test its own copies of the row's values, so filling in the markers here
        // does not alter the row.
        out.replace(QLatin1String("CALC"), calc).replace(QLatin1String("DIR"), dir.path());
        text.replace(QLatin1String("CALC"), calc).replace(QLatin1String("DIR"), dir.path());

        WindowFixture fx;
        RereRIR &w = fx.w();
        if (mode != QLatin1String("ordo"))
            w._rb_bayeselo->click();
        w._fle.value("pgn")->setText(pgn);
        w._fle.value(mode == QLatin1String("ordo") ? "ordo" : "bayeselo")->setText(calc);
        w._fle.value("out_txt")->setText(out);
        // Makes sure the intended mode is really active; for Ordo this also checks that it is the
        // mode the window starts in.
        QCOMPARE(w._calc_mode, mode);
        w._on_log(QStringLiteral("kept"));
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Fichier de sortie refusé"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, text);
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        w._flush_console();
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(read_bytes(pgn), games);
        QCOMPARE(read_bytes(calc), calc_bytes);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sub"))).isDir());
    }

    // An output path that only resembles an input is accepted.
    void output_beside_the_pgn_is_accepted()
    {
        QTemporaryDir dir;
        set_standin_control(dir, {QStringLiteral("write_output ") + fixture_path("ordo-rating.txt")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // The name begins with the PGN's whole name but belongs to another file, so a check for a
        // common beginning would refuse it wrongly.
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("games.pgn.txt")));
        w.btn_run->click();
        wait_idle(w);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(w.table->rowCount(), 8);
    }

    // One anchor fixes that engine with -A/-a, no anchors file; with the
    // simulations box ticked the command carries -s 1000 and the table
    // shows Ordo's own errors.
    void one_anchor_and_simulations_run()
    {
        QTemporaryDir dir;
        const QString args = dir.filePath(QStringLiteral("args.txt"));
        set_standin_control(dir, {QStringLiteral("record_args ") + args, QStringLiteral("sleep 100"),
                                  QStringLiteral("builtin_output")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        w._set_engines({QStringLiteral("Engine A"), QStringLiteral("EngineB")});
        // Slot 1 is used and slot 0 left empty: the choice of -A and -a depends on there being one
        // anchor, not on where it sits.
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("Engine A"), 3500);
        w._chk_simulations->setChecked(true);
        w.btn_run->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("rating_anchors_tmp.csv"))));
        wait_idle(w);
        const QStringList recorded = lines_of(read_bytes(args));
        // The engine's name holds a blank and still has to arrive as one argument, on a single
        // recorded line.
        const QStringList expected = {QStringLiteral("-W"), QStringLiteral("-s"), QStringLiteral("1000"),
                                      QStringLiteral("-A"), QStringLiteral("Engine A"), QStringLiteral("-a"),
                                      QStringLiteral("3500"), QStringLiteral("-p"),
                                      dir.filePath(QStringLiteral("games.pgn")), QStringLiteral("-o"),
                                      dir.filePath(QStringLiteral("rating.txt")), QStringLiteral("-c"),
                                      dir.filePath(QStringLiteral("rating.csv")), QStringLiteral("-C")};
        // Then Ordo's matrix file: a new name beside the output, gone after the run.
        QCOMPARE(recorded.mid(recorded.size() - expected.size() - 1, expected.size()), expected);
        const QString cfs = recorded.last();
        // Compares folders as absolute paths, so the matrix file is known to lie beside the output
        // whatever form the argument took.
        QCOMPARE(QFileInfo(cfs).absolutePath(), QFileInfo(dir.filePath(QStringLiteral("rating.txt"))).absolutePath());
        QVERIFY2(QRegularExpression(QStringLiteral("^rating_cfs_tmp_[a-z0-9]{8}\\.csv$"))
                     .match(QFileInfo(cfs).fileName())
                     .hasMatch(),
                 qPrintable(cfs));
        QVERIFY(!QFileInfo::exists(cfs));
        QCOMPARE(w.table->rowCount(), 8);
        // With simulations on, the label names Ordo as the source of the error column.
        QCOMPARE(w.lbl_count->text(), QStringLiteral("8 moteurs classés  ·  ± = borne à 95 % d'Ordo (simulations)"));
    }

    // Ordo exits 1 on every failure: the empty result names the code. The
    // ranking an earlier run left in the output file is not this run's, and
    // the window does not read it either.
    void exit_one_without_list_names_the_code()
    {
        // Two rankings that are not this run's are in play: one shown in the table, another in the
        // output file. The run fails, the table must keep the first, and the second must not be
        // read.
        QTemporaryDir dir;
        set_standin_control(dir, {QStringLiteral("print cannot read"), QStringLiteral("exit 1")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        QVERIFY(QFile::copy(fixture_path("ordo-rating-anchored.txt"), dir.filePath(QStringLiteral("rating.txt"))));
        const QString shown = QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt")));
        // Fills the table directly, without a run, with a ranking that differs from the file at
        // the output path.
        QCOMPARE(w._display(shown), 8);
        const QStringList cells = table_cells(w.table);
        // If the window read the old output file after all, the engine names from it would fill
        // this list again; it has to be empty at the end.
        w._engines.clear();
        w.btn_run->click();
        wait_idle(w);
        // Code 1 ends as an empty result that mentions the code, without the error box that codes
        // 2 and 3 bring.
        QCOMPARE(w.console->toPlainText(),
                 QStringLiteral("cannot read\n\n[Ordo] Aucun résultat extrait — voir sortie brute ci-dessus.\n"
                                "[Ordo] Ordo a terminé avec le code 1 sans classement utilisable."));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo : aucun résultat parsé."));
        QCOMPARE(table_cells(w.table), cells);
        // The old table stays visible, so the label has to say that it belongs to the previous
        // ranking.
        QCOMPARE(w.lbl_count->text(), QStringLiteral("Classement précédent — 8 moteurs"));
        QVERIFY(w._engines.isEmpty());
        QVERIFY(fx.dialogs->boxes.isEmpty());
    }

    void failed_run_data()
    {
        QTest::addColumn<QStringList>("control");
        QTest::addColumn<QString>("message");
        QTest::newRow("exit code 2") << QStringList{"print working", "exit 2"} << "Ordo a retourné le code 2";
        // Only 0 and 1 succeed: a list written by a run that failed is not shown.
        QTest::newRow("exit code 3 after writing a list")
            << QStringList{"write_output " + fixture_path("ordo-rating.txt"), "exit 3"} << "Ordo a retourné le code 3";
    }

    // A failed run is reported in three places with the same message: the last console line, the
    // status line and one box. The table stays empty, even in the row where a list was written
    // before the exit.
    void failed_run()
    {
        QFETCH(QStringList, control);
        QFETCH(QString, message);
        QTemporaryDir dir;
        set_standin_control(dir, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        // Two anchors are set so that the run needs an anchors file. The last check then shows
        // that the file is removed after a failure as well.
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("EngineA"), 3000);
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("EngineB"), 2900);
        w.btn_run->click();
        wait_idle(w);
        // An empty paragraph, then the error line.
        QVERIFY(w.console->toPlainText().endsWith(QStringLiteral("\n[ERREUR] ") + message));
        // The last paragraph is the error line itself, so the one before it has to be the empty
        // separator.
        QVERIFY(w.console->document()->lastBlock().previous().text().isEmpty());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Erreur : ") + message);
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Erreur Ordo"));
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_ordo_err", message);
        QCOMPARE(w.table->rowCount(), 0);
        QCOMPARE(temp_anchors_files(dir.path()), QStringList());
    }

    void empty_result_uses_ordo_wording()
    {
        QTemporaryDir dir;
        // The program reports success but writes nothing, so the exit code alone cannot count as a
        // result.
        set_standin_control(dir, {QStringLiteral("print no file written"), QStringLiteral("exit 0")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // The table is filled beforehand, which gives the final row count a meaning: a run without
        // a result leaves the earlier 8 rows in place.
        w._display(QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt"))));
        w.btn_run->click();
        wait_idle(w);
        // The same note as after exit code 1 but without a line naming the code, because there is
        // no failure code to name.
        QCOMPARE(w.console->toPlainText(),
                 QStringLiteral("no file written\n\n[Ordo] Aucun résultat extrait — voir sortie brute ci-dessus."));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo : aucun résultat parsé."));
        QCOMPARE(w.table->rowCount(), 8);
    }

    // Every line of a flood is shown, in the order printed, before the end
    // of the run says anything.
    void flood_arrives_in_order_before_the_end_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("end_line");
        QTest::addColumn<QString>("status");
        // The rows differ in how the run ends. A ranking adds nothing to the console, and an error
        // adds its own lines, which must come after the whole flood.
        QTest::newRow("ranking") << QStringLiteral("write_output ") + fixture_path("ordo-rating.txt") << QString()
                                 << QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s).");
        QTest::newRow("error") << QStringLiteral("exit 2") << QStringLiteral("[ERREUR] Ordo a retourné le code 2")
                               << QStringLiteral("Erreur : Ordo a retourné le code 2");
    }

    // Sends 100000 numbered lines through the window and checks three things: no insertion is too
    // large, no line is missing or out of place, and the end of the run speaks last.
    void flood_arrives_in_order_before_the_end()
    {
        QFETCH(QString, last);
        QFETCH(QString, end_line);
        QFETCH(QString, status);
        constexpr int kLines = 100000;
        QTemporaryDir dir;
        set_standin_control(dir, {QStringLiteral("flood %1").arg(kLines), last});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        // The lines go in by batches, so that the window stays responsive;
        // the end waits for them instead of pushing the rest in at once.
        QTextDocument *doc = w.console->document();
        int largest_insertion = 0;
        int count = doc->blockCount();
        // Measures how many paragraphs were added since the previous change signal and keeps the
        // largest step. Connected before the click, so the first batch is measured too.
        connect(doc, &QTextDocument::contentsChanged, this, [&] {
            largest_insertion = std::max(largest_insertion, doc->blockCount() - count);
            count = doc->blockCount();
        });
        w.btn_run->click();
        wait_idle(w);
        // With at most 500 paragraphs per step, the flood needs at least 200 separate insertions,
        // and the event loop gets its turn in between.
        QVERIFY2(largest_insertion <= 500, qPrintable(QString::number(largest_insertion)));
        QCOMPARE(w.status->currentMessage(), status);
        QTextBlock block = w.console->document()->firstBlock();
        // Steps from block to block together with the counter. After the loop the block is the
        // first paragraph behind the flood, where the next loop goes on.
        for (int i = 1; i <= kLines; ++i, block = block.next()) {
            // Checked by hand so that the message can give the number and text of the first wrong
            // paragraph; a plain comparison would not tell its position.
            if (block.text() != QStringLiteral("line %1").arg(i))
                QFAIL(qPrintable(QStringLiteral("paragraph %1 is \"%2\"").arg(i).arg(block.text())));
        }
        // Nothing after the flood but the end's own lines: an empty one, then its note.
        QStringList after;
        for (; block.isValid(); block = block.next())
            after.append(block.text());
        // An empty end_line means that nothing may follow the flood. Otherwise two paragraphs are
        // expected: the separator and the note.
        const QStringList expected_after = end_line.isEmpty() ? QStringList() : QStringList{QString(), end_line};
        QCOMPARE(after, expected_after);
    }

    void copied_command_data()
    {
        QTest::addColumn<QString>("ordo");
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("white");
        QTest::addColumn<int>("anchors");
        QTest::addColumn<QString>("expected");
        // With no anchor neither -A nor -m appears, and -W is there only because the box for White
        // is ticked.
        QTest::newRow("eight elements") << "/o/ordo" << "/g/a.pgn" << "/g/rating.txt" << true << 0
                                        << "/o/ordo -W -p /g/a.pgn -o /g/rating.txt -c /g/rating.csv";
        QTest::newRow("one anchor: -A and -a") << "/o/ordo" << "/g/a.pgn" << "/g/rating.txt" << false << 1
                                               << "/o/ordo -A A -a 1 -p /g/a.pgn -o /g/rating.txt -c /g/rating.csv";
        // An empty output field gives rating.txt and rating.csv as bare names, relative to the
        // folder where the command is pasted.
        QTest::newRow("empty output") << "/o/ordo" << "a.pgn" << "" << true << 0
                                      << "/o/ordo -W -p a.pgn -o rating.txt -c rating.csv";
        // Three rules in one row. Blanks around the program are dropped; without a .txt ending the
        // suffixes are added to the whole name, so /g/result gives /g/result.csv; and with two
        // anchors a printf line writes the anchors file before Ordo is called.
        QTest::newRow("no txt ending") << " /o/ordo " << "/g/a.pgn" << "/g/result" << false << 2
                                       << "printf '%s\\n' '\"A\",1' '\"A\",1' > /g/result_anchors_tmp.csv\n"
                                          "/o/ordo -m /g/result_anchors_tmp.csv -p /g/a.pgn -o /g/result -c "
                                          "/g/result.csv";
        // An empty program still appears as a pair of quotes, so the options do not move up into
        // its place. Paths with blanks are quoted, and -W and the other plain words are not.
        QTest::newRow("blanks quoted, empty ordo") << "" << "/my games/a b.pgn" << "/my games/r.txt" << true << 0
                                                   << "'' -W -p '/my games/a b.pgn' -o '/my games/r.txt' -c '/my "
                                                      "games/r.csv'";
        // Inside single quotes the shell leaves $, backticks and semicolons alone. An apostrophe
        // cannot stand there, so the quotes are closed, an escaped apostrophe is added, and they
        // are opened again.
        QTest::newRow("shell syntax in names stays text")
            << "/o/ordo" << "/g/$(touch x);`id` 'q'.pgn" << "/g/r.txt" << false << 0
            << "/o/ordo -p '/g/$(touch x);`id` '\\''q'\\''.pgn' -o /g/r.txt -c /g/r.csv";
    }

    // Only the copy button is used, so no calculator has to exist at these paths. The fields are
    // compared with what was entered, and no worker may be created.
    void copied_command()
    {
        QFETCH(QString, ordo);
        QFETCH(QString, pgn);
        QFETCH(QString, out);
        QFETCH(bool, white);
        QFETCH(int, anchors);
        QFETCH(QString, expected);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(pgn);
        w._fle.value("out_txt")->setText(out);
        w._fle.value("ordo")->setText(ordo);
        w.chk_white->setChecked(white);
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        // Every slot used gets the same engine and Elo. The number of anchors decides the form of
        // the command: none, one with -A and -a, or a file for more.
        for (int i = 0; i < anchors; ++i)
            w.anchor_rows.at(i)->set_anchor(QStringLiteral("A"), 1);
        w._btn_copy->click();
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Commande copiée dans le presse-papier."));
        // The default output name goes into the copied text only; the field itself stays as the
        // user left it.
        QCOMPARE(w._fle.value("out_txt")->text(), out);
        QVERIFY(!w._worker);
    }

    // Pasted into a shell, the copied text gives Ordo what the run gave it:
    // the same arguments (but for the anchors file's generated name) and the
    // same anchors file content.
    void copied_command_reproduces_the_run_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("white");
        QTest::newRow("no anchors") << QStringList{} << true;
        // Each name aims at one stage of the quoting: double quotes at the CSV, commas at its
        // separators, apostrophes, $ and backticks at the shell, and %s and \n at printf. The last
        // one is there for the text encoding.
        QTest::newRow("anchors with quotes, commas, apostrophes")
            << QStringList{QStringLiteral("Stock\"fish\" 16"), QStringLiteral("Alpha, the first"),
                           QStringLiteral("O'Brien $(id) `x` %s \\n"), QStringLiteral("Шахматы 象棋 ♞")}
            << false;
    }

    void copied_command_reproduces_the_run()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, white);
        QTemporaryDir top;
        const AwkwardLeague league = awkward_league(top);
        QVERIFY(!league.pgn.isEmpty());
        const QString &dir = league.dir, &pgn = league.pgn, &out = league.out;

        // Builds the same instructions for both runs, with the tag in the file names so that the
        // second recording does not overwrite the first.
        const auto control = [&top](const QString &tag) {
            return QStringList{QStringLiteral("record_args ") + top.filePath(tag + QStringLiteral("-args")),
                               QStringLiteral("record_anchors ") + top.filePath(tag + QStringLiteral("-anchors")),
                               QStringLiteral("write_output ") + fixture_path("ordo-rating.txt")};
        };
        set_standin_control(top, control(QStringLiteral("run")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(pgn);
        w._fle.value("ordo")->setText(standin("fake_ordo"));
        w._fle.value("out_txt")->setText(out);
        w.chk_white->setChecked(white);
        w._set_engines(names);
        // The Elos step down by 100, so the four names get 3000, 2900, 2800 and 2700, and two
        // anchors swapped on the way would be noticed.
        for (int i = 0; i < names.size(); ++i)
            w.anchor_rows.at(i)->set_anchor(names.at(i), 3000 - 100 * i);
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        QVERIFY(fx.dialogs->boxes.isEmpty());

        w._btn_copy->click();
        const QString copied = QApplication::clipboard()->text();
        // The pasted text finds its control file through the environment too.
        const QString paste_control = top.filePath(QStringLiteral("paste-control.txt"));
        QVERIFY(write_bytes(paste_control, control(QStringLiteral("paste")).join(QLatin1Char('\n')).toUtf8() + '\n'));
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_FAKE_CONTROL"), paste_control);
        sh.setProcessEnvironment(env);
        // The shell works in the parent folder, so the result does not depend on being pasted
        // beside the PGN.
        sh.setWorkingDirectory(top.path());
        sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), copied});
        QVERIFY(sh.waitForFinished(20000));
        QCOMPARE(sh.exitStatus(), QProcess::NormalExit);
        QVERIFY2(sh.exitCode() == 0, sh.readAll().constData());
        QVERIFY2(sh.readAll().isEmpty(), "the pasted text runs nothing else");

        QStringList run_args = lines_of(read_bytes(top.filePath(QStringLiteral("run-args"))));
        QStringList paste_args = lines_of(read_bytes(top.filePath(QStringLiteral("paste-args"))));
        QVERIFY(!run_args.isEmpty());
        // Holds both ways: the option is present with anchors and absent without them, so the row
        // without names is tested too.
        QCOMPARE(run_args.contains(QStringLiteral("-m")), !names.isEmpty());
        if (!names.isEmpty()) {
            // The argument after -m is the anchors file, the one place where the two runs may
            // differ: the window generates a new name and the copied text uses a fixed one. It is
            // taken out of both lists, and the rest must be equal.
            const qsizetype m = run_args.indexOf(QStringLiteral("-m")) + 1;
            // value() gives an empty string when the list is too short, so a missing argument
            // shows up as a failed comparison.
            QCOMPARE(paste_args.value(m), dir + QStringLiteral("/rating_anchors_tmp.csv"));
            QVERIFY(run_args.at(m) != paste_args.at(m));
            run_args.removeAt(m);
            paste_args.removeAt(m);
            const QByteArray anchors = read_bytes(top.filePath(QStringLiteral("run-anchors")));
            // One line per anchor. The \n in the third name is a backslash and a letter and must
            // not have become a line break, which would raise the count.
            QCOMPARE(lines_of(anchors).size(), names.size());
            // Equal bytes mean that the names came through the shell and printf just as the window
            // wrote them, quotes, percent signs and non-Latin letters included.
            QCOMPARE(read_bytes(top.filePath(QStringLiteral("paste-anchors"))), anchors);
        }
        QCOMPARE(paste_args, run_args);
        QVERIFY(!QFileInfo::exists(top.filePath(QStringLiteral("hi.pgn"))));
    }

    // A file at the output path that no calculator wrote is someone's: the
    // run is refused before anything starts, and the file keeps its bytes.
    void output_holding_another_file_is_refused_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");      // the file at the path the run checks
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("out_name");  // the output path's own name
        QTest::addColumn<QString>("key");
        const QByteArray junk = "EARLIER rating list\n";
        for (const char *mode : {"ordo", "bayeselo"}) {
            const QString m = QLatin1String(mode);
            QTest::addRow("%s: saved results, CSV", mode)
                << m << "myresults.csv" << saved_results(true) << "myresults.csv" << "dlg_out_not_list_d";
            QTest::addRow("%s: saved results, text", mode)
                << m << "myresults.txt" << saved_results(false) << "myresults.txt" << "dlg_out_not_list_d";
            // This file does come from Ordo, but it is the CSV and not the list, so it may not be
            // replaced when it stands at the path of the list.
            QTest::addRow("%s: Ordo's CSV", mode) << m << "rating.csv" << read_bytes(fixture_path("ordo-rating.csv"))
                                                  << "rating.csv" << "dlg_out_not_list_d";
            QTest::addRow("%s: a text without a row", mode)
                << m << "notes.txt" << junk << "notes.txt" << "dlg_out_not_list_d";
        }
        // Ordo writes its CSV beside the list: saved results there are refused too.
        QTest::newRow("ordo: saved results where Ordo's CSV goes")
            << "ordo" << "rating.csv" << saved_results(true) << "rating.txt" << "dlg_out_not_csv_d";
        QTest::newRow("ordo: a text where Ordo's CSV goes")
            << "ordo" << "rating.csv" << junk << "rating.txt" << "dlg_out_not_csv_d";
    }

    // Puts a foreign file where the run would write and expects a refusal that leaves the file,
    // the folder's contents and the console as they were.
    void output_holding_another_file_is_refused()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, out_name);
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString held = dir.filePath(name);
        QVERIFY(write_bytes(held, bytes));
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Comes after the held file is written, and adds games.pgn to the same folder. The list of
        // files has to be taken after this call, or the PGN would look like something the run had
        // created.
        use_standin(fx, mode, dir, dir.filePath(out_name));
        w._on_log(QStringLiteral("kept"));
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        w.btn_run->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        // The message names the file that stands in the way. For the CSV rows that is rating.csv,
        // although the output field says rating.txt.
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "warning", "dlg_out_refused", i18n::tr(key, {{"path", held}}));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        w._flush_console();
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(read_bytes(held), bytes);
        // The same names as before the click: no temporary file was left and no list was begun.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
    }

    // The lists calculators write, however the reader takes their rows, are
    // written over as before; so are an empty file and a missing one.
    void calculator_lists_are_written_over_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("bytes");  // null: no file
        // A null array means that no file is created and an empty one that a file of zero bytes
        // is. QByteArray keeps the two apart through isNull(), so QByteArray() and QByteArray("")
        // are different cases here.
        const QList<QPair<const char *, QByteArray>> lists{
            {"no file", QByteArray()},
            {"empty file", QByteArray("")},
            {"blank lines", QByteArray("\n\n")},
            {"Ordo's list, anchored", read_bytes(fixture_path("ordo-rating-anchored.txt"))},
            {"Ordo's list, anchor's ERROR ----", read_bytes(fixture_path("ordo-rating-sim-anchored.txt"))},
            {"Ordo's list, two anchors", read_bytes(fixture_path("ordo-rating-sim-2anchors.txt"))},
            {"Ordo's list without a row", QByteArray("\n   # PLAYER  :  RATING  POINTS  PLAYED   (%)\n\n")},
            {"BayesElo's converted list",
             write_rating_list({{1, QStringLiteral("EngineA"), 3000.0, 1.0, 1, 100, 10.0, 12.0}}, ErrorSource::Margins)
                 .toUtf8()},
        };
        // Each list is tried with both calculators: a list left by one may be written over by the
        // other.
        for (const char *mode : {"ordo", "bayeselo"}) {
            for (const auto &[name, bytes] : lists)
                QTest::addRow("%s: %s", mode, name) << QString::fromLatin1(mode) << bytes;
        }
    }

    // The opposite of the refusals above: nothing worth keeping, or an earlier calculator's list,
    // must not hold up the run.
    void calculator_lists_are_written_over()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("rating.txt"));
        if (!bytes.isNull())
            QVERIFY(write_bytes(out, bytes));
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_standin(fx, mode, dir, out);
        w.btn_run->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        // Checked right after the click, so a refusal is noticed here and not later as a missing
        // table.
        QVERIFY(w._worker);
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        // A changed file alone could be a damaged one, so the next line also asks that it can be
        // read as a rating list.
        QVERIFY(read_bytes(out) != bytes);
        QVERIFY(!parse_rating_list(QString::fromUtf8(read_bytes(out))).isEmpty());
    }

    // A ticked slot with its engine but no readable Elo (empty under its
    // grey "2900", a word, a value that is not finite) is never left out in
    // silence: the run and the copied command are both refused, naming it.
    void ticked_anchor_without_readable_elo_is_refused_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("elo");
        QTest::addColumn<int>("good");  // readable anchors in the slots before it
        // The same four cases go through both buttons, because the copied command has to be
        // refused on the same grounds as the run.
        for (const bool copy : {false, true}) {
            const char *action = copy ? "copy" : "run";
            QTest::addRow("%s: alone, empty Elo", action) << copy << 0 << "" << 0;
            QTest::addRow("%s: beside one good anchor, a word", action) << copy << 1 << "abc" << 1;
            QTest::addRow("%s: after two good anchors, inf", action) << copy << 2 << "inf" << 2;
            // Slot numbers start at 0 here, so 9 is the tenth slot. The slots between it and the
            // two good ones are unused, and the check has to pass over them.
            QTest::addRow("%s: the tenth slot, blanks", action) << copy << 9 << "   " << 2;
        }
    }

    // Sets the good anchors first, then one slot whose Elo cannot be read, and expects a box that
    // names that slot while everything else stays as it was.
    void ticked_anchor_without_readable_elo_is_refused()
    {
        QFETCH(bool, copy);
        QFETCH(int, slot);
        QFETCH(QString, elo);
        QFETCH(int, good);
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        // The good anchors get 3000 and 2999, and go into the first slots.
        for (int i = 0; i < good; ++i)
            w.anchor_rows.at(i)->set_anchor(QStringLiteral("EngineA"), 3000 - i);
        AnchorRow *row = w.anchor_rows.at(slot);
        // set_anchor() gives the slot its engine and marks it as used; the Elo text is then
        // replaced by the one from the row, as a user would type it.
        row->set_anchor(QStringLiteral("EngineB"), 0);
        row->elo_edit->setText(elo);
        // The slot with the bad Elo is missing from this list, so the list alone looks like a
        // valid set of fewer anchors. The refusal needs a check of its own.
        QCOMPARE(w._get_anchors().size(), good);
        w._on_log(QStringLiteral("kept"));
        // Status line, clipboard and console all get known contents first, so that any change made
        // by a refused action can be seen afterwards.
        w.status->showMessage(QStringLiteral("before"));
        QApplication::clipboard()->setText(QStringLiteral("clipboard before"));

        (copy ? w._btn_copy : w.btn_run)->click();

        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Elo d'ancre illisible"));
        // The slot is counted from 1 and padded to two digits, so slot 0 reads 01 and slot 9 reads
        // 10. The Elo is quoted exactly as entered, blanks included.
        QCOMPARE(fx.dialogs->boxes.at(0).text,
                 QStringLiteral("L'Elo de l'ancre %1 (EngineB) « %2 » n'est pas un nombre.\n"
                                "Saisissez un Elo, par exemple 3500.")
                     .arg(QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0')), elo));
        QVERIFY(!w._worker);
        QVERIFY(w.btn_run->isEnabled());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clipboard before"));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("before"));
        w._flush_console();
        QCOMPARE(w.console->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(temp_anchors_files(dir.path()), QStringList());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("rating.txt"))));
    }

    // Slots that are no anchor by their own look stop nothing: a ticked slot
    // on the no-engine item, an unticked one with an engine.
    void slots_that_are_no_anchor_stop_nothing_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("engine");
        QTest::newRow("ticked, no engine") << true << QString();
        QTest::newRow("unticked, an engine") << false << QStringLiteral("EngineB");
    }

    // The Elo cannot be read in either row, so the run can only start if slots that are unticked
    // or have no engine are passed over before their Elo is looked at.
    void slots_that_are_no_anchor_stop_nothing()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, engine);
        QTemporaryDir dir;
        const QString args = dir.filePath(QStringLiteral("args.txt"));
        set_standin_control(dir, {QStringLiteral("record_args ") + args, QStringLiteral("builtin_output")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(fx, dir);
        w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
        AnchorRow *row = w.anchor_rows.at(0);
        // The combo, the text and the tick are set one by one, since each row needs a combination
        // that set_anchor() does not make. Without an engine the combo stays on its first entry.
        if (!engine.isEmpty())
            row->combo->setCurrentText(engine);
        row->elo_edit->setText(QStringLiteral("abc"));
        row->chk->setChecked(ticked);
        w.btn_run->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        const QStringList recorded = lines_of(read_bytes(args));
        // Neither form of anchor may reach Ordo: no file through -m and no single engine through
        // -A.
        QVERIFY(!recorded.contains(QStringLiteral("-m")));
        QVERIFY(!recorded.contains(QStringLiteral("-A")));
    }

    // While a calculator works, the status line counts the seconds, in the
    // language of the moment; the outcome replaces it for good.
    void status_shows_the_elapsed_time_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ordo") << "ordo";
        QTest::newRow("bayeselo") << "bayeselo";
    }

    // Follows the status line through a whole run: no time at first, then the seconds, then a
    // change of language in mid-run, and at last the outcome.
    void status_shows_the_elapsed_time()
    {
        QFETCH(QString, mode);
        const bool bayes = mode == QLatin1String("bayeselo");
        QTemporaryDir dir;
        QTemporaryDir aux;
        QStringList control{QStringLiteral("sleep 3700")};
        if (!bayes)
            control << QStringLiteral("builtin_output");
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_standin(fx, mode, dir, dir.filePath(QStringLiteral("rating.txt")));

        w.btn_run->click();
        const QString running = bayes ? QStringLiteral("BayesElo en cours de calcul…")
                                      : QStringLiteral("Ordo en cours de calcul…");
        // Directly after the click no time is shown yet; the first one to wait for is 0:01.
        QCOMPARE(w.status->currentMessage(), running);
        QVERIFY(w._run_ticker->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), running + QStringLiteral(" 0:01"), 5000);
        w._flag_btns.value(QStringLiteral("en"))->click();
        const QString english = bayes ? QStringLiteral("BayesElo calculating… 0:0") : QStringLiteral("Ordo calculating… 0:0");
        // The new language must show at once, without waiting for the next tick. The prefix leaves
        // out the last digit, because a second may have passed in the meantime.
        QVERIFY2(w.status->currentMessage().startsWith(english), qPrintable(w.status->currentMessage()));
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), english + QStringLiteral("2"), 5000);
        wait_idle(w);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Done — 8 engine(s) ranked."));
        // Once the run is over the ticker has to stand still, or its next tick would write the
        // running text over the outcome.
        QVERIFY(!w._run_ticker->isActive());
        QVERIFY(!w._btn_stop->isEnabled());
    }

    // A stop that comes after the worker has already reported its end does
    // not turn the run into a stopped one: the end reported is the only one.
    void stop_after_the_end_keeps_the_result_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ordo") << "ordo";
        QTest::newRow("bayeselo") << "bayeselo";
    }

    void stop_after_the_end_keeps_the_result()
    {
        QFETCH(QString, mode);
        QTemporaryDir dir;
        clear_standin_control();
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_standin(fx, mode, dir, dir.filePath(QStringLiteral("rating.txt")));
        w.btn_run->click();
        QVERIFY(w._btn_stop->isEnabled());
        // The thread ends while its signals wait in this thread's queue.
        QVERIFY(w._worker->wait(20000));
        // At this point the thread has ended but the window has not yet handled its signals, since
        // wait() blocks without serving the event queue. The button therefore still works, and the
        // click falls into exactly this gap.
        w._btn_stop->click();
        wait_idle(w);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s)."));
        QCOMPARE(w.table->rowCount(), 8);
        // A stopped run would leave a note with this word in the console; here the run counts as
        // finished and the ranking is shown.
        QVERIFY(!w.console->toPlainText().contains(QStringLiteral("interrompu")));
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QVERIFY(!w._btn_stop->isEnabled());
    }

    // Ordo's simulation counter joins the elapsed time on the status line as
    // its console shows it, in the language of the moment; a console without
    // one leaves the elapsed time alone.
    void status_shows_the_simulation_counter_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("counter");  // empty: none to show
        QTest::newRow("bundled ordo's line") << "Simulation 3/10" << " · simulation 3/10";
        // The blanks around the slash are dropped and the words replaced: "40 / 200" is shown as
        // 40/200, behind the window's own label.
        QTest::newRow("another wording") << "simulated 40 / 200 tournaments" << " · simulation 40/200";
        // Mentions simulations and a number, but has no pair with a slash, so it must not be taken
        // for a counter.
        QTest::newRow("no counter") << "Simulated tournaments = 10" << "";
    }

    // Prints one line and then pauses, so the counter has to come from the console text while the
    // run is going and stay on the status line as the seconds change.
    void status_shows_the_simulation_counter()
    {
        QFETCH(QString, printed);
        QFETCH(QString, counter);
        QTemporaryDir dir;
        QTemporaryDir aux;
        set_standin_control(aux, {QStringLiteral("print ") + printed, QStringLiteral("sleep 3700"),
                                  QStringLiteral("builtin_output")});
        WindowFixture fx;
        RereRIR &w = fx.w();
        use_standin(fx, QStringLiteral("ordo"), dir, dir.filePath(QStringLiteral("rating.txt")));
        w.btn_run->click();
        const QString running = QStringLiteral("Ordo en cours de calcul… ");
        if (counter.isEmpty()) {
            // Without a counter the exact text is compared, so anything added behind the time
            // would fail.
            QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), running + QStringLiteral("0:01"), 5000);
        } else {
            // The counter may arrive before or after the first tick, so only the end of the text
            // is awaited, and the beginning is checked without the last digit.
            QTRY_VERIFY_WITH_TIMEOUT(w.status->currentMessage().endsWith(counter), 5000);
            QVERIFY2(w.status->currentMessage().startsWith(running + QStringLiteral("0:0")),
                     qPrintable(w.status->currentMessage()));
            // Still there at the next second.
            QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), running + QStringLiteral("0:01") + counter, 5000);
        }
        w._flag_btns.value(QStringLiteral("de"))->click();
        const QString german = QStringLiteral("Ordo rechnet… 0:0");
        QVERIFY2(w.status->currentMessage().startsWith(german), qPrintable(w.status->currentMessage()));
        // Works on a copy because replace() changes its string in place. German writes the word
        // with a capital; when there is no counter the text stays empty and the comparison below
        // holds for that row too.
        const QString german_counter = QString(counter).replace(QStringLiteral("simulation"), QStringLiteral("Simulation"));
        if (!counter.isEmpty())
            QVERIFY2(w.status->currentMessage().endsWith(german_counter), qPrintable(w.status->currentMessage()));
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), german + QStringLiteral("2") + german_counter, 5000);
        wait_idle(w);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Berechnung abgeschlossen — 8 Programm(e) eingestuft."));
        // The next run starts without the last one's counter.
        set_standin_control(aux, {QStringLiteral("sleep 1500"), QStringLiteral("builtin_output")});
        w.btn_run->click();
        // An exact match with the time alone, so a counter kept from the first run would be
        // noticed. The second run prints none of its own.
        QTRY_COMPARE_WITH_TIMEOUT(w.status->currentMessage(), german + QStringLiteral("1"), 5000);
        wait_idle(w);
    }
};

// Makes this file a test program of its own, with a QApplication for the widgets and the
// clipboard. The .moc include after it brings in the code generated for the class above.
QTEST_MAIN(TestCalcControl)
#include "test_calc_control.moc"
