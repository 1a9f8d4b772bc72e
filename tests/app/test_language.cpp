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
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Texts shown that are the same in every language and come from no table.
QSet<QString> fixed_texts()
{
    QSet<QString> fixed{"Ordo", "BayesElo", "…", "2800", "2900", "#", "Elo", "±", "%", "—"};
    // The number is padded to two digits with zeros, so 1 gives "01." and 10 gives "10.".
    for (int i = 1; i <= 10; ++i)
        fixed.insert(QStringLiteral("%1.").arg(i, 2, 10, QLatin1Char('0')));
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
    // The window title and the status message are read directly; the loops below add the rest.
    // findChildren searches all levels, so widgets nested in group boxes are found without being
    // listed here, and a newly added one is covered too.
    QStringList out{w.windowTitle(), w.status->currentMessage()};
    for (QLabel *l : w.findChildren<QLabel *>())
        out << l->text();
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
        out << b->text() << b->toolTip();
    for (QGroupBox *g : w.findChildren<QGroupBox *>())
        out << g->title() << g->toolTip();
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        out << e->placeholderText();
    // Only the first entry is worded by the program; the entries after it are engine names. An
    // empty box yields an empty string, which is dropped at the end.
    for (QComboBox *c : w.findChildren<QComboBox *>())
        out << c->itemText(0);
    for (int c = 0; c < w.table->columnCount(); ++c)
        out << w.table->horizontalHeaderItem(c)->text();
    // Widgets without a text, title or tooltip add empty strings, which have no language and would
    // otherwise fail the comparison.
    out.removeAll(QString());
    return out;
}

// Call this only once the window has been switched to lang: the table is picked by lang, but tr()
// and the window's placeholders use the current language.
QSet<QString> allowed_texts(RereRIR &w, const QString &lang)
{
    QSet<QString> allowed = fixed_texts();
    const i18n::Table &table = i18n::LANGS().value(lang);
    for (auto it = table.begin(); it != table.end(); ++it)
        allowed.insert(it.value());
    for (const char *key : {"pgn", "ordo", "bayeselo", "out_txt"})
        allowed.insert(w._placeholder_for(QLatin1String(key)));
    // The language table holds these two texts as patterns, so the versions filled in with the
    // window's present counts must be added separately.
    allowed.insert(i18n::tr("status_available", {{"n", w._last_n_engines}}));
    allowed.insert(i18n::tr("lbl_classified_score", {{"n", w._last_n_results}}));
    return allowed;
}

// Lists the cells row by row in the order shown, so a changed text and a changed sort order both
// make two snapshots differ. Each cell must have an item, since its text is read without a check.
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
        QCOMPARE(w._flag_btns.size(), 5);
        for (auto it = w._flag_btns.begin(); it != w._flag_btns.end(); ++it) {
            // The property holds the words "true" and "false" as text, not a bool, so it is
            // compared as a string. French is the only button marked before any click.
            QCOMPARE(it.value()->property("active").toString(),
                     it.key() == QLatin1String("fr") ? QStringLiteral("true") : QStringLiteral("false"));
            QCOMPARE(it.value()->objectName(), QStringLiteral("flag_btn"));
            QCOMPARE(it.value()->height(), 26);
        }
        // German isn't the active language here, so this border belongs to the button's style even
        // when it isn't marked.
        QVERIFY(w._flag_btns.value("de")->styleSheet().contains(QStringLiteral("border-bottom: 3px solid #000000")));
    }

    void every_text_follows_the_language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("bayes");
        // Each language gives two rows, one per calculator, such as "de ordo" and "de bayeselo",
        // because titles, badge and tooltips depend on the mode as well.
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
        // The test starts from a language other than the one under test, so that the second click
        // is a real switch: German starts from English, the others from German.
        const QString start = lang == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de");
        w._flag_btns.value(start)->click();
        // Engines and a ranking are filled in between the two clicks. Their labels are thus first
        // written in the starting language and must be worded again, with their counts, by the
        // second click.
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 2, 50}}));
        w._flag_btns.value(lang)->click();

        QCOMPARE(i18n::current_lang(), lang);
        // The allowed set is built after the click and the check above, because it depends on the
        // current language. A text left over from the starting language is then reported by its
        // own wording.
        const QSet<QString> allowed = allowed_texts(w, lang);
        for (const QString &text : shown_texts(w))
            QVERIFY2(allowed.contains(text), qPrintable(lang + QStringLiteral(": ") + text));
        QCOMPARE(w.status->currentMessage(), i18n::tr("status_ready"));
        QCOMPARE(w._grp_console->title(), i18n::tr(bayes ? "grp_console_bayes" : "grp_console"));
        QCOMPARE(w._mode_badge->objectName(), bayes ? QStringLiteral("mode_badge_bayes") : QStringLiteral("mode_badge_ordo"));
        // The note on anchors belongs to BayesElo alone; in Ordo mode the tooltip must be empty,
        // not merely translated.
        QCOMPARE(w._grp_anchors->toolTip(), bayes ? i18n::tr("note_bayes_anchors") : QString());
        QCOMPARE(w.lbl_engines->text(), i18n::tr("status_available", {{"n", 2}}));
        QVERIFY(w.lbl_engines->styleSheet().contains(QStringLiteral("#D4AF37")));
        QCOMPARE(w.lbl_count->text(), i18n::tr("lbl_classified_score", {{"n", 1}}));
        // Comparing the two conditions for each button checks both directions: the chosen language
        // is marked and the others are not.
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
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 2, 50}}));
        // The label has just shown a count of one. Clearing must bring back the dash, and the
        // switch that follows must not word the old count again.
        w._clear_results();
        w._set_lang(QStringLiteral("nl"));
        QCOMPARE(w.lbl_count->text(), QStringLiteral("—"));
        // Names that came only from the table's add-as-anchor keep the label's text.
        w._add_as_anchor(QStringLiteral("X"), QStringLiteral("1"));
        const QString before = w.lbl_engines->text();
        w._set_lang(QStringLiteral("de"));
        QCOMPARE(w.lbl_engines->text(), before);
    }

    void switches_change_nothing_else()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // Sets up one of each kind of state a switch could disturb: paths, engines, anchors, mode,
        // ranking, sort order and console text.
        w._fle.value("pgn")->setText(QStringLiteral("/p/g.pgn"));
        w._fle.value("ordo")->setText(QStringLiteral("/p/ordo"));
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        w.anchor_rows.at(0)->set_anchor(QStringLiteral("B"), 3000);
        // This row is ticked and has an Elo but no engine chosen, so it must not count as an
        // anchor. The last check therefore expects B at 3000 alone.
        w.anchor_rows.at(1)->chk->setChecked(true);
        w.anchor_rows.at(1)->elo_edit->setText(QStringLiteral("1"));
        // Entry 1 is engine A, as the check after the switches shows; entry 0 stands before the
        // engine names.
        w._bayes_anchor_combo->setCurrentIndex(1);
        w._on_mode_changed(1);
        w._display(write_rating_list({{1, QStringLiteral("A"), 10.0, 1.0, 2, 50},
                                      {2, QStringLiteral("B"), 20.0, 1.0, 2, 50}}));
        // Sorting by name downwards puts B above A, the reverse of the ranking as given. A switch
        // that refilled the table in its original order would show up in the snapshot.
        w.table->sortItems(1, Qt::DescendingOrder);
        w._on_log(QStringLiteral("console line"));
        // Flushing puts the logged line into the console before its text is read, so that it can't
        // turn up later and look like a change made by a switch.
        w._flush_console();
        const QStringList rows = table_snapshot(w.table);
        const QString console = w.console->toPlainText();

        // Several rounds come back to languages already used, so an error that appears only on a
        // return, or that grows with each switch, is caught too.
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
        QCOMPARE(w.anchor_rows.at(1)->combo->currentIndex(), 0);
        // The window has been in BayesElo mode since before the switches; it goes back to Ordo,
        // mode 0, before the anchors are read.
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
        // The sleep keeps the calculator busy long enough for the languages to be switched while
        // the run is still going.
        QStringList control = {QStringLiteral("print before"), QStringLiteral("sleep 1000")};
        // The BayesElo stand-in answers its script after the directives.
        if (!bayes) {
            // Only the successful Ordo run writes a rating file. The failing one just exits with
            // its code, so the window has an error to report.
            if (code == 0)
                control << QStringLiteral("write_output ") + fixture_path("ordo-rating.txt");
            control << QStringLiteral("exit ") + QString::number(code);
        }
        // The control lines must be in place before the run button is clicked, and they lie in a
        // directory apart from the games and the rating file.
        set_standin_control(aux, control);
        WindowFixture fx;
        RereRIR &w = fx.w();
        const QString pgn = write_in(dir, "games.pgn", "[White \"EngineA\"]\n[Black \"EngineB\"]\n\n1. e4 1-0\n");
        w._fle.value("pgn")->setText(pgn);
        w._fle.value(bayes ? "bayeselo" : "ordo")->setText(standin(bayes ? "fake_bayeselo" : "fake_ordo"));
        w._fle.value("out_txt")->setText(dir.filePath(QStringLiteral("rating.txt")));
        if (bayes)
            w._rb_bayeselo->click();
        const char *running = bayes ? "status_calc_bayes" : "status_calc";

        w.btn_run->click();
        QCOMPARE(w.status->currentMessage(), i18n::tr(running));
        for (const QString &lang : {QStringLiteral("en"), QStringLiteral("nl")}) {
            w._flag_btns.value(lang)->click();
            // The run button stays disabled while a run is going. This shows that the message
            // checked next is that of a running calculator, not one left behind after its end.
            QVERIFY(!w.btn_run->isEnabled());
            QCOMPARE(w.status->currentMessage(), i18n::tr(running));
        }
        QTRY_VERIFY_WITH_TIMEOUT(w.btn_run->isEnabled(), 20000);
        // The control is cleared only once the run is over, so the calculator can't lose it
        // midway.
        clear_standin_control();

        // The expected text is worked out at each call, in the language current at that moment; a
        // stored string would keep the old one. With exit code 2, the code goes into err_ordo_code
        // and that sentence into status_error, so both layers must be translated.
        const auto outcome = [&] {
            return code == 0 ? i18n::tr("status_done", {{"n", w.table->rowCount()}})
                             : i18n::tr("status_error", {{"msg", i18n::tr("err_ordo_code", {{"code", code}})}});
        };
        QCOMPARE(w.status->currentMessage(), outcome());
        // The message would match with zero rows too, as it takes its count from the table, so the
        // table is checked by itself.
        if (code == 0)
            QVERIFY(w.table->rowCount() > 0);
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
        // The words are written out instead of being fetched with i18n::tr, because they come from
        // Qt's own translations and not from the program's tables.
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
        // Read before any click: the window starts in French, and Qt's words must already follow
        // it.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        // Going through another language first makes the second click a real switch, even for
        // French, which is current at the start. German goes through Spanish, the others through
        // German.
        const QString other = lang == QLatin1String("de") ? QStringLiteral("es") : QStringLiteral("de");
        w._flag_btns.value(other)->click();
        w._flag_btns.value(lang)->click();
        // Asking for the translation in the context Qt uses for its standard buttons gives the
        // word a dialog would show, without opening one.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), save);
        // Reasons of failed file and process operations stay the system's words.
        QCOMPARE(QCoreApplication::translate("QIODevice", "No such file or directory"),
                 QStringLiteral("No such file or directory"));
        QCOMPARE(QCoreApplication::translate("QProcess", "Process crashed"), QStringLiteral("Process crashed"));
        // Once the window is destroyed, Qt must give its untranslated source text again, so the
        // chosen language doesn't outlive the window that set it.
        fx.window.reset();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
