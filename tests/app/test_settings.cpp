/*
 * Checks what the window stores on closing and what it makes of a store at start.
 * WindowFixture(false) holds the window back, so a test can fill the store first and then build
 * the window with make(); closing saves, and resetting fx.window before another make() plays a
 * restart. Most cases concern paths: which ones belong to the user and stay, and which ones the
 * window found itself and may replace when the PGN changes. Start arguments, which apply after the
 * restore, are covered near the end.
 */
#include "support/bundled_tree.h"
#include "support/window_fixture.h"

#include "app/start_arguments.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

namespace {

// A failed open ends this helper but not the calling test. The file is closed, and so flushed, on
// return.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Opens the same organisation and application as the window. Call it only after a WindowFixture
// exists, since that is what places the settings in a temporary folder. QSettings can't be copied;
// returning it works because the object is built directly in the caller. A temporary from here
// writes its changes out when it is destroyed, at the end of the statement.
QSettings store()
{
    return QSettings(QLatin1String(ORG), QLatin1String(APP));
}

}  // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void first_start_with_empty_store()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
            QVERIFY(w._fle.value(QLatin1String(key))->text().isEmpty());
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
        QCOMPARE(w._bayes_anchor_combo->currentIndex(), 0);
        QCOMPARE(w.size(), QSize(900, 780));
        QCOMPARE(w.status->currentMessage(), i18n::tr("status_ready"));
        QCOMPARE(w.settings.organizationName(), QStringLiteral("Brevatte"));
        QCOMPARE(w.settings.applicationName(), QStringLiteral("Quorvel"));
        QCOMPARE(w.settings.format(), QSettings::NativeFormat);
        // Makes sure the tests write into the fixture's folder and not into the settings of
        // whoever runs them.
        QVERIFY(w.settings.fileName().startsWith(fx.settings_dir.path()));
    }

    void close_saves_every_key()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The blanks around the path must be stored as typed.
        w._fle.value("pgn")->setText(QStringLiteral(" /g/games.pgn "));
        fx.dialogs->file_answers = {QStringLiteral("/bin/ordo")};
        // Row 1 is the Ordo row. Going through the chooser is what marks the path as the user's;
        // the PGN field above is set by code.
        w._file_rows.at(1).browse->click();
        // Setting the PGN can fill the output field too, so it is emptied to get a known value.
        w._fle.value("out_txt")->clear();
        w._on_mode_changed(1);
        // Not a number on purpose: the text is saved as it stands.
        w._bayes_anchor_elo->setText(QStringLiteral("abc"));
        w.close();
        QSettings s = store();
        QCOMPARE(s.value("file_pgn").toString(), QStringLiteral(" /g/games.pgn "));
        QCOMPARE(s.value("file_ordo").toString(), QStringLiteral("/bin/ordo"));
        QCOMPARE(s.value("file_bayeselo").toString(), QString());
        // A key that is not there also reads as an empty string, so only contains() shows that it
        // was written.
        QVERIFY(s.contains("file_bayeselo"));
        QCOMPARE(s.value("file_out_txt").toString(), QString());
        // Whether the user set each path that the window may also fill itself.
        QCOMPARE(s.value("file_ordo_by_user").toBool(), true);
        QCOMPARE(s.value("file_bayeselo_by_user").toBool(), false);
        QCOMPARE(s.value("file_out_txt_by_user").toBool(), false);
        QCOMPARE(s.value("calc_mode").toString(), QStringLiteral("bayeselo"));
        QCOMPARE(s.value("bayes_anchor_name").toString(), QString());
        QVERIFY(s.contains("bayes_anchor_name"));
        QCOMPARE(s.value("bayes_anchor_elo").toString(), QStringLiteral("abc"));
        QVERIFY(!s.value("geometry").toByteArray().isEmpty());
        QCOMPARE(s.value("ordo_simulations").toBool(), false);
        // The last key holds the places of the borders between anchors, results and console.
        QVERIFY(!s.value("splitter").toByteArray().isEmpty());
        // What the games come with: no aliases file, no minimum, no engine picked.
        QCOMPARE(s.value("file_aliases").toString(), QString());
        QCOMPARE(s.value("min_games").toInt(), 0);
        QCOMPARE(s.value("picked_engines").toStringList(), QStringList());
        QCOMPARE(s.value("picked_engines_only").toBool(), false);
        // One PGN: no list of files.
        QVERIFY(!s.contains("file_pgn_list"));
        // Guards against keys that nobody checks: the seven file and flag keys for PGN,
        // calculators and output, plus the ten others named above. A new setting has to be added
        // here as well.
        QCOMPARE(s.allKeys().size(), 17);
    }

    // Off by default; a ticked box is ticked again at the next start, and
    // a damaged value leaves it off.
    void simulations_box_remembered_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("never stored") << QVariant() << false;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        // QVariant::toBool gives true for any string other than an empty one, "0" or "false", so a
        // plain toBool on this value would tick the box.
        QTest::newRow("a word") << QVariant(QStringLiteral("yes please")) << false;
    }

    void simulations_box_remembered()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, ticked);
        WindowFixture fx(false);
        {
            QSettings s = store();
            // An invalid QVariant stands for "never stored": the key is left out altogether.
            if (stored.isValid())
                s.setValue("ordo_simulations", stored);
            // The window opens the store itself, so the values must be written before it is built.
            // The block also ends the life of this object first.
            s.sync();
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._chk_simulations->isChecked(), ticked);
        QCOMPARE(w._chk_simulations->text(), QStringLiteral("Erreurs par simulation (-s 1000)"));
        // Ticked whatever the store held, so a damaged or false value must be overwritten by the
        // close.
        w._chk_simulations->setChecked(true);
        w.close();
        // Destroys the first window before the second one is built, so that two windows do not
        // share the store.
        fx.window.reset();
        RereRIR &again = fx.make();
        QVERIFY(again._chk_simulations->isChecked());
    }

    void no_engine_item_saved_empty_in_every_language_data()
    {
        QTest::addColumn<QString>("lang");
        // One row per language, because the first item of the anchor list, which stands for no
        // engine, has a translated text.
        for (const QString &code : i18n::language_codes())
            QTest::newRow(qPrintable(code)) << code;
    }

    void no_engine_item_saved_empty_in_every_language()
    {
        QFETCH(QString, lang);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // With an engine in the list, the current item is still the one for no engine. Saving its
        // shown text would store a word that the next start, in another language, would take for a
        // name.
        w._set_engines({QStringLiteral("A")});
        w._set_lang(lang);
        w.close();
        QCOMPARE(store().value("bayes_anchor_name").toString(), QString());
    }

    void restore_order_detected_then_saved_paths()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        // The saved PGN's folder offers an Ordo of its own, so the restore has two candidates and
        // the saved one must win.
        write(dir.filePath(QStringLiteral("ordo.exe")), "");
        write(dir.filePath(QStringLiteral("games.pgn")), "");
        write(elsewhere.filePath(QStringLiteral("ordo")), "");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", dir.filePath(QStringLiteral("games.pgn")));
            s.setValue("file_ordo", elsewhere.filePath(QStringLiteral("ordo")));
            // An empty saved output path does not count as a choice; the name derived from the PGN
            // fills the field.
            s.setValue("file_out_txt", QString());
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._fle.value("ordo")->text(), elsewhere.filePath(QStringLiteral("ordo")));
        // The line names the Ordo the field holds, not the one detected on the way.
        QCOMPARE(w.status->currentMessage(), QStringLiteral("Ordo choisi : ") + elsewhere.filePath(QStringLiteral("ordo")));
        QCOMPARE(w._fle.value("out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
    }

    void restore_bayeselo_mode_and_anchor_from_output_file()
    {
        QTemporaryDir dir;
        // The PGN and the rating list name different engines, so the engine list shows which of
        // the two it was read from.
        write(dir.filePath(QStringLiteral("games.pgn")), "[White \"Alpha\"]\n[Black \"Beta\"]\n");
        write(dir.filePath(QStringLiteral("out.txt")), "   1 Gamma  : 10.0 1.0 2 50\n   2 Delta : 0.0 1.0 2 50\n");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", dir.filePath(QStringLiteral("games.pgn")));
            s.setValue("file_out_txt", dir.filePath(QStringLiteral("out.txt")));
            s.setValue("calc_mode", QStringLiteral("bayeselo"));
            // Delta is found only in the rating list. The list of engines must therefore be filled
            // before the saved anchor is selected, or the name would match nothing.
            s.setValue("bayes_anchor_name", QStringLiteral("Delta"));
            s.setValue("bayes_anchor_elo", QStringLiteral("3400"));
        }
        RereRIR &w = fx.make();
        QVERIFY(w._rb_bayeselo->isChecked());
        QCOMPARE(w._calc_mode, QStringLiteral("bayeselo"));
        // isHidden() looks at the widget's own state, so it holds even if the window itself is not
        // on screen.
        QVERIFY(!w._grp_bayes_opts->isHidden());
        QVERIFY(!w._grp_anchors->isEnabled());
        QCOMPARE(w._engines, (QStringList{"Gamma", "Delta"}));
        QCOMPARE(w._bayes_anchor_combo->currentText(), QStringLiteral("Delta"));
        QCOMPARE(w._bayes_anchor_elo->text(), QStringLiteral("3400"));
    }

    // The engine list comes from the saved output only when that rating list
    // belongs to the saved tournament (lies beside its PGN).
    void engines_from_saved_output_only_beside_the_pgn_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QStringList>("engines");
        QTest::newRow("beside") << true << QStringList{"Gamma", "Delta"};
        // With the rating list in another folder, the names come from the tags of the PGN.
        QTest::newRow("another tournament's") << false << QStringList{"Alpha", "Beta"};
    }

    void engines_from_saved_output_only_beside_the_pgn()
    {
        QFETCH(bool, beside);
        QFETCH(QStringList, engines);
        QTemporaryDir dir;
        QTemporaryDir other;
        write(dir.filePath(QStringLiteral("games.pgn")), "[White \"Alpha\"]\n[Black \"Beta\"]\n");
        // Both branches are existing objects, so the expression is a reference and no folder is
        // copied, which QTemporaryDir would not allow.
        const QString out = (beside ? dir : other).filePath(QStringLiteral("rating.txt"));
        write(out, "   1 Gamma  : 10.0 1.0 2 50\n   2 Delta : 0.0 1.0 2 50\n");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", dir.filePath(QStringLiteral("games.pgn")));
            s.setValue("file_out_txt", out);
        }
        RereRIR &w = fx.make();
        // The place of the file decides only where the engines come from; the saved path is kept
        // in both cases.
        QCOMPARE(w._fle.value("out_txt")->text(), out);
        QCOMPARE(w._engines, engines);
    }

    // A saved calculator that the window had found, and that is gone, gives
    // way to the one beside the PGN or to the bundled one, in either mode.
    void found_calculator_gone_gives_way_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("with_pgn");
        QTest::addColumn<QString>("line");
        QTest::newRow("ordo, no pgn") << "ordo" << "ordo" << false << "Ordo intégré : ";
        QTest::newRow("ordo, pgn in a bare folder") << "ordo" << "ordo" << true << "Ordo intégré : ";
        QTest::newRow("bayeselo, no pgn") << "bayeselo" << "bayeselo" << false << "BayesElo intégré : ";
        QTest::newRow("bayeselo, pgn in a bare folder") << "bayeselo" << "bayeselo" << true << "BayesElo intégré : ";
    }

    void found_calculator_gone_gives_way()
    {
        QFETCH(QString, key);
        QFETCH(QString, mode);
        QFETCH(bool, with_pgn);
        QFETCH(QString, line);
        QTemporaryDir root;
        QTemporaryDir games;
        // Built before the window, which looks for a bundled calculator while it starts.
        BundledTree tree(root.path(), BundledTree::Installed);
        const QString bundled = key == QLatin1String("ordo") ? tree.ordo : tree.bayeselo;
        write(games.filePath(QStringLiteral("g.pgn")), "");
        WindowFixture fx(false);
        {
            QSettings s = store();
            if (with_pgn)
                s.setValue("file_pgn", games.filePath(QStringLiteral("g.pgn")));
            // The "gone" folder is not created, so the path names nothing. With the flag below set
            // to false it is one the window had found, and so may be replaced.
            s.setValue("file_" + key, games.filePath(QStringLiteral("gone/") + key));
            s.setValue("file_" + key + "_by_user", false);
            s.setValue("calc_mode", mode);
        }
        RereRIR &w = fx.make();
        // The PGN's folder holds no calculator, so the bundled one is chosen with or without a
        // PGN.
        QCOMPARE(w._fle.value(key)->text(), bundled);
        QCOMPARE(w.status->currentMessage(), line + bundled);
    }

    // With nothing to take its place, a gone calculator the window had found
    // is shown as saved, and the next PGN's folder replaces it.
    void found_calculator_without_bundle_follows_the_next_pgn()
    {
        QTemporaryDir games;
        write(games.filePath(QStringLiteral("g.pgn")), "");
        write(games.filePath(QStringLiteral("ordo")), "");
        WindowFixture fx(false);
        store().setValue("file_ordo", QStringLiteral("/gone/ordo"));
        store().setValue("file_ordo_by_user", false);
        RereRIR &w = fx.make();
        // No bundled tree is set up here and no PGN is saved, so there is no other candidate.
        QCOMPARE(w._fle.value("ordo")->text(), QStringLiteral("/gone/ordo"));
        // Changing the PGN field sets off the search beside the new file; the false flag lets it
        // replace the path.
        w._fle.value("pgn")->setText(games.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(w._fle.value("ordo")->text(), games.filePath(QStringLiteral("ordo")));
    }

    // A path the user set (chosen or typed) comes back as set, even when it
    // names nothing at start (a share offline): neither the program beside
    // the PGN nor the bundled one takes its place, a run uses it, and the
    // next close saves it again. The line at start names it.
    void user_set_path_survives_a_restart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("line");
        for (const bool typed : {false, true}) {
            const char *way = typed ? "typed" : "chosen";
            QTest::addRow("ordo, %s", way) << "ordo" << typed << "Ordo choisi : ";
            QTest::addRow("bayeselo, %s", way) << "bayeselo" << typed << "BayesElo choisi : ";
            // The output file has no line in the status bar, so the empty text skips that check.
            QTest::addRow("output, %s", way) << "out_txt" << typed << "";
        }
    }

    void user_set_path_survives_a_restart()
    {
        QFETCH(QString, key);
        QFETCH(bool, typed);
        QFETCH(QString, line);
        QTemporaryDir root;
        QTemporaryDir games;
        QTemporaryDir other;
        BundledTree tree(root.path(), BundledTree::Installed);
        // Both folders hold calculators of their own, so there is a rival to the user's path at
        // the restart and again at the change of PGN.
        for (const QTemporaryDir *dir : {&games, &other})
            for (const char *name : {"g.pgn", "ordo", "bayeselo"})
                write(dir->filePath(QLatin1String(name)), "");
        // Nothing exists at this path, which is the point: a path set by the user must not be
        // dropped because it can't be found.
        const QString share = QStringLiteral("/offline-share/chess/") + (key == QLatin1String("out_txt") ? "list.txt" : key);
        const bool bayes = key == QLatin1String("bayeselo");
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Picks the calculator under test, so that the status line and the run further down
        // concern that one.
        w._on_mode_changed(bayes ? 1 : 0);
        w._fle.value("pgn")->setText(games.filePath(QStringLiteral("g.pgn")));
        QLineEdit *field = w._fle.value(key);
        if (typed) {
            // Typing is done with key events, because QLineEdit emits textEdited for those and not
            // for setText. The path derived from the PGN is selected and deleted first, or the new
            // text would be added to it.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, share);
        } else {
            fx.dialogs->file_answers = {share};
            // The rows are in the order PGN, Ordo, BayesElo, output.
            const int row = key == QLatin1String("ordo") ? 1 : bayes ? 2 : 3;
            w._file_rows.at(row).browse->click();
        }
        QCOMPARE(field->text(), share);
        w.close();
        QCOMPARE(store().value("file_" + key + "_by_user").toBool(), true);

        fx.window.reset();
        RereRIR &again = fx.make();
        QCOMPARE(again._fle.value(key)->text(), share);
        if (!line.isEmpty())
            QCOMPARE(again.status->currentMessage(), line + share);
        // Another tournament, with calculators of its own, leaves it alone.
        again._fle.value("pgn")->setText(other.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(again._fle.value(key)->text(), share);
        if (key != QLatin1String("out_txt")) {
            // The run is for the user's program, and it is not there.
            again.btn_run->click();
            QCOMPARE(fx.dialogs->boxes.size(), 1);
            QCOMPARE(fx.dialogs->boxes.at(0).title, bayes ? QStringLiteral("BayesElo introuvable")
                                                          : QStringLiteral("Ordo introuvable"));
            QCOMPARE(fx.dialogs->boxes.at(0).text, QStringLiteral("Fichier non trouvé :\n") + share);
            // The run stops at the message; no worker is started with another program in place of
            // the user's.
            QVERIFY(!again._worker);
        }
        again.close();
        // The second close must store the same path and flag again, although this window only
        // restored them.
        QCOMPARE(store().value("file_" + key).toString(), share);
        QCOMPARE(store().value("file_" + key + "_by_user").toBool(), true);
    }

    // A store written before the flags were kept: a saved calculator is the
    // user's, and stays, unless it is the one beside the saved PGN or a
    // bundled one (this program's, or one of a build or installation that
    // is gone), which are found afresh and follow the next PGN. A flag that
    // is neither true nor false is read the same way.
    void store_without_flags_data()
    {
        QTest::addColumn<QString>("saved");   // A: beside the saved PGN; T: the bundled tree; X: elsewhere
        QTest::addColumn<QString>("flag");    // the stored flag; empty for none
        QTest::addColumn<QString>("restored");
        QTest::addColumn<QString>("line");    // the status line, before the path the field holds
        QTest::addColumn<QString>("next");    // the field after B's PGN is chosen
        // A line that ends in ": " is completed with the path in the field; any other, as here, is
        // the whole status text.
        QTest::newRow("beside the saved pgn") << "A/ordo" << "" << "A/ordo" << "Ordo détecté : ordo" << "B/ordo";
        QTest::newRow("the bundled program") << "T/libexec/quorvel/ordo" << "" << "A/ordo" << "Ordo détecté : ordo"
                                             << "B/ordo";
        // Two signs together give this one away: the folder is named like a bundled one and the
        // program is not there. The rows below with only one of the two signs count as the user's.
        QTest::newRow("a bundled program that is gone")
            << "X/old-build/calculators/ordo" << "" << "A/ordo" << "Ordo détecté : ordo" << "B/ordo";
        QTest::newRow("the user's, gone") << "X/share/ordo" << "" << "X/share/ordo" << "Ordo choisi : "
                                          << "X/share/ordo";
        QTest::newRow("the user's, there") << "X/ordo" << "" << "X/ordo" << "Ordo choisi : " << "X/ordo";
        // The test creates this program, so the folder's name alone must not make it a bundled
        // one.
        QTest::newRow("the user's, in a folder named as a bundled one")
            << "X/calculators/ordo" << "" << "X/calculators/ordo" << "Ordo choisi : " << "X/calculators/ordo";
        QTest::newRow("a damaged flag") << "X/share/ordo" << "maybe" << "X/share/ordo" << "Ordo choisi : "
                                        << "X/share/ordo";
    }

    void store_without_flags()
    {
        QFETCH(QString, saved);
        QFETCH(QString, flag);
        QFETCH(QString, restored);
        QFETCH(QString, line);
        QFETCH(QString, next);
        QTemporaryDir root;
        QTemporaryDir a;
        QTemporaryDir b;
        QTemporaryDir x;
        BundledTree tree(root.path(), BundledTree::Installed);
        // Turns the short names of the data rows into real paths: the first letter picks the
        // folder and the rest is appended. "B/ordo" becomes b's path followed by "/ordo"; a letter
        // other than A, B or T means x.
        const auto where = [&](const QString &text) {
            const QString folder = text.startsWith(QLatin1Char('A')) ? a.path()
                                 : text.startsWith(QLatin1Char('B')) ? b.path()
                                 : text.startsWith(QLatin1Char('T')) ? root.path()
                                                                     : x.path();
            return folder + text.mid(1);
        };
        // Each PGN has an Ordo beside it, so a path that may be replaced moves from A's to B's.
        for (const QTemporaryDir *dir : {&a, &b}) {
            write(dir->filePath(QStringLiteral("g.pgn")), "");
            write(dir->filePath(QStringLiteral("ordo")), "");
        }
        QVERIFY(QDir(x.path()).mkpath(QStringLiteral("calculators")));
        write(x.filePath(QStringLiteral("ordo")), "");
        write(x.filePath(QStringLiteral("calculators/ordo")), "");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", a.filePath(QStringLiteral("g.pgn")));
            s.setValue("file_ordo", where(saved));
            // A row without a flag leaves the key out, as a store from before the flags would.
            if (!flag.isEmpty())
                s.setValue("file_ordo_by_user", flag);
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._fle.value("ordo")->text(), where(restored));
        QCOMPARE(w.status->currentMessage(), line.endsWith(QLatin1String(": ")) ? line + where(restored) : line);
        w._fle.value("pgn")->setText(b.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(w._fle.value("ordo")->text(), where(next));
        w.close();
        // A path that stayed when the PGN changed must now be stored as the user's, one that moved
        // as found. For "A/ordo" then "B/ordo" the flag is false; for "X/ordo" twice it is true.
        // The damaged flag is replaced by true as well.
        QCOMPARE(store().value("file_ordo_by_user").toBool(), next == restored);
    }

    // An output path saved without its flag is the user's unless it is the
    // name the window gives one in the saved PGN's folder.
    void output_without_flag_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("follows");
        QTest::newRow("rating.txt beside the pgn") << "rating.txt" << true << true;
        // Being in the PGN's folder is not enough; the window gives its own file the name
        // rating.txt.
        QTest::newRow("another name beside the pgn") << "mine.txt" << true << false;
        QTest::newRow("rating.txt elsewhere") << "rating.txt" << false << false;
    }

    void output_without_flag()
    {
        QFETCH(QString, name);
        QFETCH(bool, beside);
        QFETCH(bool, follows);
        QTemporaryDir a;
        QTemporaryDir b;
        QTemporaryDir x;
        write(a.filePath(QStringLiteral("g.pgn")), "");
        write(b.filePath(QStringLiteral("g.pgn")), "");
        const QString out = (beside ? a : x).filePath(name);
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", a.filePath(QStringLiteral("g.pgn")));
            s.setValue("file_out_txt", out);
        }
        RereRIR &w = fx.make();
        // The restore shows the saved path in all rows; whose path it is shows only at the next
        // change of PGN.
        QCOMPARE(w._fle.value("out_txt")->text(), out);
        w._fle.value("pgn")->setText(b.filePath(QStringLiteral("g.pgn")));
        QCOMPARE(w._fle.value("out_txt")->text(), follows ? b.filePath(QStringLiteral("rating.txt")) : out);
    }

    // Paths that match what the restored PGN derives follow the next PGN;
    // a saved path of the user's own stays.
    void restored_paths_follow_or_stay()
    {
        QTemporaryDir a;
        QTemporaryDir b;
        QTemporaryDir mine;
        for (const QTemporaryDir *dir : {&a, &b}) {
            write(dir->filePath(QStringLiteral("t.pgn")), "");
            write(dir->filePath(QStringLiteral("ordo")), "");
            write(dir->filePath(QStringLiteral("bayeselo")), "");
        }
        write(mine.filePath(QStringLiteral("bayeselo")), "");
        WindowFixture fx(false);
        {
            QSettings s = store();
            s.setValue("file_pgn", a.filePath(QStringLiteral("t.pgn")));
            s.setValue("file_ordo", a.filePath(QStringLiteral("ordo")));
            // Lies outside the PGN's folder and has no flag, so it is taken as the user's. The two
            // paths around it are what the window would derive from a's PGN.
            s.setValue("file_bayeselo", mine.filePath(QStringLiteral("bayeselo")));
            s.setValue("file_out_txt", a.filePath(QStringLiteral("rating.txt")));
        }
        RereRIR &w = fx.make();
        w._fle.value("pgn")->setText(b.filePath(QStringLiteral("t.pgn")));
        QCOMPARE(w._fle.value("ordo")->text(), b.filePath(QStringLiteral("ordo")));
        QCOMPARE(w._fle.value("bayeselo")->text(), mine.filePath(QStringLiteral("bayeselo")));
        QCOMPARE(w._fle.value("out_txt")->text(), b.filePath(QStringLiteral("rating.txt")));
    }

    void unknown_anchor_name_is_ignored()
    {
        WindowFixture fx(false);
        store().setValue("bayes_anchor_name", QStringLiteral("Nobody"));
        RereRIR &w = fx.make();
        // Item 0 stands for no engine. A name that is not in the list must leave it selected and
        // not add an entry.
        QCOMPARE(w._bayes_anchor_combo->currentIndex(), 0);
    }

    void restart_is_french_with_white_advantage()
    {
        WindowFixture fx;
        fx->_set_lang(QStringLiteral("de"));
        // Switched off before closing, to show that this box is not remembered either.
        fx->chk_white->setChecked(false);
        fx->close();
        fx.window.reset();
        // Nothing of the language is stored, so a new process starts in French.
        QSettings s = store();
        for (const QString &key : s.allKeys())
            QVERIFY2(!key.contains(QStringLiteral("lang")), qPrintable(key));
        // The current language belongs to the process and outlives the window, so a new process
        // has to be imitated by hand.
        i18n::set_current_lang(QStringLiteral("fr"));
        RereRIR &w = fx.make();
        QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel  —  Kaldrewyn  —  Performances Elo Moteurs d'Échecs"));
        QVERIFY(w.chk_white->isChecked());
    }

    void geometry_round_trip()
    {
        WindowFixture fx;
        // Differs from the 900 by 780 of a first start, so the default can't pass for a restored
        // size.
        fx->resize(1000, 820);
        fx->close();
        fx.window.reset();
        RereRIR &w = fx.make();
        QCOMPARE(w.size(), QSize(1000, 820));
    }

    void pgn_argument_applies_after_the_restore()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("saved.pgn")), "[White \"Saved\"]\n");
        write(dir.filePath(QStringLiteral("given.pgn")), "[White \"Given\"]\n[Black \"Other\"]\n");
        write(dir.filePath(QStringLiteral("ordo")), "");
        WindowFixture fx(false);
        store().setValue("file_pgn", dir.filePath(QStringLiteral("saved.pgn")));
        RereRIR &w = fx.make();
        QCOMPARE(w._engines, QStringList{"Saved"});
        // The first element is the program's name, as in argv; the PGN comes second.
        apply_start_arguments(w, {QStringLiteral("quorvel"), dir.filePath(QStringLiteral("given.pgn"))});
        QCOMPARE(w._fle.value("pgn")->text(), dir.filePath(QStringLiteral("given.pgn")));
        QCOMPARE(w._engines, (QStringList{"Given", "Other"}));
        QCOMPARE(w._fle.value("ordo")->text(), dir.filePath(QStringLiteral("ordo")));
        // Without a PGN among the arguments, the field must keep its value and not be emptied.
        apply_start_arguments(w, {QStringLiteral("quorvel")});
        QCOMPARE(w._fle.value("pgn")->text(), dir.filePath(QStringLiteral("given.pgn")));
    }

    // A PGN named relative to the folder the program starts in is taken as
    // the chooser would give it, and so are the paths derived from it.
    void relative_pgn_argument_is_made_absolute()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("given.pgn")), "[White \"Given\"]\n");
        write(dir.filePath(QStringLiteral("ordo")), "");
        // The current folder is shared by the whole process, so it is remembered and put back for
        // the tests that follow.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        WindowFixture fx;
        apply_start_arguments(fx.w(), {QStringLiteral("quorvel"), QStringLiteral("given.pgn")});
        // Put back before the comparisons, since a failing one returns at once and would leave the
        // process in a folder about to be deleted.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(fx->_fle.value("pgn")->text(), dir.filePath(QStringLiteral("given.pgn")));
        QCOMPARE(fx->_fle.value("ordo")->text(), dir.filePath(QStringLiteral("ordo")));
        QCOMPARE(fx->_fle.value("out_txt")->text(), dir.filePath(QStringLiteral("rating.txt")));
    }

    // The same file given again derives again, as choosing it again does.
    void same_pgn_argument_as_restored_derives_again()
    {
        QTemporaryDir dir;
        write(dir.filePath(QStringLiteral("t.pgn")), "");
        WindowFixture fx(false);
        store().setValue("file_pgn", dir.filePath(QStringLiteral("t.pgn")));
        RereRIR &w = fx.make();
        QVERIFY(w._fle.value("ordo")->text().isEmpty());
        // Added only after the restore, so the path can appear only if the folder is searched a
        // second time.
        write(dir.filePath(QStringLiteral("ordo")), "");
        // Setting a line edit to the text it already holds emits no textChanged, so the search
        // can't depend on that signal alone.
        apply_start_arguments(w, {QStringLiteral("quorvel"), dir.filePath(QStringLiteral("t.pgn"))});
        QCOMPARE(w._fle.value("ordo")->text(), dir.filePath(QStringLiteral("ordo")));
    }

    void damaged_store_starts_sane()
    {
        WindowFixture fx(false);
        {
            QSettings s = store();
            // Values of the wrong type, an absurd length or an unknown word. The start has to get
            // through them all, falling back to a default or to the value's text form.
            s.setValue("file_pgn", 42);
            s.setValue("file_ordo", QStringList{"a", "b"});
            // 1 << 20 is 1,048,576 characters, far beyond what the field takes.
            s.setValue("file_out_txt", QString(1 << 20, QLatin1Char('x')));
            s.setValue("calc_mode", QStringLiteral("xyz"));
            s.setValue("geometry", QByteArray("not a geometry"));
            s.setValue("bayes_anchor_elo", 7);
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("42"));
        // A line edit holds at most 32767 characters; the start of the text stays.
        QCOMPARE(w._fle.value("out_txt")->text(), QString(32767, QLatin1Char('x')));
        QCOMPARE(w._calc_mode, QStringLiteral("ordo"));
        QVERIFY(w._rb_ordo->isChecked());
        // Bytes that are no saved geometry must leave the default size in place.
        QCOMPARE(w.size(), QSize(900, 780));
        QCOMPARE(w._bayes_anchor_elo->text(), QStringLiteral("7"));
    }
};

// The tests use real widgets, so a full QApplication is needed and not just an event loop.
QTEST_MAIN(TestSettings)
#include "test_settings.moc"
