// The window's layout as the user sees it: how many ranking rows show, how
// the slot area and the console are sized, the remembered splitter, the mode
// buttons driven without a mouse, and the Tab order.
#include "support/files.h"
#include "support/standin_control.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Rows of the ranking that fit in the table's viewport, whole rows only.
int visible_row_capacity(const RereRIR &w)
{
    // Every row is taken to be as tall as row 0, and the integer division drops a row cut at the
    // bottom: 200 px of viewport with 30 px rows give 6. A table without rows has a row height of
    // 0, which must not reach the division.
    const int row_height = w.table->rowHeight(0);
    return row_height > 0 ? w.table->viewport()->height() / row_height : 0;
}

// Resizes before showing, so that the first layout is already done at the asked size. A window
// whose minimum is larger than `size` fails the last comparison, so each call also checks that the
// window can be that small.
void show_at(RereRIR &w, const QSize &size)
{
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(w.size(), size);
}

// Shows a real calculator's ranking of eight engines, as after a run.
void show_ranking(RereRIR &w)
{
    const QString text = QString::fromUtf8(read_bytes(fixture_path("ordo-rating.txt")));
    QCOMPARE(w._display(text), 8);
    w._set_engines({QStringLiteral("EngineA"), QStringLiteral("EngineB")});
    // Lets the pending layout requests run, so that callers measure the table with its rows in
    // place.
    QApplication::processEvents();
}

// The slot area's viewport shows slot `index` whole, without scrolling.
bool slot_fully_shown(RereRIR &w, int index)
{
    // mapTo takes the scroll offset in, so a row scrolled off the top has a negative y. A viewport
    // 100 px high holds a 30 px row at y 70 but not at y 71; the row's whole width has to fit as
    // well.
    QWidget *viewport = w._anchors_scroll->viewport();
    const AnchorRow *row = w.anchor_rows.at(index);
    const QRect in_viewport(row->mapTo(viewport, QPoint(0, 0)), row->size());
    return viewport->rect().contains(in_viewport);
}

// `window` has to be an ancestor of `widget`, as mapTo demands; it need not be a top-level window,
// and seen_at also passes the slots' column.
QRect rect_in_window(const QWidget *widget, const QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Where two controls are seen, to compare them: two slots of the anchors
// area by their places in its scrolled column, a slot and a control outside
// it by the area's place.
std::pair<QRect, QRect> seen_at(RereRIR &w, const QWidget *a, const QWidget *b)
{
    QWidget *inner = w._anchors_scroll->widget();
    const bool a_in = inner->isAncestorOf(a);
    const bool b_in = inner->isAncestorOf(b);
    // Places in the column do not move with scrolling, so slots that are out of sight still
    // compare in their true order.
    if (a_in && b_in)
        return {rect_in_window(a, inner), rect_in_window(b, inner)};
    // A slot far down the column would map to a point below the area's edge, level with controls
    // it has nothing to do with. The whole area stands in for it instead.
    const QRect area = rect_in_window(w._anchors_scroll, &w);
    return {a_in ? area : rect_in_window(a, &w), b_in ? area : rect_in_window(b, &w)};
}

// The controls that Tab stops at, in the order Tab visits them.
QList<QWidget *> tab_chain(RereRIR &w)
{
    QList<QWidget *> chain;
    QWidget *start = w.centralWidget();
    QWidget *next = start->nextInFocusChain();
    // The focus chain is a ring, so the walk is over once it is back at the start.
    while (next && next != start && chain.size() < 500) {
        // The TabFocus bit is also part of StrongFocus and WheelFocus, but not of ClickFocus.
        // isVisibleTo keeps controls that are merely scrolled out of sight and drops those in a
        // hidden group.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(&w) && next->isEnabled()
            && w.isAncestorOf(next) && !chain.contains(next))
            chain.append(next);
        next = next->nextInFocusChain();
    }
    return chain;
}

// Names a control in failure messages. Reading `text` as a property works for buttons and line
// edits alike, and gives an empty string for a widget that has no such property.
QString describe(const QWidget *widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName()
        + QLatin1Char(' ') + widget->property("text").toString();
}

}  // namespace

// Each test builds its own window through WindowFixture and reads the window's widgets directly.
// Checks that wait for the layout use the QTRY_ macros; the plain ones after them rely on the
// layout having settled.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void ranking_rows_shown_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("bayes");
        // The least number of whole rows, not an exact count; both modes must reach the same one.
        QTest::addColumn<int>("rows");
        QTest::newRow("900x780 ordo") << QSize(900, 780) << false << 6;
        QTest::newRow("900x780 bayeselo") << QSize(900, 780) << true << 6;
        QTest::newRow("1280x1024 ordo") << QSize(1280, 1024) << false << 12;
        QTest::newRow("1280x1024 bayeselo") << QSize(1280, 1024) << true << 12;
    }

    void ranking_rows_shown()
    {
        QFETCH(QSize, size);
        QFETCH(bool, bayes);
        QFETCH(int, rows);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The mode is chosen before the window is shown, so its first layout is already the one
        // for that mode.
        if (bayes)
            w._rb_bayeselo->click();
        show_at(w, size);
        show_ranking(w);
        QTRY_VERIFY2(visible_row_capacity(w) >= rows,
                     qPrintable(QStringLiteral("%1 rows fit").arg(visible_row_capacity(w))));
        // Even at 1024 px the console may not take height that the ranking could use.
        QVERIFY(w.console->height() <= 120);
    }

    void width_holds_at_900_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("file");
        for (const QString &lang : i18n::language_codes()) {
            // newRow copies the tag, so the temporary string behind qPrintable need not outlive
            // the call.
            QTest::newRow(qPrintable(lang + QStringLiteral(", Ordo's errors")))
                << lang << QStringLiteral("ordo-rating-sim-anchored.txt");
            QTest::newRow(qPrintable(lang + QStringLiteral(", from the score")))
                << lang << QStringLiteral("ordo-rating.txt");
        }
    }

    // A ranking shown in any language leaves the window at 900 px: the count
    // label gives way (its whole text in its tooltip), the bar's buttons
    // keep their whole texts.
    void width_holds_at_900()
    {
        QFETCH(QString, lang);
        QFETCH(QString, file);
        WindowFixture fx;
        RereRIR &w = fx.w();
        // The size comes first and the language second: longer texts then push against a window
        // already at 900 px, which is the case in which it could grow.
        show_at(w, QSize(900, 780));
        w._set_lang(lang);
        QCOMPARE(w._display(QString::fromUtf8(read_bytes(fixture_path(file.toLatin1().constData())))), 8);
        QApplication::processEvents();
        // The panels fit the width: their content needs no sideways scrolling.
        const int content_width = w._content_scroll->widget()->minimumSizeHint().width();
        QVERIFY2(content_width <= 900, qPrintable(QString::number(content_width)));
        // A scroll bar with a maximum of 0 has nothing to scroll to.
        QTRY_COMPARE(w._content_scroll->horizontalScrollBar()->maximum(), 0);
        QTRY_COMPARE(w.size(), QSize(900, 780));
        const QString whole = w._count_text();
        // The text opens with the number of engines in every language, so this check needs no
        // translation.
        QVERIFY(whole.startsWith(QStringLiteral("8 ")));
        QCOMPARE(w.lbl_count->text(), whole);
        QCOMPARE(w.lbl_count->toolTip(), whole);
        const QString shown = w.lbl_count->shown_text();
        // The label's text() keeps the whole wording while shown_text() may be cut. A cut text
        // needs at least two characters before the ellipsis: "8 …" passes, "8…" does not.
        QVERIFY2(shown == whole || (shown.endsWith(QStringLiteral("…")) && shown.size() > 2), qPrintable(shown));
        for (QPushButton *b : {w._btn_copy, w._btn_save_res, w._btn_tournament})
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }

    void growing_window_only_grows_results()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_at(w, QSize(900, 780));
        show_ranking(w);
        const int anchors = w._grp_anchors->height();
        const int console = w._grp_console->height();
        const int results = w._grp_results->height();
        show_at(w, QSize(900, 1000));
        // The window grows from 780 to 1000 px, and all 220 px must go to the results. Waiting
        // here lets the two heights below be compared without a retry.
        QTRY_COMPARE(w._grp_results->height(), results + 220);
        QCOMPARE(w._grp_anchors->height(), anchors);
        QCOMPARE(w._grp_console->height(), console);
        QVERIFY(w.console->height() <= 120);
    }

    void slot_area_fits_slots_in_use_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("how");
        // The count is the used slot's index plus two: the slots up to it and one free slot. Slot
        // 3 gives 5, and -1, for none, gives 1. Slot 9 gives 10 rather than 11, as no slot follows
        // it.
        QTest::addColumn<int>("rows");
        QTest::newRow("none in use") << -1 << QString() << 1;
        QTest::newRow("first ticked") << 0 << QStringLiteral("tick") << 2;
        QTest::newRow("fourth ticked") << 3 << QStringLiteral("tick") << 5;
        QTest::newRow("third holds an engine") << 2 << QStringLiteral("engine") << 4;
        QTest::newRow("sixth holds an Elo") << 5 << QStringLiteral("elo") << 7;
        QTest::newRow("last ticked") << 9 << QStringLiteral("tick") << 10;
    }

    // The area shows every slot in use and one free slot after them, whole and
    // without scrolling; the slots past them are reached by scrolling.
    void slot_area_fits_slots_in_use()
    {
        QFETCH(int, slot);
        QFETCH(QString, how);
        QFETCH(int, rows);
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_at(w, QSize(1280, 1024));
        show_ranking(w);
        // With an empty `how` no branch runs, so the -1 of that row is never used as an index.
        if (how == QLatin1String("tick"))
            w.anchor_rows.at(slot)->chk->setChecked(true);
        else if (how == QLatin1String("engine"))
            w.anchor_rows.at(slot)->combo->setCurrentIndex(1);
        else if (how == QLatin1String("elo"))
            w.anchor_rows.at(slot)->elo_edit->setText(QStringLiteral("3000"));
        QCOMPARE(w._anchor_rows_shown(), rows);
        for (int i = 0; i < rows; ++i)
            QTRY_VERIFY2(slot_fully_shown(w, i), qPrintable(QString::number(i)));
        // When all the slots show, there is no slot past them to look at and nothing to scroll to.
        if (rows < MAX_ANCHORS) {
            QVERIFY(!slot_fully_shown(w, rows));
            QVERIFY(w._anchors_scroll->verticalScrollBar()->maximum() > 0);
        }
        // Taking the slot out of use gives the height back to the results.
        const int results = w._grp_results->height();
        // The height of the results is taken before this call, to have something to compare the
        // gain with.
        w._clear_anchors();
        QCOMPARE(w._anchor_rows_shown(), 1);
        // With one row shown from the start, clearing changes nothing and there is no height to
        // give back.
        if (rows > 1)
            QTRY_VERIFY(w._grp_results->height() > results);
    }

    void splitter_sizes_are_remembered()
    {
        WindowFixture fx;
        QList<int> wanted;
        {
            // The reference stays inside this scope because the window it names is destroyed
            // before the second one is made.
            RereRIR &w = fx.w();
            show_at(w, QSize(900, 780));
            QList<int> sizes = w._splitter->sizes();
            QCOMPARE(sizes.size(), 3);
            // The console made smaller, the results get the difference.
            const QList<int> before = sizes;
            // Equal and opposite changes keep the sum, so the splitter has no surplus to share out
            // among the panes.
            sizes[1] += 30;
            sizes[2] -= 30;
            w._splitter->setSizes(sizes);
            QApplication::processEvents();
            // The sizes are read back because the splitter may adjust those asked for to its
            // panes' limits; the values it really took are the ones to be remembered.
            wanted = w._splitter->sizes();
            QVERIFY(wanted.at(2) < before.at(2));
            QVERIFY(wanted.at(1) > before.at(1));
            w.close();
        }
        fx.window.reset();
        RereRIR &again = fx.make();
        // The second window gets the same size, since another height would be shared out anew and
        // the sizes could not be compared.
        show_at(again, QSize(900, 780));
        QTRY_COMPARE(again._splitter->sizes(), wanted);
    }

    void back_from_bayeselo_shows_the_slots_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("same window") << false;
        QTest::newRow("closed in BayesElo mode, restarted") << true;
    }

    // The slots put away in BayesElo mode come back whole in Ordo mode, also
    // after a start in BayesElo mode with the splitter's sizes restored.
    void back_from_bayeselo_shows_the_slots()
    {
        QFETCH(bool, restart);
        WindowFixture fx;
        // A pointer and not a reference, because the restart puts another window in its place.
        RereRIR *w = fx.window.get();
        show_at(*w, QSize(900, 780));
        show_ranking(*w);
        // Slot 1 in use means three slots to show: 0, 1 and the free slot 2, which the loop at the
        // end looks for.
        w->anchor_rows.at(1)->chk->setChecked(true);
        w->_rb_bayeselo->click();
        QApplication::processEvents();
        QVERIFY(w->_grp_anchors->isHidden());
        if (restart) {
            w->close();
            fx.window.reset();
            w = &fx.make();
            show_at(*w, QSize(900, 780));
            show_ranking(*w);
            QCOMPARE(w->_calc_mode, QStringLiteral("bayeselo"));
            // Ticking a box that is already ticked changes nothing, so the rest holds whether or
            // not the restart brought the tick back.
            w->anchor_rows.at(1)->chk->setChecked(true);
        }
        // With the slots hidden the table has room for six rows. Once they are back, three are
        // enough.
        QTRY_VERIFY(visible_row_capacity(*w) >= 6);
        w->_rb_ordo->click();
        QVERIFY(w->_grp_anchors->isVisible());
        for (int i = 0; i < 3; ++i)
            QTRY_VERIFY2(slot_fully_shown(*w, i), qPrintable(QString::number(i)));
        QVERIFY(visible_row_capacity(*w) >= 3);
    }

    void mode_follows_the_ticked_button_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << QStringLiteral("click");
        QTest::newRow("toggled from code") << QStringLiteral("toggle");
        QTest::newRow("arrow key") << QStringLiteral("key");
        QTest::newRow("accessibility toggle") << QStringLiteral("a11y toggle");
        QTest::newRow("accessibility press") << QStringLiteral("a11y press");
    }

    void mode_follows_the_ticked_button()
    {
        QFETCH(QString, how);
        WindowFixture fx;
        RereRIR &w = fx.w();
        show_at(w, QSize(900, 780));
        // `from` is the button ticked so far; only the key case needs it, as the arrow is sent to
        // the button that has the focus.
        const auto tick = [&](QRadioButton *button, QRadioButton *from) {
            if (how == QLatin1String("click")) {
                button->click();
            } else if (how == QLatin1String("toggle")) {
                button->toggle();
            } else if (how == QLatin1String("key")) {
                // A widget has the keyboard focus only in the active window, so the window is
                // activated before the focus is set and waited for.
                w.activateWindow();
                from->setFocus();
                QTRY_VERIFY(from->hasFocus());
                // Arrow keys move the tick within a group of radio buttons, right to the next one
                // and left to the one before.
                QTest::keyClick(from, button == w._rb_bayeselo ? Qt::Key_Right : Qt::Key_Left);
            } else {
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
                QVERIFY(face && face->actionInterface());
                face->actionInterface()->doAction(how.endsWith(QLatin1String("toggle"))
                                                      ? QAccessibleActionInterface::toggleAction()
                                                      : QAccessibleActionInterface::pressAction());
            }
        };

        tick(w._rb_bayeselo, w._rb_ordo);
        // Each way in must change both the button and the mode behind it; a tick without the mode
        // would leave the window showing one calculator and using the other.
        QTRY_VERIFY(w._rb_bayeselo->isChecked());
        QTRY_COMPARE(w._calc_mode, QStringLiteral("bayeselo"));
        QVERIFY(!w._grp_anchors->isEnabled());
        QVERIFY(w._grp_bayes_opts->isVisible());
        QCOMPARE(w._grp_console->title(), QStringLiteral("Console BayesElo"));
        QCOMPARE(w._mode_badge->objectName(), QStringLiteral("mode_badge_bayes"));

        // The way back is tested too, so that each way in is seen to leave either mode.
        tick(w._rb_ordo, w._rb_bayeselo);
        QTRY_VERIFY(w._rb_ordo->isChecked());
        QTRY_COMPARE(w._calc_mode, QStringLiteral("ordo"));
        QVERIFY(w._grp_anchors->isEnabled());
        QVERIFY(!w._grp_bayes_opts->isVisible());
        QCOMPARE(w._mode_badge->objectName(), QStringLiteral("mode_badge_ordo"));
    }

    void tab_follows_visual_order_data()
    {
        QTest::addColumn<bool>("bayes");
        QTest::newRow("ordo") << false;
        QTest::newRow("bayeselo") << true;
    }

    // Each control Tab reaches is below the previous one, or on the same row
    // and to its right; every control that takes focus is reached.
    void tab_follows_visual_order()
    {
        QFETCH(bool, bayes);
        WindowFixture fx;
        RereRIR &w = fx.w();
        if (bayes)
            w._rb_bayeselo->click();
        show_at(w, QSize(900, 780));
        show_ranking(w);
        const QList<QWidget *> chain = tab_chain(w);
        // Keeps the loop below from passing merely because hardly any control was collected.
        QVERIFY(chain.size() > 20);
        for (int i = 1; i < chain.size(); ++i) {
            const auto [a, b] = seen_at(w, chain.at(i - 1), chain.at(i));
            // A control that starts lower counts as below even where the two overlap: after a top
            // of 100, a top of 104 will do.
            const bool below = b.top() >= a.bottom() - 1 || b.top() > a.top();
            // This covers a neighbour on the right that starts a little higher. After a control
            // from 100 to 129, one from 97 to 132 passes if its left edge is further right.
            const bool same_row_right = b.top() < a.bottom() && b.bottom() > a.top() && b.left() > a.left();
            // Equal rectangles contain each other, so two controls seen at the same place pass.
            const bool inside = a.contains(b);
            QVERIFY2(below || same_row_right || inside,
                     qPrintable(describe(chain.at(i - 1)) + QStringLiteral(" -> ") + describe(chain.at(i))));
        }
        QList<QWidget *> expected = {w._flag_btns.value(QStringLiteral("fr")), w.btn_run, w._rb_ordo,
                                     w._fle.value(QStringLiteral("pgn")), w._btn_copy, w.table};
        // Ordo's options are disabled in BayesElo mode, like its anchor slots.
        if (bayes)
            expected << w._bayes_anchor_combo << w._fle.value(QStringLiteral("bayeselo"));
        else
            expected << w.chk_white << w._chk_simulations << w._btn_pgn << w.anchor_rows.at(0)->chk;
        // These two are checked both ways: reached in Ordo mode and left out in BayesElo mode. The
        // casts give the braced list a single element type.
        for (QWidget *widget : {static_cast<QWidget *>(w.chk_white), static_cast<QWidget *>(w._chk_simulations)})
            QCOMPARE(chain.contains(widget), !bayes);
        for (QWidget *widget : std::as_const(expected))
            QVERIFY2(chain.contains(widget), qPrintable(describe(widget)));
    }
};

// Starts a QApplication, which widgets need. The moc output is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
