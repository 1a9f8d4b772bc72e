/*
 * Drives a whole window and checks how engine names get into its lists. Names come in three ways:
 * setting the text of the PGN field scans silently, the PGN button scans and reports in the status
 * bar or a message box, and a rating file is loaded by a direct call. The tests compare the stored
 * name list, the combo boxes filled from it and the text the user sees. Failing input matters as
 * much as good input, since most failures must leave the earlier list in place.
 */
#include "support/box_checks.h"
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace {

// The order is part of the check: names sort by character code, so "rofChade" comes after
// "SlowChess" because lower-case letters follow all upper-case ones.
const QStringList kLeague = {
    "Ethereal 13.56_NNUE-A27E", "Koivisto 7.15_L1", "Minic 3.18", "Nemorino 6.11", "Revenge 20220211",
    "RubiChess 20220223", "SlowChess Blitz 2.83 avx2", "rofChade 2.321"};

// Starts at row 1 because row 0 is not an engine: a combo box without engines still counts one
// item. The result can then be compared directly with the engine list.
QStringList combo_items(QComboBox *c)
{
    QStringList out;
    for (int i = 1; i < c->count(); ++i)
        out.append(c->itemText(i));
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in "_data" is not run by itself
// but supplies the rows for the slot it is named after.
class TestEngineList : public QObject
{
    Q_OBJECT

private slots:
    void silent_scan_on_pgn_path()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // No button is pressed, so the scan has to follow from the change of text alone.
        w._fle.value("pgn")->setText(fixture_path("league.pgn"));
        QCOMPARE(w._engines, kLeague);
        QCOMPARE(combo_items(w._bayes_anchor_combo), kLeague);
        QCOMPARE(combo_items(w.anchor_rows.at(9)->combo), kLeague);
        QCOMPARE(w.lbl_engines->text(), QStringLiteral("8 moteur(s) disponible(s)"));
        QVERIFY(w.lbl_engines->styleSheet().contains(QStringLiteral("#D4AF37")));
        QCOMPARE(w._last_n_engines, 8);
    }

    void button_scan_reports()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The blanks around the path must be trimmed before the file is looked up, otherwise this
        // ends in the warning box.
        w._fle.value("pgn")->setText(QStringLiteral(" ") + fixture_path("league.pgn") + QStringLiteral(" "));
        // Setting the text may already have filled the list. Clearing it ensures that the names
        // found below come from the click.
        w._engines.clear();
        w._btn_pgn->click();
        QCOMPARE(w._engines, kLeague);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("8 moteur(s) chargé(s) depuis le PGN."));
        QVERIFY(fx.dialogs->boxes.isEmpty());
    }

    void silent_scan_and_button_differ_on_unknown_names()
    {
        QTemporaryDir dir;
        // Four tag values, of which three name nobody. The silent scan drops "?", "Unknown" and
        // the blank one, leaving "Real". The button keeps all four, with the blank trimmed to an
        // empty string, hence the count of 4.
        const QString pgn = write_in(dir, "u.pgn", "[White \"?\"]\n[Black \"Unknown\"]\n[White \" \"]\n"
                                                "[Black \"Real\"]\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(pgn);
        QCOMPARE(w._engines, QStringList{"Real"});
        w._btn_pgn->click();
        // The extra parentheses are needed: QCOMPARE is a macro and would take the commas inside
        // the braces as separators between its arguments.
        QCOMPARE(w._engines, (QStringList{"", "?", "Real", "Unknown"}));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("4 moteur(s) chargé(s) depuis le PGN."));
    }

    void pgn_without_tags()
    {
        QTemporaryDir dir;
        const QString pgn = write_in(dir, "none.pgn", "1. e4 e5 *\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        // A name put in by hand makes it visible whether a scan that finds nothing replaces the
        // list.
        w._set_engines({QStringLiteral("Kept")});
        w._fle.value("pgn")->setText(pgn);
        QCOMPARE(w._engines, QStringList{"Kept"});  // the silent scan never empties the list
        w._btn_pgn->click();
        QVERIFY(w._engines.isEmpty());
        QCOMPARE(w._bayes_anchor_combo->count(), 1);
        QCOMPARE(w.lbl_engines->text(), QStringLiteral("0 moteur(s) disponible(s)"));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("0 moteur(s) chargé(s) depuis le PGN."));
    }

    void button_without_pgn_warns_data()
    {
        QTest::addColumn<QString>("pgn");
        // The folder exists, so a test for existence alone would let it through. All three rows
        // must end in the same warning.
        QTest::newRow("empty") << "";
        QTest::newRow("missing") << "/no/such.pgn";
        QTest::newRow("folder") << "/usr";
    }

    void button_without_pgn_warns()
    {
        QFETCH(QString, pgn);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("Kept")});
        w._fle.value("pgn")->setText(pgn);
        w._btn_pgn->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("warning"));
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("PGN manquant"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, QStringLiteral("Sélectionnez d'abord un fichier PGN."));
        QCOMPARE(w._engines, QStringList{"Kept"});
    }

    // A file that is there but cannot be read: the box gives the system's
    // reason and the list stays as it was.
    void button_read_failure_reports_the_reason()
    {
        // Linux lists this as a regular file and lets the process open it, but reading from offset
        // 0 fails because nothing is mapped there. That gets past the check for a missing file and
        // fails in the read itself.
        const QString path = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(path).isFile())
            QSKIP("no /proc/self/mem here");
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("Kept")});
        w._fle.value("pgn")->setText(path);
        w._btn_pgn->click();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_pgn_err", "Input/output error");
        QCOMPARE(w._engines, QStringList{"Kept"});
    }

    void rescan_keeps_selections()
    {
        QTemporaryDir dir;
        // Only B is in both files, so one rescan shows a choice that is kept and one that is lost.
        const QString a = write_in(dir, "a.pgn", "[White \"A\"]\n[Black \"B\"]\n");
        const QString b = write_in(dir, "b.pgn", "[White \"B\"]\n[Black \"C\"]\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(a);
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("A"), 1);
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("B"), 2);
        w._bayes_anchor_combo->setCurrentIndex(w._bayes_anchor_combo->findText(QStringLiteral("B")));
        w._fle.value("pgn")->setText(b);
        // A is gone, so its slot falls back to row 0. B moves from row 2 to row 1, so the choice
        // has to be found again by name and not by index.
        QCOMPARE(w.anchor_rows.at(0)->combo->currentIndex(), 0);
        QCOMPARE(w.anchor_rows.at(1)->combo->currentText(), QStringLiteral("B"));
        QCOMPARE(w._bayes_anchor_combo->currentText(), QStringLiteral("B"));
    }

    void names_from_rating_file()
    {
        QTemporaryDir dir;
        // The header line gives no name, the padding before the colon is cut off, and the third
        // line repeats a name. Repeats stay and the order is that of the file.
        const QString list = write_in(dir, "r.txt", "   # PLAYER : RATING\n"
                                                 "   1 Engine Alpha      :  3512.3  45.5  60  75\n"
                                                 "   2 Odd: name  : 1.0 2.0 3 4\n"
                                                 "   3 Engine Alpha : 1.0 2.0 3 4\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._load_from_rating_file(list);
        // A colon inside a name stays: the one before the rating columns ends it.
        QCOMPARE(w._engines, (QStringList{"Engine Alpha", "Odd: name", "Engine Alpha"}));
        QCOMPARE(w._last_n_engines, 3);
        // A file that is not there changes nothing: the three names of the load before remain.
        w._load_from_rating_file(dir.filePath(QStringLiteral("missing.txt")));
        QCOMPARE(w._engines.size(), 3);
    }
};

QTEST_MAIN(TestEngineList)
#include "test_engine_list.moc"
