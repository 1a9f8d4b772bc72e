/*
 * Checks that the main window follows the language picked with its flag buttons and that a switch
 * changes words only. Each test builds a window of its own through WindowFixture, brings it to a
 * given state, switches, and compares what is shown with what tr() gives at that moment. The
 * helpers work from two sides: one pairs known widgets with their keys, the other gathers whatever
 * text the window shows, so that a widget forgotten by the first is noticed. Later tests cover the
 * user's data, the status line during and after a run, and Qt's own words.
 */
#include "support/files.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"
#include "i18n/flags.h"
#include "results/rating_list.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Texts shown that are the same in every language and come from no table.
QSet<QString> fixed_texts()
{
    QSet<QString> fixed{"Ordo", "BayesElo", "…", "2800", "2900", "#", "Elo", "±", "%", "—"};
    // Padded to two digits: 1 gives "01." and 10 gives "10.".
    for (int i = 1; i <= 10; ++i)
        fixed.insert(QStringLiteral("%1.").arg(i, 2, 10, QLatin1Char('0')));
    // The flags name each language in the same way whatever the current one is, so their labels
    // and tooltips count as fixed.
    for (const Flag &f : FLAGS) {
        fixed.insert(QLatin1String(f.label));
        fixed.insert(QString::fromUtf8(f.tooltip));
    }
    return fixed;
}

// Every worded text of the window except the user's data (fields' contents,
// engine names, console, table cells).
QStringList shown_texts(RereRIR &w)
{
    QStringList out{w.windowTitle(), w.status->currentMessage()};
    // findChildren() searches the whole widget tree, so a label added to the window later is
    // gathered here without any edit.
    for (QLabel *l : w.findChildren<QLabel *>())
        out << l->text();
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
        out << b->text() << b->toolTip();
    for (QGroupBox *g : w.findChildren<QGroupBox *>())
        out << g->title() << g->toolTip();
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        out << e->placeholderText();
    // Only the first item is worded; the ones after it are engine names, which are data.
    for (QComboBox *c : w.findChildren<QComboBox *>())
        out << c->itemText(0);
    for (int c = 0; c < w.table->columnCount(); ++c)
        out << w.table->horizontalHeaderItem(c)->text();
    // Many widgets have no text or no tooltip, and an empty string has nothing to translate.
    out.removeAll(QString());
    return out;
}

// One comparison still to be made; what names the widget in the failure message.
struct Worded {
    const char *what;
    QString shown;
    QString expected;
};

// Each worded widget beside the text its own key gives in the current
// language.
QList<Worded> worded_widgets(RereRIR &w, bool bayes)
{
    // The expected texts are taken in the language current at the time of the call, so this must
    // be called after the switch. The numbers are those of the caller's state: two engines
    // available and one classified row.
    QList<Worded> out = {
        {"window title", w.windowTitle(), i18n::tr("window_title")},
        {"status", w.status->currentMessage(), i18n::tr("status_ready")},
        {"run", w.btn_run->text(), i18n::tr("btn_run")},
        {"run tip", w.btn_run->toolTip(), i18n::tr("tip_run")},
        {"stop", w._btn_stop->text(), i18n::tr("btn_stop")},
        {"stop tip", w._btn_stop->toolTip(), i18n::tr("tip_stop")},
        {"bayes engine name", w._bayes_anchor_combo->accessibleName(), i18n::tr("acc_bayes_engine")},
        {"bayes elo name", w._bayes_anchor_elo->accessibleName(), i18n::tr("acc_bayes_elo")},
        {"load", w.btn_load_res->text(), i18n::tr("btn_load_res")},
        {"load tip", w.btn_load_res->toolTip(), i18n::tr("tip_load_res")},
        {"clear", w.btn_clr->text(), i18n::tr("btn_clear")},
        {"files group", w._grp_files->title(), i18n::tr("grp_files")},
        {"anchors group", w._grp_anchors->title(), i18n::tr("grp_anchors")},
        {"anchors note", w._grp_anchors->toolTip(), bayes ? i18n::tr("note_bayes_anchors") : QString()},
        {"results group", w._grp_results->title(), i18n::tr("grp_results")},
        {"console group", w._grp_console->title(), i18n::tr(bayes ? "grp_console_bayes" : "grp_console")},
        {"calculator", w._lbl_calculator->text(), i18n::tr("lbl_calculator")},
        {"badge", w._mode_badge->text(), i18n::tr(bayes ? "mode_badge_bayes" : "mode_badge_ordo")},
        {"bayes options", w._grp_bayes_opts->title(), i18n::tr("grp_bayes_opts")},
        {"bayes anchor", w._lbl_bayes_anchor->text(), i18n::tr("lbl_bayes_anchor")},
        {"bayes elo", w._lbl_bayes_elo->text(), i18n::tr("lbl_bayes_elo")},
        {"bayes no engine", w._bayes_anchor_combo->itemText(0), i18n::tr("no_engine_item")},
        {"white", w.chk_white->text(), i18n::tr("chk_white")},
        {"simulations", w._chk_simulations->text(), i18n::tr("chk_sim")},
        {"follow", w.chk_follow->text(), i18n::tr("chk_follow")},
        {"follow tip", w.chk_follow->toolTip(), i18n::tr("tip_follow", {{"seconds", 2}})},
        {"engines", w.lbl_engines->text(), i18n::tr("status_available", {{"n", 2}})},
        {"pgn engines", w._btn_pgn->text(), i18n::tr("btn_pgn_engines")},
        {"pgn engines tip", w._btn_pgn->toolTip(), i18n::tr("tip_pgn_engines")},
        {"load csv", w._btn_csv->text(), i18n::tr("btn_load_csv")},
        {"save csv", w._btn_save_csv->text(), i18n::tr("btn_save_csv")},
        {"clear anchors", w._btn_clr_anchors->text(), i18n::tr("btn_clear_anchors")},
        {"copy", w._btn_copy->text(), i18n::tr("btn_copy_cmd")},
        {"copy tip", w._btn_copy->toolTip(), i18n::tr("tip_copy_cmd")},
        {"save results", w._btn_save_res->text(), i18n::tr("btn_save_results")},
        {"tournament", w._btn_tournament->text(), i18n::tr("btn_tournament")},
        {"tournament tip", w._btn_tournament->toolTip(), i18n::tr("tip_tournament")},
        {"count", w.lbl_count->text(), i18n::tr("lbl_classified_score", {{"n", 1}})},
        {"engine column", w.table->horizontalHeaderItem(1)->text(), i18n::tr("col_engine")},
        {"points column", w.table->horizontalHeaderItem(4)->text(), i18n::tr("col_points")},
        {"games column", w.table->horizontalHeaderItem(5)->text(), i18n::tr("col_games")},
        {"error column", w.table->horizontalHeaderItem(3)->text(), i18n::tr("col_error_none")},
    };
    // A file field's hint is an opening word followed by the field's label in lower case without
    // its colon. The blank before the colon stays, so the hint ends with one.
    const QString open = i18n::tr("ph_open") + QLatin1Char(' ');
    const QString save = i18n::tr("ph_save") + QLatin1Char(' ');
    const struct {
        const char *key;
        const char *label_key;
        QString placeholder;
    } rows[] = {
        {"pgn", "lbl_pgn", open + i18n::tr("lbl_pgn").remove(QLatin1Char(':')).toLower()},
        {"ordo", "lbl_ordo", open + i18n::tr("lbl_ordo").remove(QLatin1Char(':')).toLower()},
        {"bayeselo", "lbl_bayeselo_exe", open + i18n::tr("lbl_bayeselo_exe").remove(QLatin1Char(':')).toLower()},
        {"out_txt", "lbl_result", save + i18n::tr("lbl_result").remove(QLatin1Char(':')).toLower()},
    };
    for (const auto &row : rows) {
        for (const RereRIR::FileRow &file_row : std::as_const(w._file_rows)) {
            // The file rows don't carry the key, so the right one is found by comparing the
            // field's pointer with the one registered under that key.
            if (file_row.field != w._fle.value(QLatin1String(row.key)))
                continue;
            out.append({row.key, file_row.label->text(), i18n::tr(row.label_key)});
            out.append({row.key, file_row.field->placeholderText(), row.placeholder});
        }
    }
    for (qsizetype i = 0; i < w.anchor_rows.size(); ++i) {
        const AnchorRow *row = w.anchor_rows.at(i);
        // Slots are numbered from 1 in the spoken names, while the list starts at 0.
        const qsizetype n = i + 1;
        out.append({"slot name", row->chk->accessibleName(), i18n::tr("acc_anchor", {{"n", n}})});
        out.append({"slot engine name", row->combo->accessibleName(), i18n::tr("acc_anchor_engine", {{"n", n}})});
        out.append({"slot elo name", row->elo_edit->accessibleName(), i18n::tr("acc_anchor_elo", {{"n", n}})});
        out.append({"slot elo", row->lbl_elo->text(), i18n::tr("lbl_elo")});
        out.append({"slot no engine", row->combo->itemText(0), i18n::tr("no_engine_item")});
    }
    // What the games come with: several PGNs, aliases, minimum, engines picked.
    out += QList<Worded>{
        {"pgn folder icon", w._btn_pgn_folder->text(), QStringLiteral("📁")},
        {"pgn edit icon", w._btn_pgn_edit->text(), QStringLiteral("✎")},
        {"pgn folder", w._btn_pgn_folder->toolTip(), i18n::tr("tip_pgn_folder")},
        {"pgn folder name", w._btn_pgn_folder->accessibleName(), i18n::tr("tip_pgn_folder")},
        {"pgn edit", w._btn_pgn_edit->toolTip(), i18n::tr("tip_pgn_edit")},
        {"pgn edit name", w._btn_pgn_edit->accessibleName(), i18n::tr("tip_pgn_edit")},
        {"aliases", w._lbl_aliases->text(), i18n::tr("lbl_aliases")},
        {"aliases hint", w._aliases_field->placeholderText(), i18n::tr("ph_optional")},
        {"aliases name", w._aliases_field->accessibleName(), i18n::tr("lbl_aliases")},
        {"min games", w._lbl_min_games->text(), i18n::tr("lbl_min_games")},
        {"min games name", w._spin_min_games->accessibleName(), i18n::tr("lbl_min_games")},
        {"min games tip", w._spin_min_games->toolTip(), i18n::tr("tip_min_games")},
        {"pick engines", w._btn_pick_engines->text(), i18n::tr("btn_pick_engines")},
        {"pick engines tip", w._btn_pick_engines->toolTip(), i18n::tr("dlg_pick_engines")},
        {"pick engines name", w._btn_pick_engines->accessibleName(), i18n::tr("dlg_pick_engines")},
    };
    return out;
}

// Flattens the cells row by row, so a change of order shows up as well as a change of text. Each
// cell must have an item, since item() gives null for one that was never set.
QStringList table_snapshot(QTableWidget *t)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            out << t->item(r, c)->text();
    return out;
}

}  // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void french_button_marked_at_start()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // One button per language; the loop below would pass on an empty map.
        QCOMPARE(w._flag_btns.size(), 5);
        for (auto it = w._flag_btns.begin(); it != w._flag_btns.end(); ++it) {
            // The property is read as text, and only the button of the starting language may hold
            // "true".
            QCOMPARE(it.value()->property("active").toString(),
                     it.key() == QLatin1String("fr") ? QStringLiteral("true") : QStringLiteral("false"));
            QCOMPARE(it.value()->objectName(), QStringLiteral("flag_btn"));
            QCOMPARE(it.value()->height(), 26);
        }
        QVERIFY(w._flag_btns.value("de")->styleSheet().contains(QStringLiteral("border-bottom: 3px solid #000000")));
    }

    void every_text_follows_the_language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("bayes");
        // Ten rows in all: each of the five languages in both modes, because some texts depend on
        // the calculator.
        for (const QString &code : i18n::language_codes()) {
            QTest::newRow(qPrintable(code + QStringLiteral(" ordo"))) << code << false;
            QTest::newRow(qPrintable(code + QStringLiteral(" bayeselo"))) << code << true;
        }
    }

    void every_text_follows_the_language()
    {
        QFETCH(QString, lang);
        QFETCH(bool, bayes);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._on_mode_changed(bayes ? 1 : 0);
        // The window first goes to a language other than the one tested, so that the last click is
        // a real switch, even for French, in which it starts.
        const QString start = lang == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de");
        w._flag_btns.value(start)->click();
        // Engines and results are put in while the first language is active. Their labels, which
        // hold numbers, must then be worded anew by the switch instead of keeping the old text.
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        // A single rated engine, which is why the count label is expected with n = 1.
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 2, 50}}));
        w._flag_btns.value(lang)->click();

        QCOMPARE(i18n::current_lang(), lang);
        const QList<Worded> worded = worded_widgets(w, bayes);
        // Starts with the texts that need no key and grows by each one found correct. Whatever the
        // window shows beyond this set is a text that nobody has checked.
        QSet<QString> accounted = fixed_texts();
        for (const Worded &item : worded) {
            QVERIFY2(item.shown == item.expected,
                     qPrintable(lang + QStringLiteral(", ") + QLatin1String(item.what) + QStringLiteral(": ")
                                + item.shown + QStringLiteral(" instead of ") + item.expected));
            accounted.insert(item.shown);
        }
        // No worded text is left out of the list above.
        for (const QString &text : shown_texts(w))
            QVERIFY2(accounted.contains(text), qPrintable(lang + QStringLiteral(": ") + text));
        // Every text the window registered as fixed shows its key's text in
        // the new language, and the key is one the language has.
        QVERIFY(w._worded_texts.texts().size() >= 30);
        // Goes through the window's own list of texts, whose size is checked first so that an
        // empty list can't pass.
        for (const WordedText &text : w._worded_texts.texts()) {
            const QString key = QLatin1String(text.key);
            QVERIFY2(text.widget, text.key);
            // tr() falls back to French for a missing key, so the comparison after this one could
            // succeed with French on both sides.
            QVERIFY2(i18n::LANGS().value(lang).contains(key), qPrintable(lang + QStringLiteral(": ") + key));
            QVERIFY2(worded_part_text(text.widget, text.part) == i18n::tr(key),
                     qPrintable(lang + QStringLiteral(", ") + key + QStringLiteral(": ")
                                + worded_part_text(text.widget, text.part)));
        }
        // The object name goes with the mode and must not be touched by the language.
        QCOMPARE(w._mode_badge->objectName(), bayes ? QStringLiteral("mode_badge_bayes") : QStringLiteral("mode_badge_ordo"));
        QCOMPARE(w.lbl_engines->styleSheet(), QStringLiteral("color: #D4AF37; font-size: 11px;"));
        // Holds for each button, so the mark has moved to the new language and left the earlier
        // one.
        for (auto it = w._flag_btns.begin(); it != w._flag_btns.end(); ++it)
            QCOMPARE(it.value()->property("active").toString() == QLatin1String("true"), it.key() == lang);
    }

    void count_and_engine_labels_before_any_result()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_lang(QStringLiteral("en"));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("—"));
        QCOMPARE(w.lbl_engines->text(), QStringLiteral("No engine loaded"));
        // Shows a result and clears it again, so that the switch below would reveal a count
        // remembered from it.
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 2, 50}}));
        w._clear_results();
        w._set_lang(QStringLiteral("nl"));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("—"));
        // Names that came only from the table's add-as-anchor keep the label's text.
        w._add_as_anchor(QStringLiteral("X"), QStringLiteral("1"));
        // Compared with its own earlier text and not with a fixed one: the switch from Dutch to
        // German must leave this label alone.
        const QString before = w.lbl_engines->text();
        w._set_lang(QStringLiteral("de"));
        QCOMPARE(w.lbl_engines->text(), before);
    }

    void switches_change_nothing_else()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._fle.value("pgn")->setText(QStringLiteral("/p/g.pgn"));
        w._fle.value("ordo")->setText(QStringLiteral("/p/ordo"));
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        // The first slot is complete. The second is ticked and has an Elo but no engine, a
        // half-filled state that the switches must neither complete nor clear.
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("B"), 3000);
        w.anchor_rows.at(1)->chk->setChecked(true);
        w.anchor_rows.at(1)->elo_edit->setText(QStringLiteral("1"));
        // Item 0 stands for no engine, so index 1 is the first engine, A.
        w._bayes_anchor_combo->setCurrentIndex(1);
        w._on_mode_changed(1);
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 2, 50},
                                      {2, QStringLiteral("B"), 20.0, 1.0, 2, 50}}));
        // Sorted downwards by engine, B comes before A. A table filled again in its first order
        // would no longer match the snapshot.
        w.table->sortItems(1, Qt::DescendingOrder);
        w._on_log(QStringLiteral("console line"));
        // Flushed at once, so the text compared later doesn't depend on when logged lines reach
        // the console.
        w._flush_console();
        const QStringList rows = table_snapshot(w.table);
        const QString console = w.console->toPlainText();

        // Three rounds over five languages make 15 switches, enough for an effect that adds up
        // each time to become visible.
        for (int round = 0; round < 3; ++round)
            for (const QString &code : i18n::language_codes())
                w._set_lang(code);

        QCOMPARE(table_snapshot(w.table), rows);
        QCOMPARE(w.console->toPlainText(), console);
        QCOMPARE(w._fle.value("pgn")->text(), QStringLiteral("/p/g.pgn"));
        QCOMPARE(w._fle.value("ordo")->text(), QStringLiteral("/p/ordo"));
        QCOMPARE(w._calc_mode, QStringLiteral("bayeselo"));
        QCOMPARE(w._bayes_anchor_combo->currentText(), QStringLiteral("A"));
        QCOMPARE(w.anchor_rows.at(0)->combo->currentText(), QStringLiteral("B"));
        QCOMPARE(w.anchor_rows.at(0)->elo_edit->text(), QStringLiteral("3000"));
        // Still the entry for no engine, although its wording has changed with each switch.
        QCOMPARE(w.anchor_rows.at(1)->combo->currentIndex(), 0);
        // The anchors are read in Ordo mode. Only B is expected, as the second slot has no engine.
        w._on_mode_changed(0);
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"B", 3000}}));
    }

    void status_keeps_its_meaning_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::addColumn<int>("code");
        QTest::newRow("ordo, success") << false << 0;
        QTest::newRow("ordo, exit 2") << false << 2;
        QTest::newRow("bayeselo, success") << true << 0;
    }

    // During a run the status line says that the calculator works, after it
    // what came of the run, each time in the language just chosen.
    void status_keeps_its_meaning()
    {
        QFETCH(bool, bayes);
        QFETCH(int, code);
        QTemporaryDir dir;
        QTemporaryDir aux;
        // The pause keeps the run going long enough for the language to be switched while it is
        // still busy.
        QStringList control = {QStringLiteral("print before"), QStringLiteral("sleep 1000")};
        // The BayesElo stand-in answers its script after the directives.
        if (!bayes) {
            // Only a successful run writes a rating list; with exit code 2 there is no result to
            // show.
            if (code == 0)
                control << QStringLiteral("write_output ") + fixture_path("ordo-rating.txt");
            control << QStringLiteral("exit ") + QString::number(code);
        }
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // One game between two engines, written to a real file because the run is given its path.
        const QString pgn = write_in(dir, "games.pgn", "[White \"EngineA\"]\n[Black \"EngineB\"]\n\n1. e4 1-0\n");
        set_up_run(fx, bayes ? QStringLiteral("bayeselo") : QStringLiteral("ordo"),
                   standin(bayes ? "fake_bayeselo" : "fake_ordo"), {pgn}, dir.filePath(QStringLiteral("rating.txt")));
        const char *running = bayes ? "status_calc_bayes" : "status_calc";

        w.btn_run->click();
        // The window is still in French here; the loop then checks two more languages before the
        // run ends.
        QCOMPARE(w.status->currentMessage(), i18n::tr(running));
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("nl")}) {
            w._flag_btns.value(lang)->click();
            // The disabled button shows that the run isn't over. Without this check, a run that
            // had already ended would be mistaken for a wrong message.
            QVERIFY(!w.btn_run->isEnabled());
            QCOMPARE(w.status->currentMessage(), i18n::tr(running));
        }
        // Keeps handling events while it waits, which the run needs in order to end, and gives up
        // after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(w.btn_run->isEnabled(), 20000);
        clear_standin_control();

        // A function and not a stored text, so each call words the outcome in the language of that
        // moment. For exit code 2 the inner message is translated as well: in English, "Ordo
        // returned code 2" goes into status_error.
        const auto outcome = [&] {
            return code == 0 ? i18n::tr("status_done", {{"n", w.table->rowCount()}})
                             : i18n::tr("status_error", {{"msg", i18n::tr("err_ordo_code", {{"code", code}})}});
        };
        QCOMPARE(w.status->currentMessage(), outcome());
        // The comparison above takes its number from the table and would also hold for an empty
        // one.
        if (code == 0)
            QVERIFY(w.table->rowCount() > 0);
        // Ends with French, the language of the start, so coming back to it is covered too.
        for (const QString &lang : {QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")}) {
            w._flag_btns.value(lang)->click();
            QCOMPARE(w.status->currentMessage(), outcome());
        }
    }

    void qt_texts_follow_the_language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("save");
        QTest::newRow("fr") << "fr" << "Annuler" << "Enregistrer";
        QTest::newRow("en") << "en" << "Cancel" << "Save";
        QTest::newRow("es") << "es" << "Cancelar" << "Guardar";
        QTest::newRow("nl") << "nl" << "Annuleren" << "Opslaan";
        QTest::newRow("de") << "de" << "Abbrechen" << "Speichern";
    }

    // Qt's own words (message box buttons, file choosers) speak the chosen
    // language from the start and after every switch.
    void qt_texts_follow_the_language()
    {
        QFETCH(QString, lang);
        QFETCH(QString, cancel);
        QFETCH(QString, save);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The window is in French before any click, so Qt's words have to be French as soon as it
        // exists.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        // As the target differs from this first language, the second click has to replace one set
        // of Qt words with another.
        const QString other = lang == QLatin1String("de") ? QStringLiteral("es") : QStringLiteral("de");
        w._flag_btns.value(other)->click();
        w._flag_btns.value(lang)->click();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), save);
        // Reasons of failed file and process operations stay the system's words.
        QCOMPARE(QCoreApplication::translate("QIODevice", "No such file or directory"),
                 QStringLiteral("No such file or directory"));
        // translate() gives back its source text when it finds no translation, so an unchanged
        // English text means that this context is left untranslated.
        QCOMPARE(QCoreApplication::translate("QProcess", "Process crashed"), QStringLiteral("Process crashed"));
        // Destroying the window must also remove its translations from the application. The source
        // word "Cancel" coming back shows that none is left for the next test.
        fx.window.reset();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

// The tests create real widgets, so they need the full GUI application.
QTEST_MAIN(TestLanguage)
#include "test_language.moc"
