/*
 * Takes anchors through real files and back, using the main window's buttons and methods while the
 * fixture's scripted dialogs play the user. A test usually queues a path in file_answers or hands
 * one straight to _parse_load_anchors, then checks the bytes on disk, the anchors the rows yield,
 * the status text and the recorded boxes. One test also runs the bundled ordo on a saved file,
 * first through the window and then by hand. Engine names have to be in the rows' lists before
 * set_anchor can select them, so tests call _set_engines or fill the PGN field first. Literal
 * messages are French unless a test switches the language.
 */
#include "support/box_checks.h"
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <array>

namespace {

// In the source \\\" stands for two characters, a backslash and a double quote, so the string
// reads Quote \"Q\" Engine with its backslashes in place.
const QString kQuoted = QStringLiteral("Quote \\\"Q\\\" Engine");

// Games where the engine kQuoted (a PGN name with escaped quotes, which Ordo
// keeps with its backslashes) meets Alpha and Beta, none unbeaten or beaten.
QByteArray quoted_league()
{
    // Entries are White, Black, result. kQuoted scores 1.5 of 3, Alpha 2.5 of 4 and Beta 1 of 3,
    // so every player has a score strictly between zero and full, which gives each one a finite
    // rating.
    QByteArray pgn;
    const QList<std::array<const char *, 3>> games{{"Quote \\\"Q\\\" Engine", "Alpha", "1-0"},
                                                   {"Alpha", "Quote \\\"Q\\\" Engine", "1-0"},
                                                   {"Quote \\\"Q\\\" Engine", "Beta", "1/2-1/2"},
                                                   {"Beta", "Alpha", "0-1"},
                                                   {"Alpha", "Beta", "1/2-1/2"}};
    // The result goes in twice, as the Result tag and as the token that ends the moves, and the
    // two must agree. The blank line after the tags separates them from the moves.
    for (const auto &g : games)
        pgn += QByteArray("[White \"") + g[0] + "\"]\n[Black \"" + g[1] + "\"]\n[Result \"" + g[2] + "\"]\n\n1. e4 "
               + g[2] + "\n\n";
    return pgn;
}

}  // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data is not a test but
// fills the rows for the slot of the same name, which then runs once per row. Each test builds its
// own WindowFixture, so anchors do not carry over from one to the next.
class TestAnchorFiles : public QObject
{
    Q_OBJECT

private slots:
    // Saves two anchors from scattered rows, then loads the file into the same window and checks
    // that it replaces what the rows held.
    void save_then_load_round_trip()
    {
        QTemporaryDir dir;
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(dir.filePath(QStringLiteral("games.pgn")));
        w._set_engines({QStringLiteral("Beta 2"), QStringLiteral("Engine Alpha")});
        // Rows 1 and 4 leave gaps on purpose: the file has to list the anchors in row order
        // without them, and the load below has to pack them into rows 0 and 1.
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("Engine Alpha"), 3500);
        w.anchor_rows.at(4)->set_anchor(QStringLiteral("Beta 2"), -25);
        const QString path = dir.filePath(QStringLiteral("mine.csv"));
        fx.dialogs->file_answers = {path};
        w._btn_save_csv->click();
        // The dialog proposes anchors.csv in the folder of the PGN file, whatever name the user
        // then picks; here the answer is mine.csv.
        const auto &ask = fx.dialogs->file_asks.at(0);
        QCOMPARE(ask.kind, QStringLiteral("save"));
        QCOMPARE(ask.title, QStringLiteral("Sauvegarder anchors.csv"));
        QCOMPARE(ask.dir, dir.filePath(QStringLiteral("anchors.csv")));
        QCOMPARE(ask.filter, QStringLiteral("CSV (*.csv)"));
        QCOMPARE(read_bytes(path), QByteArray("\"Engine Alpha\", 3500\n\"Beta 2\", -25\n"));
        // The status shows the bare file name, not the whole path.
        QCOMPARE(w.status->currentMessage(), QStringLiteral("2 ancre(s) sauvegardée(s) → mine.csv"));

        // Fills rows 6 to 9 with anchors that are not in the file. Without them the test could not
        // tell a load that replaces the anchors from one that only writes over the first rows.
        for (int i = 6; i < 10; ++i)
            w.anchor_rows.at(i)->set_anchor(QStringLiteral("Beta 2"), 1);
        fx.dialogs->file_answers = {path};
        w._btn_csv->click();
        // file_asks keeps the earlier request too, so the load's is at index 1.
        QCOMPARE(fx.dialogs->file_asks.at(1).title, QStringLiteral("Charger anchors.csv"));
        QCOMPARE(fx.dialogs->file_asks.at(1).filter, QStringLiteral("CSV (*.csv);;Tous (*.*)"));
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"Engine Alpha", 3500}, {"Beta 2", -25}}));
        QVERIFY(w.anchor_rows.at(0)->chk->isChecked());
        QVERIFY(w.anchor_rows.at(1)->chk->isChecked());
        // Rows 4 and 6 to 9 were ticked before the load, so this shows that rows past the file's
        // last record are switched off.
        for (int i = 2; i < 10; ++i)
            QVERIFY(!w.anchor_rows.at(i)->chk->isChecked());
        QCOMPARE(w.status->currentMessage(), QStringLiteral("2 ancre(s) chargée(s) depuis mine.csv."));
    }

    // Every name comes back exactly, whatever characters it holds, in a new
    // window that knows none of them.
    void tricky_names_round_trip()
    {
        // Ten names, one for each slot, with a different difficulty in most: quotes, backslashes,
        // apostrophes, a comma, colons, other scripts, a character outside the 16-bit range, a
        // leading quote, and a quote together with a comma.
        const QStringList names{QStringLiteral("Engine \"X\""), QStringLiteral("Stock\\\"fish\\\" 16"),
                                QStringLiteral("'Quoted' O'Brien's"), QStringLiteral("Alpha, the first"),
                                QStringLiteral("Engine: v1:2"), QStringLiteral("Стокфиш"),
                                QStringLiteral("象棋引擎"), QStringLiteral("Fish 🐟"),
                                QStringLiteral("\"Lead"), QStringLiteral("Say \"hi\", 2")};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("anchors.csv"));
        // Declared outside the block so that it outlives the first window, which is destroyed
        // before the second one opens.
        QList<Anchor> saved;
        {
            WindowFixture fx;
            RereRIR &w = fx.w();
            w._set_engines(names);
            // The Elos run from 3000 down to 2991, all different, so two records that changed
            // places would show.
            for (int i = 0; i < names.size(); ++i)
                w.anchor_rows.at(i)->set_anchor(names.at(i), 3000 - i);
            saved = w._get_anchors();
            // If a name could not be selected, its row would give no anchor and the final
            // comparison would pass on a shorter list.
            QCOMPARE(saved.size(), names.size());
            fx.dialogs->file_answers = {path};
            w._btn_save_csv->click();
            // Saved all the same; the two names no form gives to Ordo are named.
            QCOMPARE(fx.dialogs->boxes.size(), 1);
            // One name starts with a quote, the other has both a quote and a comma. The box lists
            // them one per line, in slot order.
            QCOMPARE_BOX(fx.dialogs->boxes.at(0), "warning", "dlg_anchor_ordo",
                         i18n::tr("dlg_anchor_ordo_d", {{"names", QStringLiteral("\"Lead\nSay \"hi\", 2")}}));
            QCOMPARE(w.status->currentMessage(), QStringLiteral("10 ancre(s) sauvegardée(s) → anchors.csv"));
        }
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {path};
        w._btn_csv->click();
        // The warning about Ordo belongs to saving; loading the same names opens no box.
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(w._get_anchors(), saved);
    }

    // The saved file is Ordo's -m file as it is, and a run hands Ordo the
    // same lines: the bundled ordo, which reads -m files as Ordo does, finds
    // a PGN name with escaped quotes either way.
    void anchors_with_quotes_reach_ordo()
    {
#ifndef QUORVEL_BUILT_ORDO
        // QUORVEL_BUILT_ORDO is also the path of the program to run, so the code below cannot even
        // compile without it.
        QSKIP("built without the bundled calculators");
#else
        QTemporaryDir dir;
        const QString pgn = write_in(dir, "games.pgn", quoted_league());
        const QString saved = dir.filePath(QStringLiteral("anchors.csv"));
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(pgn);
        w._fle.value("ordo")->setText(QStringLiteral(QUORVEL_BUILT_ORDO));
        // Setting the PGN field is enough to fill _engines. If the name came out without its
        // backslashes, set_anchor below would find no item to select.
        QVERIFY(w._engines.contains(kQuoted));
        w.anchor_rows.at(0)->set_anchor(kQuoted, 2500);
        w.anchor_rows.at(1)->set_anchor(QStringLiteral("Alpha"), 2400);
        fx.dialogs->file_answers = {saved};
        w._btn_save_csv->click();
        QVERIFY(fx.dialogs->boxes.isEmpty());
        // The two forms stand side by side: the name with quotes is written bare, the plain one
        // between quotes.
        QCOMPARE(read_bytes(saved), QByteArray("Quote \\\"Q\\\" Engine, 2500\n\"Alpha\", 2400\n"));

        w.btn_run->click();
        // The table and the boxes may be read only once the run has ended.
        wait_idle(w);
        // value(0) gives a default box when the list is empty, so building the failure text cannot
        // go out of range when all is well.
        QVERIFY2(fx.dialogs->boxes.isEmpty(), qPrintable(fx.dialogs->boxes.value(0).text));
        QCOMPARE(w.table->rowCount(), 3);
        const QList<QTableWidgetItem *> found = w.table->findItems(kQuoted, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // Ordo holds an anchor at the Elo given, so exactly 2500 in this column shows that it
        // matched the quoted name.
        QCOMPARE(w.table->item(found.first()->row(), 2)->text().toDouble(), 2500.0);

        // The same saved file given to ordo directly. The relative by_hand.txt lands in the
        // temporary folder because that is the working directory.
        QProcess ordo;
        ordo.setWorkingDirectory(dir.path());
        ordo.start(QStringLiteral(QUORVEL_BUILT_ORDO), {"-q", "-m", saved, "-p", pgn, "-o", "by_hand.txt"});
        // Also false when the program could not start, so the exit code is looked at only after a
        // real end.
        QVERIFY(ordo.waitForFinished(20000));
        QCOMPARE(ordo.exitCode(), 0);
        QVERIFY(read_bytes(dir.filePath(QStringLiteral("by_hand.txt"))).contains("Quote \\\"Q\\\" Engine"));

        // Read back by the window, the file gives the same anchors.
        WindowFixture other;
        // This window has no PGN and knows neither name, so both must come from the file.
        other.w()._parse_load_anchors(saved);
        QCOMPARE(other.w()._get_anchors(), (QList<Anchor>{{kQuoted, 2500}, {"Alpha", 2400}}));
#endif
    }

    // A file may hold more anchors than there are slots: the first ten are placed, but all the
    // names become selectable.
    void twelve_anchors_fill_ten_slots()
    {
        QTemporaryDir dir;
        QByteArray text;
        // Writes E0 at 3000 up to E11 at 3011, so the tenth and last one placed is E9 at 3009.
        for (int i = 0; i < 12; ++i)
            text += "\"E" + QByteArray::number(i) + "\", " + QByteArray::number(3000 + i) + "\n";
        const QString path = write_in(dir, "twelve.csv", text);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._parse_load_anchors(path);
        QCOMPARE(w._get_anchors().size(), 10);
        QCOMPARE(w._get_anchors().last(), (Anchor{"E9", 3009}));
        // Counts the records read, 12, not the 10 that found a slot.
        QCOMPARE(w.status->currentMessage(), QStringLiteral("12 ancre(s) chargée(s) depuis twelve.csv."));
        // New names join the slots' lists only.
        QCOMPARE(w._engines.size(), 12);
        // Twelve names plus the no-engine item.
        QCOMPARE(w.anchor_rows.at(0)->combo->count(), 13);
        // The BayesElo list still has its single item, and the label and counter below stay as
        // they were, since an anchors file is not a set of games.
        QCOMPARE(w._bayes_anchor_combo->count(), 1);
        QCOMPARE(w.lbl_engines->text(), QStringLiteral("Aucun moteur chargé"));
        QCOMPARE(w._last_n_engines, 0);
    }

    // A bad Elo gives a critical box that names the line; a file without a single record gives an
    // information box. The last three columns describe that box.
    void failed_loads_change_nothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title_key");
        QTest::addColumn<QString>("text");
        // Translated while the table is filled, before the row's own window exists, so it relies
        // on the language being the same then.
        const QString no_anchors = i18n::tr("dlg_no_anchors");
        // The first line is good, which shows that a later error discards it too.
        QTest::newRow("bad elo after a good line") << QByteArray("\"A\", 3500\n\"B\", abc\n") << "critical"
                                                   << "dlg_anchor_csv_err"
                                                   << "Ligne 2 : l'Elo « abc » n'est pas un nombre.";
        QTest::newRow("header line") << QByteArray("name,elo\n\"A\", 1\n") << "critical" << "dlg_anchor_csv_err"
                                     << "Ligne 1 : l'Elo « elo » n'est pas un nombre.";
        // The comma makes a second field, though an empty one, so this is an error. The semicolon
        // lines below have no comma, thus one field each, and are passed over.
        QTest::newRow("empty elo") << QByteArray("\"A\",\n") << "critical" << "dlg_anchor_csv_err"
                                   << "Ligne 1 : l'Elo «  » n'est pas un nombre.";
        QTest::newRow("semicolons only") << QByteArray("A;3500\nB;3400\n") << "information" << "dlg_empty"
                                         << no_anchors;
        QTest::newRow("comments only") << QByteArray("# nothing\n\n") << "information" << "dlg_empty" << no_anchors;
    }

    void failed_loads_change_nothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, title_key);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = write_in(dir, "a.csv", content);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Gives the window something to lose: one engine, and an anchor in a slot that is not the
        // first.
        w._set_engines({QStringLiteral("Z")});
        w.anchor_rows.at(3)->set_anchor(QStringLiteral("Z"), 5);
        w._parse_load_anchors(path);
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), kind, title_key, text);
        // Neither A nor B may have joined the list, even where the line of A was good.
        QCOMPARE(w._engines, QStringList{"Z"});
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"Z", 5}}));
    }

    // The reader's reason is the window's language, like the box around it.
    void bad_line_reported_in_the_window_language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("fr") << "fr" << "Ligne 3 : l'Elo « 35OO » n'est pas un nombre.";
        QTest::newRow("en") << "en" << "Line 3: the Elo « 35OO » is not a number.";
        QTest::newRow("es") << "es" << "Línea 3: el Elo « 35OO » no es un número.";
        QTest::newRow("nl") << "nl" << "Regel 3: de Elo « 35OO » is geen getal.";
        QTest::newRow("de") << "de" << "Zeile 3: Die Elo « 35OO » ist keine Zahl.";
    }

    void bad_line_reported_in_the_window_language()
    {
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = write_in(dir, "a.csv", "\"A\", 3500\n# B\n\"C\", 35OO\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The language has to be switched before the load, since the reason is worded while the
        // file is read.
        w._flag_btns.value(lang)->click();
        w._parse_load_anchors(path);
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_anchor_csv_err", text);
    }

    // When the file cannot be opened, the box carries the system's own reason, under the same
    // title as a bad line.
    void unreadable_file()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        fx.dialogs->file_answers = {QStringLiteral("/no/such/anchors.csv")};
        w._load_anchors_csv();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_anchor_csv_err", "No such file or directory");
    }

    void byte_order_mark_is_skipped()
    {
        QTemporaryDir dir;
        // The backslash of \" also ends the hex escape: an E right after \xBF would be read as one
        // more hex digit.
        const QString path = write_in(dir, "bom.csv", "\xEF\xBB\xBF\"Engine Alpha\", 3500\n");
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("Engine Alpha")});
        w._parse_load_anchors(path);
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"Engine Alpha", 3500}}));
        // Had the mark stayed on the name, a second engine would have joined the list.
        QCOMPARE(w._engines, QStringList{"Engine Alpha"});
    }

    // With no active anchor the save stops before the file dialog, so the user is not asked for a
    // path in vain.
    void save_without_anchor_asks_nothing()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._save_anchors();
        QVERIFY(fx.dialogs->file_asks.isEmpty());
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE(fx.dialogs->boxes.at(0).kind, QStringLiteral("information"));
        // French again, although the language test above ends in German: a new fixture has to
        // start from French.
        QCOMPARE(fx.dialogs->boxes.at(0).title, QStringLiteral("Aucune ancre"));
        QCOMPARE(fx.dialogs->boxes.at(0).text, QStringLiteral("Activez au moins une ancre avant de sauvegarder."));
    }

    void save_failure_reports_and_keeps_status()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("A"), 1);
        // A failed save must leave this text alone, or the window would announce a file that was
        // not written.
        const QString before = w.status->currentMessage();
        fx.dialogs->file_answers = {QStringLiteral("/no/such/folder/anchors.csv")};
        w._save_anchors();
        QCOMPARE(fx.dialogs->boxes.size(), 1);
        QCOMPARE_BOX(fx.dialogs->boxes.at(0), "critical", "dlg_save_err", "No such file or directory");
        QCOMPARE(w.status->currentMessage(), before);
    }

    void cancelled_dialogs_change_nothing()
    {
        // file_answers stays empty, which stands for a user who cancels. The two requests counted
        // below show that both dialogs did open.
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("A"), 1);
        w._save_anchors();
        w._load_anchors_csv();
        QCOMPARE(fx.dialogs->file_asks.size(), 2);
        QVERIFY(fx.dialogs->boxes.isEmpty());
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"A", 1}}));
    }
};

// The tests need widgets, hence the main that makes a QApplication. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAnchorFiles)
#include "test_anchor_files.moc"
