/*
 * Exercises the window's file area through real widgets: the switch between Ordo and BayesElo, the
 * four path fields with their browse buttons, and the paths derived from the chosen PGN. A typical
 * test lays out empty files in temporary folders, builds a window with WindowFixture, changes a
 * field or clicks a button, then reads back field texts, the status line or the clipboard. File
 * choosers are replaced by the fixture's list of prepared answers, which also records what was
 * asked. The files have to exist before the PGN field is set, since the derivation runs on that
 * change. A few tests skip the window and call the lookup functions or the chooser setup directly.
 */
#include "support/bundled_tree.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"
#include "app/dialogs.h"
#include "app/path_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

namespace {

// Creates an empty file, which is enough because the searches tested here go by name and kind of
// entry. A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling
// test carries on without the file.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Gives the line edit stored under a row's key: "pgn", "ordo", "bayeselo" or "out_txt". An unknown
// key yields a null pointer, which the callers here would dereference, so a misspelt key crashes
// instead of failing a check.
QLineEdit *field(RereRIR &w, const char *key)
{
    return w._fle.value(QLatin1String(key));
}

}  // namespace

// QTest runs the private slots as tests. A slot whose name ends in _data runs before its namesake
// and fills a table; the namesake then runs once per row and reads the columns with QFETCH. Tests
// that need a window build their own, so no window state passes from one test or row to the next.
class TestFilesPanel : public QObject
{
    Q_OBJECT

private slots:
    // Pins what a fresh window shows before any input: Ordo mode, empty paths and French texts.
    // The strings are compared whole, so a change of wording, spacing or punctuation in the French
    // catalogue fails here.
    void start_state()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel  —  Kaldrewyn  —  Performances Elo Moteurs d'Échecs"));
        QCOMPARE(w.size(), QSize(900, 780));
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
        QVERIFY(w._rb_ordo->isChecked());
        QCOMPARE(w.status->currentMessage(),
                 QStringLiteral("Prêt.  Sélectionnez PGN + Ordo, configurez les ancres, puis Calculer."));
        QCOMPARE(w._mode_badge->text(), QStringLiteral("● ORDO"));
        QCOMPARE(w._mode_badge->objectName(), QStringLiteral("mode_badge_ordo"));
        QCOMPARE(w._grp_console->title(), QStringLiteral("Console Ordo"));
        QVERIFY(w._grp_anchors->isEnabled());
        QVERIFY(w._grp_anchors->toolTip().isEmpty());
        QVERIFY(w.chk_white->isChecked());
        QCOMPARE(w.lbl_engines->text(), QStringLiteral("Aucun moteur chargé"));
        for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
            QVERIFY(field(w, key)->text().isEmpty());
        // isHidden() tells whether a widget was itself hidden, whatever the state of its parents,
        // so the check does not depend on the window being on screen. isVisible() would be false
        // for each widget of a window that is not shown.
        QVERIFY(w._grp_bayes_opts->isHidden());
        // Rows are indexed in display order: 0 is the PGN, 1 Ordo, 2 BayesElo and 3 the output.
        // The browse tests below rely on the same positions, so inserting or reordering a row
        // means updating these indexes.
        QVERIFY(w._file_rows.at(2).field->isHidden());
        QVERIFY(!w._file_rows.at(1).field->isHidden());
        QCOMPARE(w.btn_clr->width(), 80);
        QCOMPARE(w.btn_run->objectName(), QStringLiteral("run_btn"));
        QCOMPARE(w.btn_load_res->objectName(), QStringLiteral("load_btn"));
        // With no engines loaded the list still holds one placeholder entry, so its count is 1 and
        // not 0.
        QCOMPARE(w._bayes_anchor_combo->count(), 1);
        QCOMPARE(w._bayes_anchor_combo->itemText(0), QStringLiteral("— Aucun moteur —"));
    }

    // Mode id 1 selects BayesElo and 0 selects Ordo; 7 stands for any id without a meaning and
    // must fall back to Ordo. Text cells are plain literals, which QTest stores as QString to
    // match the column type.
    void mode_switch_effects_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("badge_name");
        QTest::addColumn<QString>("console_title");
        QTest::newRow("bayeselo") << 1 << "bayeselo" << "● BAYESELO" << "mode_badge_bayes" << "Console BayesElo";
        QTest::newRow("back to ordo") << 0 << "ordo" << "● ORDO" << "mode_badge_ordo" << "Console Ordo";
        QTest::newRow("unknown id is ordo") << 7 << "ordo" << "● ORDO" << "mode_badge_ordo" << "Console Ordo";
    }

    // Calls the handler directly instead of clicking, since no click could deliver an id such as
    // 7. In the "bayeselo" row the handler gets 1 twice, which also shows that repeating a mode
    // leaves the same state.
    void mode_switch_effects()
    {
        QFETCH(int, id);
        QFETCH(QString, mode);
        QFETCH(QString, badge);
        QFETCH(QString, badge_name);
        QFETCH(QString, console_title);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._on_mode_changed(1);  // start from BayesElo so that each row shows a change back too
        w._on_mode_changed(id);
        // Derived from the expected mode, not from the id, so the row with id 7 expects the Ordo
        // layout.
        const bool bayes = mode == QLatin1String("bayeselo");
        QCOMPARE(w._calc_mode, mode);
        // Only the BayesElo row follows the mode; each row's widgets together.
        QCOMPARE(w._file_rows.size(), 4);
        // as_const keeps the range loop from detaching, and so copying, a shared Qt container. The
        // key serves as the failure message, since the line number alone would not tell which row
        // was wrong.
        for (const RereRIR::FileRow &row : std::as_const(w._file_rows)) {
            const QString key = QLatin1String(row.path_row->key);
            QCOMPARE(row.field, field(w, row.path_row->key));
            const bool hidden = key == QLatin1String("bayeselo") && !bayes;
            QVERIFY2(row.field->isHidden() == hidden, qPrintable(key));
            QVERIFY2(row.label->isHidden() == hidden, qPrintable(key));
            QVERIFY2(row.browse->isHidden() == hidden, qPrintable(key));
        }
        QCOMPARE(w._grp_bayes_opts->isHidden(), !bayes);
        QCOMPARE(w._grp_anchors->isEnabled(), !bayes);
        // Ordo's own options do nothing for BayesElo.
        QCOMPARE(w.chk_white->isEnabled(), !bayes);
        QCOMPARE(w._chk_simulations->isEnabled(), !bayes);
        // Outside BayesElo mode the tooltip has to be gone, not merely unused: QString() compares
        // equal to an empty text, so a warning left over from the earlier switch fails this.
        QCOMPARE(w._grp_anchors->toolTip(),
                 bayes ? QStringLiteral("⚠  Ancres Ordo désactivées en mode BayesElo") : QString());
        QCOMPARE(w._mode_badge->text(), badge);
        QCOMPARE(w._mode_badge->objectName(), badge_name);
        QCOMPARE(w._grp_console->title(), console_title);
    }

    // Disabled in BayesElo mode, Ordo's options keep their ticks, and the
    // next Ordo command carries them again.
    void ordo_options_keep_their_ticks_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("command");
        // The output /g/r.txt also sets the names of the other files: its ending is replaced to
        // give /g/r.csv and, with simulations, /g/r_cfs_tmp.csv. The white tick adds -W and the
        // simulations tick adds -s 1000, in that order.
        QTest::newRow("white only") << true << false << "/o/ordo -W -p /g/a.pgn -o /g/r.txt -c /g/r.csv";
        // With simulations Ordo also writes its matrix, which the command removes.
        QTest::newRow("simulations only") << false << true
                                          << "/o/ordo -s 1000 -p /g/a.pgn -o /g/r.txt -c /g/r.csv -C /g/r_cfs_tmp.csv\n"
                                             "rm -f -- /g/r_cfs_tmp.csv";
        QTest::newRow("both") << true << true
                              << "/o/ordo -W -s 1000 -p /g/a.pgn -o /g/r.txt -c /g/r.csv -C /g/r_cfs_tmp.csv\n"
                                 "rm -f -- /g/r_cfs_tmp.csv";
        QTest::newRow("neither") << false << false << "/o/ordo -p /g/a.pgn -o /g/r.txt -c /g/r.csv";
    }

    // Sets the two ticks in Ordo mode, goes to BayesElo and back by clicks, and checks at both
    // stops that enabling changed while the ticks did not. The copied command then proves that the
    // restored options are really used, not just displayed.
    void ordo_options_keep_their_ticks()
    {
        QFETCH(bool, white);
        QFETCH(bool, sim);
        QFETCH(QString, command);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // These paths are expected not to exist. A missing PGN derives nothing, so setting the PGN
        // second cannot overwrite the Ordo path, and copying the command works from the texts
        // alone.
        field(w, "ordo")->setText(QStringLiteral("/o/ordo"));
        field(w, "pgn")->setText(QStringLiteral("/g/a.pgn"));
        field(w, "out_txt")->setText(QStringLiteral("/g/r.txt"));
        w.chk_white->setChecked(white);
        w._chk_simulations->setChecked(sim);
        w._rb_bayeselo->click();
        QVERIFY(!w.chk_white->isEnabled());
        QVERIFY(!w._chk_simulations->isEnabled());
        QCOMPARE(w.chk_white->isChecked(), white);
        QCOMPARE(w._chk_simulations->isChecked(), sim);
        w._rb_ordo->click();
        QVERIFY(w.chk_white->isEnabled());
        QVERIFY(w._chk_simulations->isEnabled());
        QCOMPARE(w.chk_white->isChecked(), white);
        QCOMPARE(w._chk_simulations->isChecked(), sim);
        // Copying puts the command on the clipboard without running a calculator, which makes the
        // full command line readable as text.
        w._btn_copy->click();
        QCOMPARE(QApplication::clipboard()->text(), command);
    }

    // Covers the link between the radio buttons and the handler, which the table above bypasses.
    // BayesElo is clicked first because Ordo starts checked, and clicking a checked radio button
    // changes nothing.
    void mode_switch_by_click_runs_handler()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._rb_bayeselo->click();
        QCOMPARE(w._calc_mode, QStringLiteral("bayeselo"));
        w._rb_ordo->click();
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
    }

    // A round trip through BayesElo must not clear what the user entered, including the anchor
    // rating, a field that belongs to BayesElo and is filled here while Ordo is active.
    void mode_switch_keeps_fields()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "ordo")->setText(QStringLiteral("/x/ordo"));
        field(w, "out_txt")->setText(QStringLiteral("/x/out.txt"));
        w._bayes_anchor_elo->setText(QStringLiteral("3100"));
        w._on_mode_changed(1);
        w._on_mode_changed(0);
        QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/x/ordo"));
        QCOMPARE(field(w, "out_txt")->text(), QStringLiteral("/x/out.txt"));
        QCOMPARE(w._bayes_anchor_elo->text(), QStringLiteral("3100"));
    }

    // Order of preference among file names in one folder: the win64 and win32 builds come before
    // ordo.exe, and ordo.exe before a bare ordo. The first three rows list a losing name first, so
    // picking whichever file was created first would fail. A trailing slash in a name asks for a
    // folder; an empty result means nothing is detected.
    void ordo_detection_order_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("win64 before plain exe") << QStringList{"ordo.exe", "ordo-win64.exe"} << "ordo-win64.exe";
        QTest::newRow("win32 before exe") << QStringList{"ordo.exe", "ordo-win32.exe", "ordo"} << "ordo-win32.exe";
        QTest::newRow("exe before bare") << QStringList{"ordo", "ordo.exe"} << "ordo.exe";
        QTest::newRow("bare name alone") << QStringList{"ordo"} << "ordo";
        QTest::newRow("a folder named ordo is skipped") << QStringList{"ordo/"} << "";
    }

    // Fills a folder as the row says, names a PGN in it, and compares the Ordo field and the
    // status line with the expected program.
    void ordo_detection_order()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        for (const QString &name : present) {
            // chopped(1) removes the slash marker, so "ordo/" becomes a folder named ordo: the
            // right name on the wrong kind of entry.
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                touch(dir.filePath(name));
        }
        touch(dir.filePath(QStringLiteral("games.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Taken before the PGN is set, to show that an unsuccessful search leaves the status line
        // as it was instead of reporting a failure.
        const QString before = w.status->currentMessage();
        field(w, "pgn")->setText(dir.filePath(QStringLiteral("games.pgn")));
        if (chosen.isEmpty()) {
            QVERIFY(field(w, "ordo")->text().isEmpty());
            QCOMPARE(w.status->currentMessage(), before);
        } else {
            QCOMPARE(field(w, "ordo")->text(), dir.filePath(chosen));
            // A program found beside the PGN is announced by file name alone, whereas a bundled
            // one is announced by its full path.
            QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo détecté : ") + chosen);
        }
    }

    // Tournament A, then B in another folder: the fields that came from A's
    // folder follow to B; a calculator that B's folder lacks is kept.
    void derived_paths_follow_the_pgn_folder()
    {
        // A holds both calculators, with BayesElo under two names; B holds BayesElo but no Ordo.
        // The move from A to B therefore shows one calculator being replaced and the other kept.
        QTemporaryDir a;
        QTemporaryDir b;
        for (const char *name : {"a.pgn", "ordo", "bayeselo.exe", "bayeselo"})
            touch(a.filePath(QLatin1String(name)));
        for (const char *name : {"b.pgn", "bayeselo"})
            touch(b.filePath(QLatin1String(name)));
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(a.filePath(QStringLiteral("a.pgn")));
        QCOMPARE(field(w, "ordo")->text(), a.filePath(QStringLiteral("ordo")));
        QCOMPARE(field(w, "bayeselo")->text(), a.filePath(QStringLiteral("bayeselo.exe")));
        // No rating.txt exists in the folder: the output path is a name to write to, so unlike the
        // calculators it is derived without looking for a file.
        QCOMPARE(field(w, "out_txt")->text(), a.filePath(QStringLiteral("rating.txt")));

        field(w, "pgn")->setText(b.filePath(QStringLiteral("b.pgn")));
        // Keeping A's Ordo leaves a usable program in the field; clearing it would lose a working
        // path just because B has none.
        QCOMPARE(field(w, "ordo")->text(), a.filePath(QStringLiteral("ordo")));
        QCOMPARE(field(w, "bayeselo")->text(), b.filePath(QStringLiteral("bayeselo")));
        QCOMPARE(field(w, "out_txt")->text(), b.filePath(QStringLiteral("rating.txt")));

        // A's Ordo was kept, not chosen: it still follows to a folder that has one.
        QTemporaryDir c;
        for (const char *name : {"c.pgn", "ordo.exe"})
            touch(c.filePath(QLatin1String(name)));
        field(w, "pgn")->setText(c.filePath(QStringLiteral("c.pgn")));
        QCOMPARE(field(w, "ordo")->text(), c.filePath(QStringLiteral("ordo.exe")));
        QCOMPARE(field(w, "out_txt")->text(), c.filePath(QStringLiteral("rating.txt")));
    }

    // Builds six rows, three fields times two ways of setting them. addRow formats the row name
    // like printf, which gives names such as "ordo typed".
    void hand_set_paths_stay_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("typed");
        for (const char *key : {"ordo", "bayeselo", "out_txt"}) {
            QTest::addRow("%s chosen", key) << QString::fromLatin1(key) << false;
            QTest::addRow("%s typed", key) << QString::fromLatin1(key) << true;
        }
    }

    // Lets the fields be derived from A, overrides one by hand, then moves to B. The overridden
    // field must stay while the other two follow, so the record of what the user set has to be
    // kept per field.
    void hand_set_paths_stay()
    {
        QFETCH(QString, key);
        QFETCH(bool, typed);
        QTemporaryDir a;
        QTemporaryDir b;
        for (const QTemporaryDir *dir : {&a, &b})
            for (const char *name : {"t.pgn", "ordo", "bayeselo"})
                touch(dir->filePath(QLatin1String(name)));
        // The path lies in A's own folder and no such file is created. Being in the old PGN folder
        // is thus not enough to make a hand-set path follow, and its existence is not required.
        const QString mine = a.filePath(QStringLiteral("mine"));
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._on_mode_changed(1);  // the BayesElo row is visible for its chooser
        field(w, "pgn")->setText(a.filePath(QStringLiteral("t.pgn")));
        QLineEdit *target = w._fle.value(key);
        // Real key events are used because QLineEdit emits textEdited for typing but not for
        // setText(), so they go through the same signals as a user's input. The Backspace empties
        // the derived text first; the typed path must still count as the user's afterwards.
        if (typed) {
            target->selectAll();
            QTest::keyClick(target, Qt::Key_Backspace);
            QTest::keyClicks(target, mine);
        } else {
            // The fixture's choosers return these answers in order, one per dialog opened.
            // Assigning the list, as is done again for the PGN below, replaces what was there.
            fx.dialogs->file_answers = {mine};
            const int row = key == QLatin1String("ordo") ? 1 : key == QLatin1String("bayeselo") ? 2 : 3;
            w._file_rows.at(row).browse->click();
        }
        QCOMPARE(target->text(), mine);

        // The second PGN comes through its own chooser, so choosing a PGN is shown to respect
        // hand-set paths as well as setting its text does.
        fx.dialogs->file_answers = {b.filePath(QStringLiteral("t.pgn"))};
        w._file_rows.at(0).browse->click();
        QCOMPARE(target->text(), mine);
        const QHash<QString, QString> derived{{"ordo", b.filePath(QStringLiteral("ordo"))},
                                              {"bayeselo", b.filePath(QStringLiteral("bayeselo"))},
                                              {"out_txt", b.filePath(QStringLiteral("rating.txt"))}};
        for (auto it = derived.cbegin(); it != derived.cend(); ++it)
            if (it.key() != key)
                QCOMPARE(w._fle.value(it.key())->text(), it.value());
    }

    // Emptying a field gives up the user's claim on it: the next PGN fills it again, and the one
    // after that moves it on as with any derived path.
    void emptied_field_is_derived_again()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        touch(a.filePath(QStringLiteral("t.pgn")));
        touch(b.filePath(QStringLiteral("t.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        QTest::keyClicks(field(w, "out_txt"), QStringLiteral("/x/mine.txt"));
        // "/x/mine.txt" has 11 characters, so 11 Backspaces empty the field exactly. If the typed
        // path is changed, the count has to change with it.
        for (int i = 0; i < 11; ++i)
            QTest::keyClick(field(w, "out_txt"), Qt::Key_Backspace);
        QVERIFY(field(w, "out_txt")->text().isEmpty());
        field(w, "pgn")->setText(a.filePath(QStringLiteral("t.pgn")));
        QCOMPARE(field(w, "out_txt")->text(), a.filePath(QStringLiteral("rating.txt")));
        field(w, "pgn")->setText(b.filePath(QStringLiteral("t.pgn")));
        QCOMPARE(field(w, "out_txt")->text(), b.filePath(QStringLiteral("rating.txt")));
    }

    // What a run names by itself in the PGN's folder belongs to that
    // tournament; another name there, or any name elsewhere, is the user's.
    void output_names_that_follow_data()
    {
        // The first two rows vary the name inside A, the third uses a name no run would give, and
        // the last keeps the usual name but moves it to an unrelated folder. Name and folder must
        // both match for the output to follow.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("in_a");
        QTest::addColumn<bool>("follows");
        QTest::newRow("derived") << "rating.txt" << true << true;
        QTest::newRow("named by a BayesElo run") << "rating_bayeselo.txt" << true << true;
        QTest::newRow("other name in A") << "league.txt" << true << false;
        QTest::newRow("rating.txt elsewhere") << "rating.txt" << false << false;
    }

    void output_names_that_follow()
    {
        QFETCH(QString, name);
        QFETCH(bool, in_a);
        QFETCH(bool, follows);
        QTemporaryDir a;
        QTemporaryDir b;
        QTemporaryDir elsewhere;
        touch(a.filePath(QStringLiteral("a.pgn")));
        touch(b.filePath(QStringLiteral("b.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(a.filePath(QStringLiteral("a.pgn")));
        // Only the text is set and no output file is created, so the decision to follow rests on
        // the path itself.
        const QString out = (in_a ? a : elsewhere).filePath(name);
        field(w, "out_txt")->setText(out);
        field(w, "pgn")->setText(b.filePath(QStringLiteral("b.pgn")));
        // Following means getting the default name again: rating_bayeselo.txt in A becomes
        // rating.txt in B, not rating_bayeselo.txt in B.
        QCOMPARE(field(w, "out_txt")->text(), follows ? b.filePath(QStringLiteral("rating.txt")) : out);
    }

    // rating_bayeselo.txt is a name that follows to a new folder, but here the folder stays the
    // same. Resetting it to rating.txt would discard the name of a result that belongs to this
    // folder.
    void another_pgn_of_the_same_folder_keeps_the_output()
    {
        QTemporaryDir a;
        touch(a.filePath(QStringLiteral("a.pgn")));
        touch(a.filePath(QStringLiteral("a2.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(a.filePath(QStringLiteral("a.pgn")));
        field(w, "out_txt")->setText(a.filePath(QStringLiteral("rating_bayeselo.txt")));
        field(w, "pgn")->setText(a.filePath(QStringLiteral("a2.pgn")));
        QCOMPARE(field(w, "out_txt")->text(), a.filePath(QStringLiteral("rating_bayeselo.txt")));
    }

    // Typing changes the text at each key, so the derivation must wait until the path names an
    // existing file. With the last character missing, ".../games.pg" leaves the fields empty; the
    // final "n" fills both and reports the detected Ordo.
    void typing_derives_once_the_text_names_a_file()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("games.pgn")));
        touch(dir.filePath(QStringLiteral("ordo")));
        const QString path = dir.filePath(QStringLiteral("games.pgn"));
        WindowFixture fx;
        RereRIR &w = fx.w();
        QTest::keyClicks(field(w, "pgn"), path.chopped(1));
        QVERIFY(field(w, "out_txt")->text().isEmpty());
        QVERIFY(field(w, "ordo")->text().isEmpty());
        QTest::keyClicks(field(w, "pgn"), path.right(1));
        QCOMPARE(field(w, "out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
        QCOMPARE(field(w, "ordo")->text(), dir.filePath(QStringLiteral("ordo")));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo détecté : ordo"));
    }

    // A pasted path may carry blanks: two in front and one behind here. They must be dropped
    // before the file is looked up and before its folder is used to build the other paths.
    void blanks_around_the_pgn_path_are_ignored()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("games.pgn")));
        touch(dir.filePath(QStringLiteral("ordo")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(QStringLiteral("  %1 ").arg(dir.filePath(QStringLiteral("games.pgn"))));
        QCOMPARE(field(w, "ordo")->text(), dir.filePath(QStringLiteral("ordo")));
        QCOMPARE(field(w, "out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
    }

    // Each text fails to name an existing file: a folder, absent files with and without a folder
    // part, one directly under the root, and a name of 5000 characters, beyond what common file
    // systems accept. The lookup has to fail quietly for that one too.
    void bad_pgn_paths_derive_nothing_data()
    {
        QTest::addColumn<QString>("pgn");
        QTest::newRow("folder") << "/usr/share";
        QTest::newRow("missing file") << "/no/such/dir/x.pgn";
        QTest::newRow("no separator") << "games.pgn";
        QTest::newRow("root") << "/games.pgn";
        QTest::newRow("5000 characters") << "/" + QString(5000, QLatin1Char('a')) + "/g.pgn";
    }

    void bad_pgn_paths_derive_nothing()
    {
        QFETCH(QString, pgn);
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(pgn);
        for (const char *key : {"ordo", "bayeselo", "out_txt"})
            QVERIFY(field(w, key)->text().isEmpty());
        // No engines may be listed either, so a bad path has no effect beyond its own field.
        QVERIFY(w._engines.isEmpty());
    }

    // The expected texts end with a space, which is part of the comparison. They are listed in row
    // order: PGN, Ordo, BayesElo, output.
    void placeholders_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fr") << "fr"
                            << QStringList{"Ouvrir pgn ", "Ouvrir ordo exe ", "Ouvrir bayeselo exe ",
                                           "Sauvegarder résultat .txt "};
        QTest::newRow("en") << "en"
                            << QStringList{"Open pgn ", "Open ordo exe ", "Open bayeselo exe ", "Save result .txt "};
    }

    void placeholders()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, expected);
        // Passing false postpones building the window until make(), so the language is already set
        // when the fields receive their placeholders.
        WindowFixture fx(false);
        i18n::set_current_lang(lang);
        RereRIR &w = fx.make();
        QStringList shown;
        for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
            shown.append(field(w, key)->placeholderText());
        QCOMPARE(shown, expected);
    }

    // Opens three choosers in a row and checks both what was asked and what became of the answers.
    // The PGN text has blanks around it and names a missing file, yet its trimmed folder
    // /data/games is still offered as the starting folder.
    void browse_dialogs()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(QStringLiteral("  /data/games/t.pgn "));
        // The answers go to Ordo, BayesElo and the output in that order. The empty one stands for
        // a cancelled dialog, which must leave its field unchanged while still being recorded,
        // hence three asks below.
        fx.dialogs->file_answers = {QStringLiteral("/bin/ordo"), QString(), QStringLiteral("/tmp/r.txt")};
        w._file_rows.at(1).browse->click();
        // The BayesElo row is hidden in Ordo mode, but click() acts on an enabled button whether
        // or not it is visible, so its chooser opens here too.
        w._file_rows.at(2).browse->click();  // cancelled
        w._file_rows.at(3).browse->click();
        QCOMPARE(fx.dialogs->file_asks.size(), 3);
        // Each chooser is titled by its own row; a calculator's lists the
        // executable files, whatever their names, where programs carry no ".exe".
        const auto &ordo = fx.dialogs->file_asks.at(0);
        QCOMPARE(ordo.kind, QStringLiteral("program"));
        QCOMPARE(ordo.title, QStringLiteral("Ordo exe :"));
        QCOMPARE(ordo.filter, QStringLiteral("Programmes exécutables (*);;Tous (*)"));
        QCOMPARE(ordo.dir, QStringLiteral("/data/games"));
        QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/bin/ordo"));
        const auto &bayeselo = fx.dialogs->file_asks.at(1);
        QCOMPARE(bayeselo.kind, QStringLiteral("program"));
        QCOMPARE(bayeselo.title, QStringLiteral("BayesElo exe :"));
        QCOMPARE(bayeselo.filter, ordo.filter);
        QVERIFY(field(w, "bayeselo")->text().isEmpty());
        const auto &out = fx.dialogs->file_asks.at(2);
        QCOMPARE(out.kind, QStringLiteral("save"));
        QCOMPARE(out.title, QStringLiteral("Résultat .txt :"));
        QCOMPARE(out.filter, QStringLiteral("Texte (*.txt);;Tous (*.*)"));
        QCOMPARE(field(w, "out_txt")->text(), QStringLiteral("/tmp/r.txt"));
    }

    // The calculator's chooser lists the executable files first, whatever
    // their names (a folder of Linux programs does not look empty), and
    // every file with its second filter; folders stay, to go through them.
    void program_chooser_lists_executable_files()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("ordo")));
        // Permissions are set explicitly because touch() creates plain files without the execute
        // bit; with it, ordo is the one file here that counts as a program.
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("ordo")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        touch(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("notes.txt")), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

        // A real QFileDialog is used, bypassing the fixture's prepared answers, since what is
        // tested is the listing itself.
        QFileDialog dialog(nullptr, QStringLiteral("Ordo exe :"), dir.path());
        set_up_program_chooser(dialog, i18n::tr("filt_program"));
        QCOMPARE(dialog.nameFilters(), (QStringList{QStringLiteral("Programmes exécutables (*)"), QStringLiteral("Tous (*)")}));
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        // Shown, as exec shows it: the listing is read for the view.
        dialog.show();
        // The model reads the folder and the proxy filters what it read. Both are needed below:
        // without the proxy there would be no filtering to test, and the model supplies the index
        // of the folder to map.
        auto *model = dialog.findChild<QFileSystemModel *>();
        QAbstractProxyModel *shown = dialog.proxyModel();
        QVERIFY(model && shown);
        // The entries the chooser's view gets.
        const auto listed = [&] {
            // Maps the folder from the model to the proxy and reads the names under it. They are
            // sorted so that the comparison does not depend on the order in which the view lists
            // them.
            QStringList names;
            const QModelIndex folder = shown->mapFromSource(model->index(dir.path()));
            for (int r = 0; r < shown->rowCount(folder); ++r)
                names.append(shown->index(r, 0, folder).data().toString());
            names.sort();
            return names;
        };
        // QFileSystemModel reads folders in the background, so the first calls may find an empty
        // list. QTRY_COMPARE calls listed() again while events are processed, until it matches or
        // the time runs out.
        QTRY_COMPARE(listed(), (QStringList{QStringLiteral("ordo"), QStringLiteral("sub")}));

        // Emitting the signal stands in for picking a filter in the dialog. Going to the second
        // filter and back shows that notes.txt appears and then disappears again, so the
        // restriction is restored and not just lifted.
        emit dialog.filterSelected(QStringLiteral("Tous (*)"));
        QTRY_COMPARE(listed(), (QStringList{QStringLiteral("notes.txt"), QStringLiteral("ordo"), QStringLiteral("sub")}));
        emit dialog.filterSelected(QStringLiteral("Programmes exécutables (*)"));
        QTRY_COMPARE(listed(), (QStringList{QStringLiteral("ordo"), QStringLiteral("sub")}));
    }

    // Choosing a PGN has the same effect as setting its text: Ordo beside it is found. The field
    // starts empty, so the chooser is given no starting folder.
    void browse_on_pgn_row_runs_detection()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("ordo")));
        touch(dir.filePath(QStringLiteral("t.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {dir.filePath(QStringLiteral("t.pgn"))};
        w._file_rows.at(0).browse->click();
        QCOMPARE(fx.dialogs->file_asks.at(0).kind, QStringLiteral("open"));
        QCOMPARE(fx.dialogs->file_asks.at(0).title, QStringLiteral("PGN :"));
        QCOMPARE(fx.dialogs->file_asks.at(0).filter, QStringLiteral("Fichiers PGN (*.pgn);;Tous (*.*)"));
        QVERIFY(fx.dialogs->file_asks.at(0).dir.isEmpty());
        QCOMPARE(field(w, "ordo")->text(), dir.filePath(QStringLiteral("ordo")));
    }

    // Choosing the same path leaves the text unchanged, and QLineEdit then emits no textChanged.
    // The choice itself therefore has to start the derivation, so that an Ordo added to the folder
    // in the meantime is picked up.
    void choosing_the_same_pgn_again_derives_again()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("t.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {dir.filePath(QStringLiteral("t.pgn")), dir.filePath(QStringLiteral("t.pgn"))};
        w._file_rows.at(0).browse->click();
        QVERIFY(field(w, "ordo")->text().isEmpty());
        touch(dir.filePath(QStringLiteral("ordo")));
        w._file_rows.at(0).browse->click();
        QCOMPARE(field(w, "ordo")->text(), dir.filePath(QStringLiteral("ordo")));
    }

    // Paths are relative to a root whose bin folder plays the application's folder. An installed
    // program lies beside bin, in libexec/quorvel; a built one lies inside it, in bin/calculators.
    // The installed place wins when both exist, and an empty result means not found.
    void bundled_calculator_lookup_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("found");
        QTest::newRow("installed") << QStringList{"libexec/quorvel/ordo"} << "libexec/quorvel/ordo";
        QTest::newRow("build tree") << QStringList{"bin/calculators/ordo"} << "bin/calculators/ordo";
        QTest::newRow("installed before build tree")
            << QStringList{"bin/calculators/ordo", "libexec/quorvel/ordo"} << "libexec/quorvel/ordo";
        QTest::newRow("a folder is no program") << QStringList{"libexec/quorvel/ordo/"} << "";
        QTest::newRow("another program only") << QStringList{"libexec/quorvel/bayeselo"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }

    void bundled_calculator_lookup()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("bin")));
        for (const QString &name : present) {
            if (name.endsWith(QLatin1Char('/'))) {
                QVERIFY(dir.mkpath(name));
            } else {
                // The parent folders must be made first, since opening a file for writing does not
                // create them.
                QVERIFY(dir.mkpath(QFileInfo(dir.filePath(name)).path()));
                touch(dir.filePath(name));
            }
        }
        const QString result = bundled_calculator(QStringLiteral("ordo"), dir.filePath(QStringLiteral("bin")));
        // The expected path is built straight from the root, so a result still spelled with
        // "bin/.." would not match: the lookup has to return a cleaned path.
        QCOMPARE(result, found.isEmpty() ? QString() : dir.filePath(found));
    }

    // The shape of a bundled program's path, whether or not it is still there.
    void looks_bundled_data()
    {
        // Each path is tested against the name ordo. It must end in libexec/quorvel/ordo or
        // calculators/ordo, compared by whole folder names: "mycalculators" fails although it ends
        // in the right letters. The third row reduces to /opt/q/libexec/quorvel/ordo once ".." and
        // the doubled separator are resolved.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("bundled");
        QTest::newRow("installed") << "/usr/local/libexec/quorvel/ordo" << true;
        QTest::newRow("build tree") << "/home/me/quorvel/build/calculators/ordo" << true;
        QTest::newRow("with .. and a doubled separator") << "/opt/q/bin/../libexec//quorvel/ordo" << true;
        QTest::newRow("relative build tree") << "calculators/ordo" << true;
        QTest::newRow("another program") << "/usr/local/libexec/quorvel/bayeselo" << false;
        QTest::newRow("libexec of another program") << "/usr/libexec/other/ordo" << false;
        QTest::newRow("a folder ending in calculators") << "/x/mycalculators/ordo" << false;
        QTest::newRow("beside a pgn") << "/games/ordo" << false;
        QTest::newRow("empty") << "" << false;
    }

    void looks_bundled()
    {
        QFETCH(QString, path);
        QFETCH(bool, bundled);
        // The leading :: is required: inside the class the plain name means this test slot, which
        // hides the free function being tested.
        QCOMPARE(::looks_bundled(path, QStringLiteral("ordo")), bundled);
    }

    // Checks the lookup against the calculators of the actual build. The paths come from macros
    // set by the build, so the comparisons compile only when QUORVEL_APP_DIR is defined; otherwise
    // the program folder is still checked before the test reports itself skipped.
    void built_application_finds_the_built_calculators()
    {
        QCOMPARE(program_folder(), QCoreApplication::applicationDirPath());
#ifdef QUORVEL_APP_DIR
        QCOMPARE(bundled_calculator(QStringLiteral("ordo"), QStringLiteral(QUORVEL_APP_DIR)),
                 QFileInfo(QStringLiteral(QUORVEL_BUILT_ORDO)).absoluteFilePath());
        QCOMPARE(bundled_calculator(QStringLiteral("bayeselo"), QStringLiteral(QUORVEL_APP_DIR)),
                 QFileInfo(QStringLiteral(QUORVEL_BUILT_BAYESELO)).absoluteFilePath());
#else
        QSKIP("built without the bundled calculators");
#endif
    }

    void bundled_calculators_fill_the_fields_data()
    {
        // The layout travels through the table as an int and is cast back to BundledTree::Layout
        // when the tree is made.
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("line");
        QTest::newRow("installed, fr") << int(BundledTree::Installed) << "fr" << "Ordo intégré : ";
        QTest::newRow("build tree, en") << int(BundledTree::BuildTree) << "en" << "Bundled Ordo: ";
        QTest::newRow("installed, de") << int(BundledTree::Installed) << "de" << "Mitgeliefertes Ordo: ";
    }

    // The games folder holds nothing but the PGN, so neither calculator can come from there and
    // both fields must show the bundled ones. Both are filled, yet the status line names Ordo, the
    // calculator of the current mode.
    void bundled_calculators_fill_the_fields()
    {
        QFETCH(int, layout);
        QFETCH(QString, lang);
        QFETCH(QString, line);
        QTemporaryDir root;
        QTemporaryDir games;
        touch(games.filePath(QStringLiteral("g.pgn")));
        BundledTree tree(root.path(), BundledTree::Layout(layout));
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The language changes after the window is built and before the PGN is set, so the status
        // line has to be composed in the language current at that moment.
        w._set_lang(lang);
        field(w, "pgn")->setText(games.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "ordo")->text(), tree.ordo);
        QCOMPARE(field(w, "bayeselo")->text(), tree.bayeselo);
        QCOMPARE(w.status->currentMessage(), line + tree.ordo);
    }

    void bundled_bayeselo_line_in_bayeselo_mode()
    {
        QTemporaryDir root;
        QTemporaryDir games;
        touch(games.filePath(QStringLiteral("g.pgn")));
        BundledTree tree(root.path(), BundledTree::Installed);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The mode is switched before the PGN is set because the status line is written then, and
        // it announces the calculator of the active mode.
        w._on_mode_changed(1);
        field(w, "pgn")->setText(games.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "bayeselo")->text(), tree.bayeselo);
        QCOMPARE(w.status->currentMessage(), QStringLiteral("BayesElo intégré : ") + tree.bayeselo);
    }

    // Beside the PGN wins over the bundled program; the user's choice over both.
    void calculator_precedence()
    {
        QTemporaryDir root;
        QTemporaryDir own;
        QTemporaryDir plain;
        BundledTree tree(root.path(), BundledTree::Installed);
        for (const char *name : {"g.pgn", "ordo", "bayeselo"})
            touch(own.filePath(QLatin1String(name)));
        touch(plain.filePath(QStringLiteral("g.pgn")));
        WindowFixture fx;
        RereRIR &w = fx.w();
        field(w, "pgn")->setText(plain.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "ordo")->text(), tree.ordo);
        field(w, "pgn")->setText(own.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "ordo")->text(), own.filePath(QStringLiteral("ordo")));
        QCOMPARE(field(w, "bayeselo")->text(), own.filePath(QStringLiteral("bayeselo")));
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo détecté : ordo"));
        field(w, "pgn")->setText(plain.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "ordo")->text(), tree.ordo);

        // From here the Ordo path is the user's choice. Both folders are visited again to show
        // that neither a program beside the PGN nor the bundled one replaces it, even though the
        // chosen file is not checked for here.
        fx.dialogs->file_answers = {QStringLiteral("/opt/real/ordo")};
        w._file_rows.at(1).browse->click();
        field(w, "pgn")->setText(own.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/opt/real/ordo"));
        field(w, "pgn")->setText(plain.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(field(w, "ordo")->text(), QStringLiteral("/opt/real/ordo"));
    }
};

// Provides main() with an application object, which the widgets need, and runs the slots of the
// class. The moc include after it is required because a class with Q_OBJECT defined in a .cpp file
// needs its generated code compiled in the same file.
QTEST_MAIN(TestFilesPanel)
#include "test_files_panel.moc"
