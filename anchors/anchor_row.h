#pragma once

#include "anchors/anchor.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class EngineListModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// One anchor slot: a tick box, the engine list and a free-text Elo field.
class AnchorRow final : public QWidget
{
    Q_OBJECT

public:
    // The slot's list shows `engines` when given (the other slots show it
    // too), else a list of its own.
    explicit AnchorRow(int index, QWidget *parent = nullptr, EngineListModel *engines = nullptr);

    QCheckBox *chk = nullptr;
    QComboBox *combo = nullptr;
    QLabel *lbl_elo = nullptr;
    QLineEdit *elo_edit = nullptr;

    void _on_toggle(bool ticked);
    void update_lang();
    // Replaces the names of the list the slot shows: in every slot that
    // shares it.
    void set_engines(const QStringList &names);
    void set_anchor(const QString &name, int elo);
    std::optional<Anchor> get_anchor() const;
    // Ticked with an engine chosen, but the Elo does not read (empty, showing
    // only its placeholder, or not a number): meant as an anchor, yet none.
    bool elo_unreadable() const;
    void clear();

private:
    // Names each control for assistive technology, in the current language.
    void name_controls();

    int _index;
    EngineListModel *_engine_list;
};

// A slot's number as its row shows it, before the dot: "01" to "10".
QString anchor_slot_number(int index);

// Characters an engine list is sized for.
inline constexpr int ENGINE_COMBO_CHARS = 20;

// An engine list showing `engines`, sized for ENGINE_COMBO_CHARS characters
// and stretching with its row.
QComboBox *new_engine_combo(QWidget *parent, EngineListModel *engines);
