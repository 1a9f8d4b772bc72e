/*
 * Checks a model that feeds one set of engine names to several combo boxes, together with the
 * combo box class that shows it. Most tests put two combo boxes on one model, refill it with
 * set_names and look at what each box then selects, which signals go out and what a screen reader
 * would find. The names are shared, but the current row belongs to each box. Row 0 is the "no
 * engine" item, so the name at position n of the list sits at row n + 1.
 */
#include "anchors/engine_combo.h"
#include "anchors/engine_list_model.h"
#include "i18n/catalogue.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// Two engine lists showing one model, as the anchor slots do.
struct TwoLists {
    // Owns both combo boxes as their parent, so it must be built before them. Being declared
    // first, it is also destroyed last: the model goes before it, and the boxes outlive the model
    // for a moment.
    QWidget window;
    EngineListModel model;
    EngineCombo *first = new EngineCombo(&window);
    EngineCombo *second = new EngineCombo(&window);

    TwoLists()
    {
        auto *column = new QVBoxLayout(&window);
        column->addWidget(first);
        column->addWidget(second);
        model.show_in(first);
        model.show_in(second);
    }
};

// Looked up at each call, so the text follows the language set at that time. A constant would keep
// the first language.
QString no_engine()
{
    return i18n::tr("no_engine_item");
}

}  // namespace

class TestEngineListModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. One test switches to German, and without this the tests after it
    // would inherit that language.
    void init() { i18n::set_current_lang(QStringLiteral("fr")); }

    void starts_with_the_no_engine_item_alone()
    {
        TwoLists lists;
        // The item is there from construction, before any set_names. stringList() includes it,
        // names() leaves it out.
        QCOMPARE(lists.model.stringList(), QStringList{no_engine()});
        QVERIFY(lists.model.names().isEmpty());
        QCOMPARE(lists.first->count(), 1);
        QCOMPARE(lists.second->currentText(), no_engine());
    }

    void refill_keeps_each_choice_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("first_choice");
        QTest::addColumn<QString>("second_choice");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("first_index");
        QTest::addColumn<int>("second_index");
        // The expected indexes count the "no engine" item: in this list A is row 1, B row 2 and C
        // row 3.
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("both kept, moved") << abc << "B" << "C" << QStringList{"0", "B", "C"} << 2 << 3;
        // C is missing from the new list, so the second box goes from row 3 to row 0, while A
        // stays at row 1.
        QTest::newRow("one gone falls to item 0") << abc << "A" << "C" << QStringList{"A", "B"} << 1 << 0;
        QTest::newRow("no engine stays") << abc << "" << "B" << abc << 0 << 2;
        // After the refill C stands at rows 1 and 3. The first match wins, so the box goes from
        // row 3 to row 1, and A moves from row 1 to row 2.
        QTest::newRow("a repeated name picks its first row")
            << abc << "C" << "A" << QStringList{"C", "A", "C"} << 1 << 2;
        // "alpha" does not match "Alpha", so the choice counts as gone and falls to row 0.
        QTest::newRow("case counts") << QStringList{"alpha"} << "alpha" << "" << QStringList{"Alpha"} << 0 << 0;
        QTest::newRow("emptied") << abc << "A" << "B" << QStringList{} << 0 << 0;
    }

    void refill_keeps_each_choice()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, first_choice);
        QFETCH(QString, second_choice);
        QFETCH(QStringList, after);
        QFETCH(int, first_index);
        QFETCH(int, second_index);
        TwoLists lists;
        lists.model.set_names(before);
        // findText gives -1 when the text is not in the list, as for the empty strings in the rows
        // above. The max turns that into row 0, the "no engine" item.
        lists.first->setCurrentIndex(std::max(0, lists.first->findText(first_choice)));
        lists.second->setCurrentIndex(std::max(0, lists.second->findText(second_choice)));

        // The spies start after the choices are made, so they count only what the refill sends
        // out. Silence is expected even when the row changes, as when C disappears and its box
        // drops from 3 to 0.
        QSignalSpy first_changed(lists.first, &QComboBox::currentIndexChanged);
        QSignalSpy second_changed(lists.second, &QComboBox::currentIndexChanged);
        lists.model.set_names(after);

        QCOMPARE(lists.model.names(), after);
        QCOMPARE(lists.first->count(), after.size() + 1);
        QCOMPARE(lists.first->itemText(0), no_engine());
        QCOMPARE(lists.first->currentIndex(), first_index);
        QCOMPARE(lists.second->currentIndex(), second_index);
        // A refill is no choice of the user's: nothing hears of it.
        QCOMPARE(first_changed.count(), 0);
        QCOMPARE(second_changed.count(), 0);
    }

    void refill_is_one_reset_whatever_the_number_of_names()
    {
        TwoLists lists;
        QStringList names;
        for (int i = 0; i < 2048; ++i)
            names.append(QStringLiteral("Engine %1").arg(i, 4, 10, QLatin1Char('0')));
        // Filling the model name by name would show up here as up to 2048 signals, each making
        // both boxes do work. One reset means one update per box.
        QSignalSpy resets(&lists.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&lists.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&lists.model, &QAbstractItemModel::dataChanged);
        lists.model.set_names(names);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 0);
        // 2048 names and the "no engine" item make 2049 rows, so the last name is at row 2048.
        QCOMPARE(lists.second->count(), 2049);
        QCOMPARE(lists.second->itemText(2048), QStringLiteral("Engine 2047"));
    }

    void no_engine_item_follows_the_language()
    {
        TwoLists lists;
        lists.model.set_names({QStringLiteral("A")});
        i18n::set_current_lang(QStringLiteral("de"));
        // The item is checked after a refill made in the new language, so set_names has to fetch
        // its text again and not only replace the names.
        lists.model.set_names({QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(lists.first->itemText(0), i18n::tr("no_engine_item"));
        // Guards the line above, which would also hold if the language had stayed French on both
        // sides.
        QVERIFY(lists.first->itemText(0) != QStringLiteral("— Aucun moteur —"));
    }

    void type_ahead_moves_only_the_list_typed_in()
    {
        TwoLists lists;
        lists.model.set_names({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        lists.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lists.window));
        lists.first->setFocus();
        // Typing in a closed box selects the first match, here Gamma at row 3. The model is
        // shared, but the typed choice must not reach the second box.
        QTest::keyClicks(lists.first, QStringLiteral("G"));
        QCOMPARE(lists.first->currentText(), QStringLiteral("Gamma"));
        QCOMPARE(lists.second->currentIndex(), 0);
        // Up starts from the row that typing found, going from 3 to 2.
        QTest::keyClick(lists.first, Qt::Key_Up);
        QCOMPARE(lists.first->currentText(), QStringLiteral("Beta"));
        QCOMPARE(lists.second->currentIndex(), 0);
    }

    void closed_list_is_one_accessible_node()
    {
        TwoLists lists;
        QStringList names;
        for (int i = 0; i < 300; ++i)
            names.append(QStringLiteral("E%1").arg(i));
        lists.model.set_names(names);
        lists.first->setAccessibleName(QStringLiteral("Moteur de l'ancre 1"));
        lists.first->setCurrentIndex(lists.first->findText(QStringLiteral("E42")));
        lists.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lists.window));

        // Said as Qt's own combo box with the same items and name is said.
        QComboBox plain(&lists.window);
        // The plain box is on the stack and declared after the lists, so it is destroyed first and
        // leaves its parent before the window deletes its children.
        plain.setModel(&lists.model);
        plain.setAccessibleName(lists.first->accessibleName());
        plain.setCurrentIndex(lists.first->currentIndex());
        QAccessibleInterface *qt_own = QAccessible::queryAccessibleInterface(&plain);
        QAccessibleInterface *closed = QAccessible::queryAccessibleInterface(lists.first);
        QVERIFY(closed);
        QCOMPARE(closed->role(), QAccessible::ComboBox);
        QCOMPARE(closed->text(QAccessible::Value), QStringLiteral("E42"));
        for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            QCOMPARE(closed->text(t), qt_own->text(t));
        QCOMPARE(closed->role(), qt_own->role());
        // While closed, the box hides its 301 rows, so a reader does not walk through them.
        QCOMPARE(closed->childCount(), 0);
        QVERIFY(closed->state().collapsed);

        // Opened, the list and every item are there, as for any combo box.
        lists.first->showPopup();
        // Opening may take a few turns of the event loop, so the check is repeated until it holds
        // or times out.
        QTRY_VERIFY(lists.first->view()->isVisible());
        QAccessibleInterface *open = QAccessible::queryAccessibleInterface(lists.first);
        QCOMPARE(open->childCount(), 1);
        QVERIFY(open->state().expanded);
        QAccessibleInterface *list = open->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        // 300 names and the "no engine" item. E42 is at position 42 of the names and therefore
        // child 43 of the list.
        QCOMPARE(list->childCount(), 301);
        QCOMPARE(list->child(43)->text(QAccessible::Name), QStringLiteral("E42"));
        // Both directions have to agree, since a reader moves down by child and back up by parent
        // and index.
        QCOMPARE(open->indexOfChild(list), 0);
        QCOMPARE(list->parent(), open);

        lists.first->hidePopup();
        QTRY_VERIFY(!lists.first->view()->isVisible());
        // Closing takes the list out of the tree again. The second box was never opened and shows
        // no children either.
        QCOMPARE(QAccessible::queryAccessibleInterface(lists.first)->childCount(), 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(lists.second)->childCount(), 0);
    }

    void show_menu_action_opens_and_closes()
    {
        TwoLists lists;
        lists.model.set_names({QStringLiteral("A")});
        lists.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lists.window));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(lists.second);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // The same action works as a toggle: the first call opens the list, the second closes it.
        // It goes through the accessibility interface, without mouse or keyboard.
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(lists.second->popup_open());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!lists.second->popup_open());
    }
};

QTEST_MAIN(TestEngineListModel)
#include "test_engine_list_model.moc"
