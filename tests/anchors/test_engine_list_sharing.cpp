/*
 * Checks in the full window that the anchor slots share one model of engine names while the
 * Bayeselo box has its own. Sharing must not mix up the choices of the slots, and the tree a
 * screen reader walks must not grow with the names. The tests use 2,048 names, which arrive either
 * through _set_engines or from a PGN path restored from the settings.
 */
#include "support/files.h"
#include "support/window_fixture.h"

#include "anchors/anchor_row.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// The index padded to four digits keeps the names distinct and in text order up to 10,000 of them.
// The second number only varies the text: for i = 13 it is 102947 % 100000 = 2947.
QStringList archive_names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Engine %1 dev-%2").arg(i, 4, 10, QLatin1Char('0')).arg(i * 7919 % 100000));
    return names;
}

// Every node a screen reader reaches from `iface`, as it reads a new window.
int accessible_nodes(QAccessibleInterface *iface)
{
    if (!iface || !iface->isValid())
        return 0;
    // Counts the node itself and then everything below it, so a closed combo box without children
    // gives 1.
    int nodes = 1;
    for (int i = 0; i < iface->childCount(); ++i)
        nodes += accessible_nodes(iface->child(i));
    return nodes;
}

}  // namespace

class TestEngineListSharing : public QObject
{
    Q_OBJECT

private slots:
    void slots_show_one_list_and_bayeselo_its_own()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        QAbstractItemModel *shared = w.anchor_rows.first()->combo->model();
        for (AnchorRow *row : w.anchor_rows)
            QCOMPARE(row->combo->model(), shared);
        QVERIFY(w._bayes_anchor_combo->model() != shared);
        w._set_engines(archive_names(2048));
        QCOMPARE(shared->rowCount(), 2049);
        QCOMPARE(w._bayes_anchor_combo->count(), 2049);
        // Asks a slot other than the first, to show that the last name, at row 2048, is reached
        // through the shared model.
        QCOMPARE(w.anchor_rows.at(6)->combo->itemText(2048), archive_names(2048).last());
    }

    void screen_reader_does_not_walk_every_list()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The count without engines is the baseline for all later ones in this test.
        const int empty = accessible_nodes(QAccessible::queryAccessibleInterface(&w));
        w._set_engines(archive_names(2048));
        const int full = accessible_nodes(QAccessible::queryAccessibleInterface(&w));
        // With eleven lists of 2,048 engines each in the tree, it held over 22,000 nodes.
        QCOMPARE(full, empty);

        // The list the user opens is read in full, and only that one.
        QComboBox *combo = w.anchor_rows.at(2)->combo;
        combo->setEnabled(true);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        const int opened = accessible_nodes(QAccessible::queryAccessibleInterface(&w));
        // The open list adds 2,049 items, that is 2,048 names and the "no engine" item, and a few
        // nodes around them. Staying below twice that number shows that no second list came into
        // the tree.
        QVERIFY2(opened >= empty + 2049 && opened < empty + 2 * 2049, qPrintable(QString::number(opened)));
        combo->hidePopup();
        QTRY_COMPARE(accessible_nodes(QAccessible::queryAccessibleInterface(&w)), empty);
    }

    void choices_stay_apart_through_the_shared_list()
    {
        WindowFixture fx;
        RereRIR &w = fx.w();
        const QStringList names = archive_names(2048);
        w._set_engines(names);
        // Positions in the name list for the first four slots, taking in both ends of it. The row
        // in the box is one higher, which is why the choice below goes through findText.
        const QList<int> chosen = {5, 2047, 0, 1024};
        for (int i = 0; i < chosen.size(); ++i) {
            AnchorRow *row = w.anchor_rows.at(i);
            row->chk->setChecked(true);
            row->combo->setCurrentIndex(row->combo->findText(names.at(chosen.at(i))));
            // The rating carries the index of the slot, so an anchor read back later shows where
            // it came from: 3002 belongs to index 2.
            row->elo_edit->setText(QString::number(3000 + i));
        }
        w._bayes_anchor_combo->setCurrentIndex(w._bayes_anchor_combo->findText(names.at(77)));

        // A new scan without slot 2's engine: the others keep theirs.
        QStringList rescanned = names;
        rescanned.removeAt(2047);
        // Pushes all remaining names down by one: position 5 moves from row 6 to row 7. A slot
        // that kept its row number would now show the wrong engine.
        rescanned.prepend(QStringLiteral("Aardvark 1.0"));
        w._set_engines(rescanned);
        // 3001 is absent. The slot at index 1 is still checked but has fallen to the "no engine"
        // item, and such a slot gives no anchor.
        const QList<Anchor> expected = {{names.at(5), 3000}, {names.at(0), 3002}, {names.at(1024), 3003}};
        QCOMPARE(w._get_anchors(), expected);
        QVERIFY(w.anchor_rows.at(1)->chk->isChecked());
        QCOMPARE(w.anchor_rows.at(1)->combo->currentIndex(), 0);
        QCOMPARE(w.anchor_rows.at(4)->combo->currentIndex(), 0);
        QCOMPARE(w._bayes_anchor_combo->currentText(), names.at(77));

        // A choice in one slot leaves the others as they are.
        w.anchor_rows.at(4)->combo->setCurrentIndex(1);
        QCOMPARE(w.anchor_rows.at(4)->combo->currentText(), QStringLiteral("Aardvark 1.0"));
        QCOMPARE(w._get_anchors(), expected);
    }

    void restored_archive_fills_every_list()
    {
        QTemporaryDir dir;
        QByteArray pgn;
        const QStringList names = archive_names(2048);
        // Game i pairs name i with the next one, and the modulo lets the last play the first. Each
        // name thus occurs twice, yet the scan must give 2048 and not 4096.
        for (int i = 0; i < names.size(); ++i)
            pgn += "[White \"" + names.at(i).toUtf8() + "\"]\n[Black \"" + names.at((i + 1) % 2048).toUtf8()
                   + "\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n\n";
        const QString path = write_in(dir, "archive.pgn", pgn);
        WindowFixture fx(false);
        {
            // The settings have to be stored before make() builds the window that restores them.
            // The block ends the life of this object first, and its destructor writes out what is
            // pending.
            QSettings settings{QLatin1String(ORG), QLatin1String(APP)};
            settings.setValue(QStringLiteral("file_pgn"), path);
            settings.setValue(QStringLiteral("bayes_anchor_name"), names.at(1500));
        }
        RereRIR &w = fx.make();
        QCOMPARE(w._engines.size(), 2048);
        for (AnchorRow *row : w.anchor_rows)
            QCOMPARE(row->combo->count(), 2049);
        // This holds only if the names are in the box by the time the stored anchor is selected.
        QCOMPARE(w._bayes_anchor_combo->currentText(), names.at(1500));
        QCOMPARE(accessible_nodes(QAccessible::queryAccessibleInterface(w.anchor_rows.at(9)->combo)), 1);
    }
};

QTEST_MAIN(TestEngineListSharing)
#include "test_engine_list_sharing.moc"
