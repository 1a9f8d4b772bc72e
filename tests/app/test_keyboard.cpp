// The keyboard alone: Enter presses the focused button, and every anchor
// control and engine list carries a name for assistive technology.
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"
#include "results/rating_list.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// Each test builds its own WindowFixture, so focus, table contents and button states don't carry
// over from one test to the next. Presses are counted with a QSignalSpy on the button's clicked
// signal, not by what the button does.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void enter_presses_the_focused_button_data()
    {
        QTest::addColumn<int>("key");
        // Keys and modifiers travel as int and are cast back to their Qt types in the test. The
        // column types here must match those named in QFETCH.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        // The keypad's Enter has a key code of its own and arrives with KeypadModifier set, so
        // code that accepted Return alone, or only keys without modifiers, would fail this row.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space, as before") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Return is no press") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("another key") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
    }

    void enter_presses_the_focused_button()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QPushButton *button : {w.btn_clr, w._btn_copy}) {
            button->setFocus();
            // The spy is made anew for each button, so its count starts at zero and compares
            // directly with the row's expected clicks.
            QSignalSpy clicked(button, &QPushButton::clicked);
            QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(clicked.size(), clicks);
        }
    }

    // A disabled button stays unpressed, and a held key presses once.
    void enter_spares_disabled_buttons_and_repeats()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        // No run has been started, which is what leaves the stop button disabled; without this
        // check a count of zero would prove little.
        QVERIFY(!w._btn_stop->isEnabled());
        QSignalSpy stopped(w._btn_stop, &QPushButton::clicked);
        QTest::keyClick(w._btn_stop, Qt::Key_Return);
        QCOMPARE(stopped.size(), 0);

        QSignalSpy cleared(w.btn_clr, &QPushButton::clicked);
        QTest::keyPress(w.btn_clr, Qt::Key_Return);
        // The last argument marks the event as an auto-repeat. keyPress sends no release, so the
        // key counts as still held: one real press and two repeats must add up to one click.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w.btn_clr, &repeat);
        QApplication::sendEvent(w.btn_clr, &repeat);
        QCOMPARE(cleared.size(), 1);
    }

    // The boxes' buttons take Enter too: the filter serves every window.
    void enter_presses_a_box_button()
    {
        // The fixture isn't read below, and the box isn't a child of its window; it is there so
        // that the box gets its key while a window is set up.
        WindowFixture fx;
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"));
        QPushButton *other = box.addButton(QStringLiteral("other"), QMessageBox::RejectRole);
        box.addButton(QStringLiteral("default"), QMessageBox::AcceptRole);
        QSignalSpy clicked(other, &QPushButton::clicked);
        // The key goes to the reject button although the box also has an accept button, so the
        // button that receives Enter is the one that must be pressed.
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
    }

    void anchor_controls_are_named()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QCOMPARE(w.anchor_rows.size(), 10);
        QSet<QString> names;
        for (int i = 0; i < w.anchor_rows.size(); ++i) {
            const AnchorRow *row = w.anchor_rows.at(i);
            const QString n = QString::number(i + 1);
            QCOMPARE(row->chk->accessibleName(), QStringLiteral("Ancre ") + n);
            QCOMPARE(row->elo_edit->accessibleName(), QStringLiteral("Elo de l'ancre ") + n);
            QCOMPARE(row->combo->accessibleName(), QStringLiteral("Moteur de l'ancre ") + n);
            // A set drops duplicates: 10 rows with 3 controls each give 30 names only if no two
            // controls share one.
            names << row->chk->accessibleName() << row->elo_edit->accessibleName() << row->combo->accessibleName();
        }
        QCOMPARE(names.size(), 30);
        QCOMPARE(w._bayes_anchor_combo->accessibleName(), QStringLiteral("Moteur de l'ancre BayesElo"));
        QCOMPARE(w._bayes_anchor_elo->accessibleName(), QStringLiteral("Elo de l'ancre BayesElo"));
    }

    // The results table is one Tab stop: the arrow keys move its current
    // cell, Tab goes on to the next control and Shift+Tab comes back.
    void results_table_is_one_tab_stop()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w._display(write_rating_list({{1, QStringLiteral("A"), 30.0, 2.0, 3, 67},
                                      {2, QStringLiteral("B"), 20.0, 1.5, 3, 50},
                                      {3, QStringLiteral("C"), 10.0, 1.0, 3, 33}}));
        QCOMPARE(w.table->rowCount(), 3);
        w.show();
        // Qt gives keyboard focus only within the active window, so the window must be active
        // before the table's focus is checked.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.table->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.table));
        w.table->setCurrentCell(0, 0);

        // From cell (0, 0), Down and then Right lead to (1, 1), which shows that both arrows moved
        // the cell and that neither left the table.
        QTest::keyClick(w.table, Qt::Key_Down);
        QTest::keyClick(w.table, Qt::Key_Right);
        QCOMPARE(w.table->currentRow(), 1);
        QCOMPARE(w.table->currentColumn(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.table));

        // The control after the table in the focus chain that Tab can reach.
        QWidget *next = w.table->nextInFocusChain();
        // The focus chain is a ring, so the search ends at the table itself if nothing else
        // qualifies. It passes over widgets that don't take Tab, are hidden or disabled, or lie
        // inside the table.
        while (next != w.table
               && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()
                   || w.table->isAncestorOf(next)))
            next = next->nextInFocusChain();
        QVERIFY(next != w.table);

        QTest::keyClick(w.table, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        // Tab moved no cell.
        QCOMPARE(w.table->currentRow(), 1);
        QCOMPARE(w.table->currentColumn(), 1);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. It is sent to the control
        // that now has the focus, and the table must come back with its current cell unmoved.
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.table));
        QCOMPARE(w.table->currentColumn(), 1);
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
