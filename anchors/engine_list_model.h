#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStringListModel>

class QComboBox;

// The items an engine list shows: the no-engine item, then the engine names.
// Lists of the same names show one instance, so that thousands of names exist
// once however many lists show them, and a refill is one reset of the model
// instead of one insertion per name and per list, each of which assistive
// technology hears about.
class EngineListModel final : public QStringListModel
{
    Q_OBJECT

public:
    // Holds only the no-engine item, in the current language.
    explicit EngineListModel(QObject *parent = nullptr);

    // Makes `combo` show this model's items.
    void show_in(QComboBox *combo);
    // The combo boxes that show this model.
    QList<QComboBox *> shown_in() const;

    // The names after the no-engine item.
    QStringList names() const;
    // Replaces the names (item 0 becomes the no-engine item of the current
    // language). Every combo box showing the model keeps its choice when that
    // text is still there, item 0 otherwise, without announcing the change.
    void set_names(const QStringList &names);

private:
    QList<QPointer<QComboBox>> _combos;
};

// The engine `combo` has chosen: its text past item 0, which is the
// no-engine item; empty when none is (an engine may bear that item's text).
QString chosen_engine(const QComboBox *combo);
