/*
 * Checks the anchor rows as widgets: what a row yields for a given tick, engine and Elo text, and
 * what it keeps when the engine list, the language or the mode changes. Most tests fill rows with
 * choose() and read the outcome from _get_anchors(), which returns the active rows in slot order.
 * A row counts as active when it is ticked, has an item other than item 0 selected and holds a
 * readable Elo. The items come from _set_engines, so that call has to precede choosing a name.
 */
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(QList<Anchor>)

namespace {

// Sets the three widgets directly. A name that is not in the list makes findText return -1, which
// leaves the combo with no current item at all rather than on item 0.
void choose(AnchorRow *row, const QString &name, const QString &elo)
{
    row->chk->setChecked(true);
    row->combo->setCurrentIndex(row->combo->findText(name));
    row->elo_edit->setText(elo);
}

}  // namespace

class TestAnchorSlots : public QObject
{
    Q_OBJECT

private slots:
    // A name from a PGN file can have any length, and a combo box that sized itself to its items
    // would stretch the whole window.
    void long_engine_name_does_not_widen_the_window()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Both widths are taken before the long name arrives and serve as the reference for the
        // checks below.
        const int width = w.width();
        const int hint = w.anchor_rows.first()->combo->sizeHint().width();
        const QString long_name = QStringLiteral("Engine ") + QString(300, QLatin1Char('W'));
        w._set_engines({QStringLiteral("A"), long_name});
        // Lets pending layout work run; otherwise the width could look unchanged just because
        // nothing had been laid out again.
        QApplication::processEvents();
        // Index 2 because the no-engine item and A come first. The text is stored in full, not cut
        // to fit.
        QCOMPARE(w.anchor_rows.first()->combo->itemText(2), long_name);
        QCOMPARE(w.anchor_rows.first()->combo->sizeHint().width(), hint);
        QCOMPARE(w._bayes_anchor_combo->sizeHint().width(), hint);
        QCOMPARE(w.width(), width);
        // A minimum above the current width would make the window grow at the next layout.
        QVERIFY(w.minimumSizeHint().width() <= width);

        // The open list still widens for the long name (up to the screen's width).
        QComboBox *combo = w.anchor_rows.first()->combo;
        // The row is unticked, so its combo is disabled and has to be enabled before the list is
        // opened.
        combo->setEnabled(true);
        combo->showPopup();
        // The view sits inside a popup container; window() gives the top-level widget whose width
        // counts.
        QWidget *popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY2(popup->width() > combo->width(),
                 qPrintable(QStringLiteral("%1 <= %2").arg(popup->width()).arg(combo->width())));
        combo->hidePopup();
    }

    void ten_empty_slots_at_start()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w.anchor_rows.size(), MAX_ANCHORS);
        for (int i = 0; i < MAX_ANCHORS; ++i) {
            AnchorRow *row = w.anchor_rows.at(i);
            const auto labels = row->findChildren<QLabel *>();
            // Padded to two digits with a zero: 01. for the first row, 10. for the last. The
            // number has to be the row's first label.
            QCOMPARE(labels.first()->text(), QStringLiteral("%1.").arg(i + 1, 2, 10, QLatin1Char('0')));
            QVERIFY(!row->chk->isChecked());
            QVERIFY(!row->combo->isEnabled());
            QVERIFY(!row->elo_edit->isEnabled());
            QCOMPARE(row->combo->count(), 1);
            QCOMPARE(row->combo->itemText(0), QStringLiteral("— Aucun moteur —"));
            QVERIFY(row->elo_edit->text().isEmpty());
            // The 2900 on show is only a placeholder: text() is empty, so it does not count as an
            // Elo.
            QCOMPARE(row->elo_edit->placeholderText(), QStringLiteral("2900"));
            QCOMPARE(row->lbl_elo->text(), QStringLiteral("Elo :"));
        }
        QVERIFY(w._get_anchors().isEmpty());
    }

    // elo is compared only where active is true; the 0 in the other row is a filler.
    void elo_texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("elo");
        // The reader's own table is in test_number_text; these rows show
        // that the slot reads its Elo with it, both ways.
        QTest::newRow("3500.9 truncates") << "3500.9" << true << 3500;
        QTest::newRow("a word") << "abc" << false << 0;
    }

    void elo_texts()
    {
        QFETCH(QString, text);
        QFETCH(bool, active);
        QFETCH(int, elo);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("Engine Alpha")});
        choose(w.anchor_rows.at(0), QStringLiteral("Engine Alpha"), text);
        const QList<Anchor> anchors = w._get_anchors();
        QCOMPARE(anchors.size(), active ? 1 : 0);
        // first() needs a non-empty list, so it is reached only when an anchor is expected.
        if (active)
            QCOMPARE(anchors.first(), (Anchor{QStringLiteral("Engine Alpha"), elo}));
    }

    // Meant as an anchor (ticked, an engine chosen) but yielding none: the
    // slot a run must name instead of leaving it out.
    void elo_unreadable_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("empty, the placeholder showing") << true << "A" << "" << true;
        QTest::newRow("blanks") << true << "A" << "  " << true;
        QTest::newRow("a word") << true << "A" << "abc" << true;
        // A floating-point parser may accept this word, but it is no usable Elo.
        QTest::newRow("nan") << true << "A" << "nan" << true;
        // Blanks around the number and a fraction are accepted.
        QTest::newRow("a number") << true << "A" << " 2800.5 " << false;
        // Without an engine, or unticked, the row is not meant as an anchor, so its bad text is
        // not reported.
        QTest::newRow("no engine") << true << "" << "abc" << false;
        QTest::newRow("unticked") << false << "A" << "abc" << false;
    }

    void elo_unreadable()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(bool, unreadable);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A")});
        AnchorRow *row = w.anchor_rows.at(4);
        choose(row, engine, text);
        // No item has an empty text, so choose() has left the index at -1; item 0 is what a user
        // would have there.
        if (engine.isEmpty())
            row->combo->setCurrentIndex(0);  // the no-engine item
        // Comes after choose(), which ticks the row whatever the table says.
        row->chk->setChecked(ticked);
        QCOMPARE(row->elo_unreadable(), unreadable);
        // Never both: a slot is an anchor, or unreadable, or neither.
        QVERIFY(!(row->elo_unreadable() && row->get_anchor()));
    }

    // Two ways to be inactive with a good Elo: ticked without an engine, and unticked with one.
    void inactive_slots()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        AnchorRow *no_engine = w.anchor_rows.at(0);
        no_engine->chk->setChecked(true);
        no_engine->elo_edit->setText(QStringLiteral("3000"));
        AnchorRow *unticked = w.anchor_rows.at(1);
        choose(unticked, QStringLiteral("A"), QStringLiteral("3000"));
        unticked->chk->setChecked(false);
        QVERIFY(!unticked->combo->isEnabled());
        QCOMPARE(unticked->combo->currentText(), QStringLiteral("A"));  // kept, greyed out
        QVERIFY(w._get_anchors().isEmpty());
    }

    // The rows are filled in the order 4, 1, 7 but read as 1, 4, 7, giving A 20, B 10, A 30. The
    // second A is kept, not merged or refused.
    void repeated_engine_in_slot_order()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        choose(w.anchor_rows.at(4), QStringLiteral("B"), QStringLiteral("10"));
        choose(w.anchor_rows.at(1), QStringLiteral("A"), QStringLiteral("20"));
        choose(w.anchor_rows.at(7), QStringLiteral("A"), QStringLiteral("30"));
        const QList<Anchor> expected = {{"A", 20}, {"B", 10}, {"A", 30}};
        QCOMPARE(w._get_anchors(), expected);
    }

    void refresh_keeps_or_falls_back()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        choose(w.anchor_rows.at(0), QStringLiteral("A"), QStringLiteral("1"));
        choose(w.anchor_rows.at(1), QStringLiteral("B"), QStringLiteral("2"));
        // A disappears and B moves from item 2 to item 1. Row 0 falls back to item 0 with its tick
        // and Elo kept, while row 1 still shows B, so the choice is carried over by name and not
        // by index.
        w._set_engines({QStringLiteral("B"), QStringLiteral("C")});
        QCOMPARE(w.anchor_rows.at(0)->combo->currentIndex(), 0);
        QVERIFY(w.anchor_rows.at(0)->chk->isChecked());
        QCOMPARE(w.anchor_rows.at(0)->elo_edit->text(), QStringLiteral("1"));
        QCOMPARE(w.anchor_rows.at(1)->combo->currentText(), QStringLiteral("B"));
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"B", 2}}));
    }

    // The tick and the Elo are applied even when the name is unknown, but the combo stays on item
    // 0 and the row gives no anchor. A caller that needs the anchor must put the name in the list
    // first.
    void set_anchor_with_unknown_name_then_clear()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        AnchorRow *row = w.anchor_rows.at(2);
        row->set_anchor(QStringLiteral("Missing"), -40);
        QVERIFY(row->chk->isChecked());
        QVERIFY(row->combo->isEnabled());
        QCOMPARE(row->combo->currentIndex(), 0);
        QCOMPARE(row->elo_edit->text(), QStringLiteral("-40"));
        QVERIFY(!row->get_anchor());
        row->clear();
        QVERIFY(!row->chk->isChecked());
        QVERIFY(row->elo_edit->text().isEmpty());
    }

    void clear_button_keeps_lists()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A"), QStringLiteral("B")});
        for (AnchorRow *row : w.anchor_rows)
            choose(row, QStringLiteral("B"), QStringLiteral("5"));
        w._btn_clr_anchors->click();
        for (AnchorRow *row : w.anchor_rows) {
            QVERIFY(!row->chk->isChecked());
            QCOMPARE(row->combo->currentIndex(), 0);
            QVERIFY(row->elo_edit->text().isEmpty());
            // The no-engine item, A and B: clearing resets the choice, not the list.
            QCOMPARE(row->combo->count(), 3);
        }
    }

    void item_zero_inactive_in_every_language_data()
    {
        QTest::addColumn<QString>("lang");
        // Takes the codes from i18n, so a newly added language is tested without a change here.
        for (const QString &code : i18n::language_codes())
            QTest::newRow(qPrintable(code)) << code;
    }

    void item_zero_inactive_in_every_language()
    {
        QFETCH(QString, lang);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A")});
        AnchorRow *row = w.anchor_rows.at(0);
        row->chk->setChecked(true);
        row->elo_edit->setText(QStringLiteral("3000"));
        // The text of item 0 changes with the language, so a row has to know it by its index and
        // not by its wording.
        w._set_lang(lang);
        QCOMPARE(row->combo->itemText(0), i18n::tr("no_engine_item"));
        QVERIFY(w._get_anchors().isEmpty());
        // The row was ticked with a good Elo all along; choosing A is enough to make it an anchor.
        row->combo->setCurrentIndex(1);
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"A", 3000}}));
    }

    // Mode 1 greys the rows out but does not empty them, so going back to mode 0 brings the same
    // anchor back.
    void bayeselo_mode_disables_group_and_keeps_slots()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._set_engines({QStringLiteral("A")});
        choose(w.anchor_rows.at(0), QStringLiteral("A"), QStringLiteral("7"));
        w._on_mode_changed(1);
        QVERIFY(!w._btn_pgn->isEnabled());
        QVERIFY(!w.anchor_rows.at(0)->isEnabled());
        w._on_mode_changed(0);
        QVERIFY(w._btn_save_csv->isEnabled());
        QCOMPARE(w._get_anchors(), (QList<Anchor>{{"A", 7}}));
    }
};

QTEST_MAIN(TestAnchorSlots)
#include "test_anchor_slots.moc"
