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

#include "results/rating_list.h"

namespace {

QStringList temp_copies(const QString &folder)
{
    // be_tmp_ begins the name of the PGN copy that the script tells BayesElo to read. An empty
    // list after a run shows that the copy was removed.
    return QDir(folder).entryList({QStringLiteral("be_tmp_*")}, QDir::Files);
}

// BayesElo mode with the stand-in, a PGN in `folder` (created) and the engines of the classic table.
void prepare(RereRIR &w, const QString &folder)
{
    // Does no harm when the folder exists already, so callers may pass the temporary folder itself
    // or one still to be made inside it.
    QDir().mkpath(folder);
    // A failing QVERIFY returns from this helper only: the test is marked as failed but goes on
    // with the fields below unset, so later failures may stem from here.
    QVERIFY(write_bytes(folder + QStringLiteral("/games.pgn"),
          "[White \"Engine Alpha\"]\n[Black \"Beta\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n"));
    w._fle.value("pgn")->setText(folder + QStringLiteral("/games.pgn"));
    w._fle.value("bayeselo")->setText(standin("fake_bayeselo"));
    w._fle.value("out_txt")->setText(folder + QStringLiteral("/rating.txt"));
    w._rb_bayeselo->click();
}

}  // namespace

class TestBayesEloRun : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { clear_standin_control(); }

    void successful_run_shows_output_once()
    {
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(w, dir.path());
        w.btn_run->click();
        // The click returns while the calculation still goes on, so the disabled button and the
        // progress message can be seen only here, before wait_idle.
        QVERIFY(!w.btn_run->isEnabled());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("BayesElo en cours de calcul…"));
        wait_idle(w);
        const QString console = w.console->toPlainText();
        // A single heading shows that output already displayed is not added again when the run
        // ends.
        QCOMPARE(console.count(QStringLiteral("Rank Name")), 1);
        QVERIFY(console.contains(QStringLiteral("SlowChess Blitz 2.83 avx2")));
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.table->item(0, 1)->text(), QStringLiteral("SlowChess Blitz 2.83 avx2"));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("✅  Calcul terminé — 8 moteur(s) classé(s)."));
        // The file starts with the heading of the rating list layout, not with BayesElo's own
        // "Rank Name", so the result was converted before it was written.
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
        // Outer blanks are allowed and the fraction is cut off, not rounded: -50.9 becomes -50,
        // where rounding would give -51.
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
        prepare(w, dir.path());
        // findText gives -1 for a name that is not listed, and that index would select nothing, so
        // the anchor must be a player of the prepared PGN.
        if (!anchor.isEmpty())
            w._bayes_anchor_combo->setCurrentIndex(w._bayes_anchor_combo->findText(anchor));
        w._bayes_anchor_elo->setText(elo);
        w.btn_run->click();
        wait_idle(w);
        const QStringList lines = QString::fromUtf8(read_bytes(script)).split(QLatin1Char('\n'));
        // The copy's name differs from run to run, so the prefix is all that can be checked. The
        // line then goes into the expected list as it is, which leaves the rest to be compared
        // exactly.
        QVERIFY2(lines.first().startsWith(QStringLiteral("readpgn be_tmp_")), qPrintable(lines.first()));
        QStringList expected = {lines.first(), "elo", "mm", "exactdist"};
        // An offset has to stand before "ratings", since that command prints the table it should
        // affect.
        if (!offset.isEmpty())
            expected << offset;
        // The script ends with a line end, so splitting it leaves one empty item last.
        expected << "ratings" << "x" << "x" << "";
        QCOMPARE(lines, expected);
    }

    // Unreadable or empty with an anchor chosen: a warning, nothing starts.
    void unreadable_anchor_elo_data()
    {
        QTest::addColumn<QString>("elo");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "abc";
        // Blanks around the number are accepted, as the offset test shows, but not inside it.
        QTest::newRow("inner blank") << "3 500";
        QTest::newRow("trailing comma") << "3500,";
        // Qt's number reading accepts this word, so a separate check for a finite value is needed
        // to refuse it.
        QTest::newRow("infinite") << "inf";
    }

    void unreadable_anchor_elo()
    {
        QFETCH(QString, elo);
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(w, dir.path());
        w._bayes_anchor_combo->setCurrentIndex(w._bayes_anchor_combo->findText(QStringLiteral("Engine Alpha")));
        w._bayes_anchor_elo->setText(elo);
        w.btn_run->click();
        // No waiting is needed, since the refusal happens during the click. The fixture records
        // boxes, so nothing has to be closed by hand.
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Elo d'ancre illisible"));
        // For the empty row this holds for any text, because every string contains the empty one;
        // the other rows do test that the typed value is shown.
        QVERIFY(fx.dialogs->boxes.at(0).text.contains(elo));
        QVERIFY(w.btn_run->isEnabled());
        QVERIFY(w._worker == nullptr);
    }

    // The window's run on each real layout: names, Elo, points, games, margins.
    void real_layouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("elo");
        QTest::addColumn<QString>("margins");
        // The lower margin is written with a true minus sign, not a hyphen, and the comparison
        // depends on it.
        QTest::newRow("classic") << "bayeselo-classic.txt" << "SlowChess Blitz 2.83 avx2" << "3528.0" << "+83 / −81";
        QTest::newRow("current") << "bayeselo-newer-layout.txt" << "SlowChess Blitz 2.83 avx2" << "3143.0"
                                 << "+83 / −81";
        // Compared with the row before, the Elo is 385 higher, 3143 to 3528, while the margins
        // stay the same.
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
        // QUORVEL_FIXTURES must be a string literal, because it is joined to its neighbours at
        // compile time.
        set_standin_control(dir, {QStringLiteral("write_output " QUORVEL_FIXTURES "/") + file});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(w, dir.path());
        w.btn_run->click();
        wait_idle(w);
        QCOMPARE(w.table->rowCount(), 8);
        QCOMPARE(w.table->item(0, 1)->text(), top);
        QCOMPARE(w.table->item(0, 2)->text(), elo);
        QCOMPARE(w.table->item(0, 3)->text(), margins);
        QCOMPARE(w.table->item(0, 4)->text(), QStringLiteral("16.5"));
        QCOMPARE(w.table->item(0, 5)->text(), QStringLiteral("28"));
        // Row 7 is the last of the eight, so the first and last rows together show that the order
        // was kept.
        QCOMPARE(w.table->item(7, 1)->text(), QStringLiteral("Minic 3.18"));
        QCOMPARE(w.table->item(7, 4)->text(), QStringLiteral("9.0"));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("8 moteurs classés  ·  ± = marges de BayesElo (+ / −)"));
        // The file keeps the rating list layout, with the same names.
        const QList<RatingEntry> written =
            parse_rating_list(QString::fromUtf8(read_bytes(dir.filePath(QStringLiteral("rating.txt")))));
        QCOMPARE(written.size(), qsizetype(8));
        QCOMPARE(written.first().name, top);
        // The margins appear in the window's table but not in the written file, so reading it back
        // gives no upper margin.
        QVERIFY(!written.first().err_plus);
    }

    void table_not_understood_writes_nothing()
    {
        QTemporaryDir dir;
        const QString odd = dir.filePath(QStringLiteral("odd.txt"));
        // The row of figures looks ordinary, but the heading uses column words the window does not
        // know, so the columns must not be guessed.
        QVERIFY(write_bytes(odd, "Rank Name Wert Partien Quote\n   1 Engine Alpha  3143  28  58.9\n"));
        set_standin_control(dir, {QStringLiteral("write_output ") + odd});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(w, dir.path());
        const QByteArray earlier = read_bytes(fixture_path("ordo-rating.txt"));
        // An earlier result is put in place before the run, because "writes nothing" can only be
        // shown on a file that is already there.
        QVERIFY(write_bytes(dir.filePath(QStringLiteral("rating.txt")), earlier));
        w.btn_run->click();
        wait_idle(w);
        QVERIFY2(w.console->toPlainText().contains(QStringLiteral(
                     "[BayesElo] Tableau des classements non compris : aucun résultat, rien n'est écrit.")),
                 qPrintable(w.console->toPlainText()));
        QCOMPARE(w.table->rowCount(), 0);
        // Comparing all the bytes also catches a file that was emptied or partly rewritten.
        QCOMPARE(read_bytes(dir.filePath(QStringLiteral("rating.txt"))), earlier);
    }

    void pgn_folder_with_blanks()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("my games folder"));
        // Kept outside the folder with blanks, so it cannot be mistaken for a leftover there.
        const QString copy = dir.filePath(QStringLiteral("seen.pgn"));
        set_standin_control(dir, {QStringLiteral("copy_pgn ") + copy});
        WindowFixture fx;
        RereRIR &w = fx.w();
        prepare(w, folder);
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
        // Both fields are empty, yet the box speaks of the program, so that is checked before the
        // PGN.
        QTest::newRow("exe empty") << "" << "" << "BayesElo manquant" << "Sélectionnez l'exécutable bayeselo.exe.";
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
        // prepare is not used here, because it would fill in valid paths.
        w._rb_bayeselo->click();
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
        prepare(w, dir.path());
        w._fle.value("out_txt")->clear();
        w.btn_run->click();
        // The default is the PGN's folder with a fixed file name. It is put into the field during
        // the click, so the user sees it before the run has finished.
        QCOMPARE(w._fle.value("out_txt")->text(), dir.filePath(QStringLiteral("rating_bayeselo.txt")));
        wait_idle(w);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("rating_bayeselo.txt"))));
    }

    // The script's rules are the function's (worker test); here, the fields
    // handed over, the combo box's "no engine" item as no anchor.
    void copied_script_data()
    {
        QTest::addColumn<QString>("pgn");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("elo");
        QTest::addColumn<QString>("expected");
        // Without a PGN the script falls back to games.pgn, and without an anchor the typed 3000
        // leaves no trace in it.
        QTest::newRow("no engine") << "" << "" << "3000"
                                   << "readpgn \"games.pgn\"\nelo\nmm\nexactdist\nratings\nx\nx";
        // Outer blanks are removed, but "abc" is copied unchecked, whereas a run with the same
        // entry stops with a warning.
        QTest::newRow("anchor, Elo as typed")
            << "/g/a b.pgn" << "Engine Alpha" << " abc "
            << "readpgn \"/g/a b.pgn\"\nelo\nmm\nexactdist\nanchored \"Engine Alpha\"\noffset abc\nratings\nx\nx";
    }

    void copied_script()
    {
        QFETCH(QString, pgn);
        QFETCH(QString, anchor);
        QFETCH(QString, elo);
        QFETCH(QString, expected);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        // The engines are set directly, since the PGN path of the anchor row belongs to no file
        // made by this test.
        w._set_engines({QStringLiteral("Engine Alpha")});
        w._fle.value("pgn")->setText(pgn);
        if (!anchor.isEmpty())
            w._bayes_anchor_combo->setCurrentIndex(1);
        w._bayes_anchor_elo->setText(elo);
        w._btn_copy->click();
        QCOMPARE(QApplication::clipboard()->text(), expected);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Commande copiée dans le presse-papier."));
        QVERIFY(!w._worker);
    }
};

// Creates a full QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestBayesEloRun)
#include "test_bayeselo_run.moc"
