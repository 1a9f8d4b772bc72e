/*
 * Refills a list shared by several combo boxes without losing what each one has selected. A refill
 * notes the text of every box, resets the model once, then puts each box on the row that now holds
 * its text. Row 0 is reserved for the no-engine item, so the readers here drop it or take it as no
 * choice.
 */
#include "anchors/engine_list_model.h"

#include "i18n/catalogue.h"

#include <QComboBox>
#include <QHash>
#include <QSignalBlocker>

#include <vector>

EngineListModel::EngineListModel(QObject *parent)
    : QStringListModel(QStringList{i18n::tr("no_engine_item")}, parent)
{
}

void EngineListModel::show_in(QComboBox *combo)
{
    combo->setModel(this);
    _combos.append(combo);
}

QList<QComboBox *> EngineListModel::shown_in() const
{
    QList<QComboBox *> combos;
    for (const QPointer<QComboBox> &combo : _combos) {
        if (combo)
            combos.append(combo.data());
    }
    return combos;
}

QStringList EngineListModel::names() const
{
    QStringList items = stringList();
    if (!items.isEmpty())
        items.removeFirst();
    return items;
}

void EngineListModel::set_names(const QStringList &names)
{
    const QList<QComboBox *> combos = shown_in();
    QStringList remembered;
    // The blockers live until the function returns, so both the reset and the restored rows stay
    // silent.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(std::size_t(combos.size()));
    for (QComboBox *combo : combos) {
        remembered.append(combo->currentText());
        quiet.emplace_back(combo);
    }

    QStringList items;
    items.reserve(names.size() + 1);
    items.append(i18n::tr("no_engine_item"));
    items.append(names);
    // The first row of each text, as an exact look-up of the combo box finds it.
    QHash<QString, int> first_row;
    first_row.reserve(items.size());
    for (int row = 0; row < items.size(); ++row) {
        if (!first_row.contains(items.at(row)))
            first_row.insert(items.at(row), row);
    }
    setStringList(items);

    // After A, B is refilled with B alone, a box on B moves from row 2 to row 1, and one on A
    // falls back to row 0.
    for (int i = 0; i < combos.size(); ++i)
        combos.at(i)->setCurrentIndex(first_row.value(remembered.at(i), 0));
}

QString chosen_engine(const QComboBox *combo)
{
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}
