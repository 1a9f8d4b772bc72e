/*
 * Each anchor slot is a row of controls that is turned into an Anchor only on request, so the
 * widgets themselves hold the state. Ticking the box enables the engine list and the Elo field;
 * set_anchor fills all three controls, and get_anchor reads them back if they form a complete
 * anchor. The engine names live in a list model that several rows may share, so a name has to be
 * in that model before a row can select it. The free functions give the slot number's text and
 * build the engine combo box.
 */
#include "anchors/anchor_row.h"

#include "anchors/engine_combo.h"
#include "anchors/engine_list_model.h"
#include "i18n/catalogue.h"
#include "text/number_text.h"
#include "theme/label_styles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Without a given model the row makes one as its own child, and it is destroyed with the row. A
// given model is only pointed to and must outlive the row's use of it.
AnchorRow::AnchorRow(int index, QWidget *parent, EngineListModel *engines)
    : QWidget(parent), _index(index), _engine_list(engines ? engines : new EngineListModel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);

    const QString dim = theme::slot_label_style();
    auto *number = new QLabel(anchor_slot_number(index) + QLatin1Char('.'), this);
    number->setFixedWidth(26);
    number->setStyleSheet(dim);
    chk = new QCheckBox(this);
    combo = new_engine_combo(this, _engine_list);
    lbl_elo = new QLabel(i18n::tr("lbl_elo"), this);
    lbl_elo->setStyleSheet(dim);
    elo_edit = new QLineEdit(this);
    elo_edit->setFixedWidth(60);
    elo_edit->setPlaceholderText(QStringLiteral("2900"));
    elo_edit->setAlignment(Qt::AlignRight);

    layout->addWidget(number);
    layout->addWidget(chk);
    layout->addWidget(combo);
    layout->addWidget(lbl_elo);
    layout->addWidget(elo_edit);

    connect(chk, &QCheckBox::toggled, this, &AnchorRow::_on_toggle);
    // A new check box is unticked and toggled fires only on a change, so the disabled start state
    // has to be set by hand.
    _on_toggle(false);
    name_controls();
}

void AnchorRow::name_controls()
{
    // The tick box has no text of its own, and the "Elo :" label is the same
    // in every slot: without a name a screen reader cannot tell them apart.
    const int n = _index + 1;
    chk->setAccessibleName(i18n::tr("acc_anchor", {{"n", n}}));
    combo->setAccessibleName(i18n::tr("acc_anchor_engine", {{"n", n}}));
    elo_edit->setAccessibleName(i18n::tr("acc_anchor_elo", {{"n", n}}));
}

// Disabling does not erase anything: an unticked slot keeps its engine and Elo, and ticking it
// again brings them back into use.
void AnchorRow::_on_toggle(bool ticked)
{
    combo->setEnabled(ticked);
    elo_edit->setEnabled(ticked);
}

void AnchorRow::update_lang()
{
    lbl_elo->setText(i18n::tr("lbl_elo"));
    name_controls();
    // Entry 0 is the "no engine" choice, the one item here whose text depends on the language.
    if (combo->count() > 0)
        combo->setItemText(0, i18n::tr("no_engine_item"));
}

QString anchor_slot_number(int index)
{
    // Counts from one, padded with a zero to two digits: index 0 gives "01" and index 9 gives
    // "10".
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QComboBox *new_engine_combo(QWidget *parent, EngineListModel *engines)
{
    auto *combo = new EngineCombo(parent);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Sized by a fixed number of characters, not by its longest item: with
    // thousands of engines, measuring every name on each show or refill is
    // the slowest part of the window, and one long name would widen it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(ENGINE_COMBO_CHARS);
    engines->show_in(combo);
    return combo;
}

void AnchorRow::set_engines(const QStringList &names)
{
    _engine_list->set_names(names);
}

// The name must match an entry exactly, case included. If none matches, the previous choice stays,
// so callers add the name to the list and clear the row first.
void AnchorRow::set_anchor(const QString &name, int elo)
{
    chk->setChecked(true);
    const int found = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
    elo_edit->setText(QString::number(elo));
}

// Gives an anchor only when the box is ticked, an engine is chosen and the Elo reads as a number;
// otherwise nothing.
std::optional<Anchor> AnchorRow::get_anchor() const
{
    if (!chk->isChecked())
        return std::nullopt;
    const QString name = chosen_engine(combo);
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<int> elo = read_truncated_int(elo_edit->text());
    if (!elo)
        return std::nullopt;
    return Anchor{name, *elo};
}

// Makes the same first two tests as get_anchor and must stay in step with it: for a ticked slot
// with an engine, either get_anchor gives an anchor or this returns true.
bool AnchorRow::elo_unreadable() const
{
    if (!chk->isChecked())
        return false;
    if (chosen_engine(combo).isEmpty())
        return false;
    return !read_truncated_int(elo_edit->text());
}

void AnchorRow::clear()
{
    chk->setChecked(false);
    // Goes back to the "no engine" entry, not to -1. Unticking alone would leave the engine and
    // Elo in place, so each control is reset.
    combo->setCurrentIndex(0);
    elo_edit->clear();
}
