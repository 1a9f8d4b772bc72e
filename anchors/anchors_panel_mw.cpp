// The anchors group of the main window: its button bar and the ten slots.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "anchors/engine_list_model.h"
#include "app/panel_layout.h"
#include "i18n/catalogue.h"
#include "theme/palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

// Captions and tooltips are registered by key in _worded_texts instead of being set on the widgets
// here; a new button with a caption needs its own entry.
QGroupBox *RereRIR::_build_anchors(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    _worded_texts.add(group, WordedPart::Title, "grp_anchors");
    auto *layout = form_panel_layout(group);

    auto *bar = new QHBoxLayout();
    bar->setSpacing(6);
    _btn_pgn = new QPushButton(group);
    _worded_texts.add(_btn_pgn, WordedPart::Text, "btn_pgn_engines");
    _worded_texts.add(_btn_pgn, WordedPart::ToolTip, "tip_pgn_engines");
    connect(_btn_pgn, &QPushButton::clicked, this, [this] { _load_engines_pgn(); });
    _btn_csv = new QPushButton(group);
    _worded_texts.add(_btn_csv, WordedPart::Text, "btn_load_csv");
    connect(_btn_csv, &QPushButton::clicked, this, [this] { _load_anchors_csv(); });
    _btn_save_csv = new QPushButton(group);
    _worded_texts.add(_btn_save_csv, WordedPart::Text, "btn_save_csv");
    connect(_btn_save_csv, &QPushButton::clicked, this, [this] { _save_anchors(); });
    _btn_clr_anchors = new QPushButton(group);
    _worded_texts.add(_btn_clr_anchors, WordedPart::Text, "btn_clear_anchors");
    connect(_btn_clr_anchors, &QPushButton::clicked, this, [this] { _clear_anchors(); });
    bar->addWidget(_btn_pgn);
    bar->addWidget(_btn_csv);
    bar->addWidget(_btn_save_csv);
    bar->addWidget(_btn_clr_anchors);
    bar->addStretch();

    // The inner widget goes into the scroll area before its rows exist, so
    // that the rows are made under their final parent.
    auto *scroll = new QScrollArea(group);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid %1; background: %2; }")
                              .arg(QLatin1String(palette::SLOTLINE), QLatin1String(palette::BGTBL)));
    auto *inner = new QWidget();
    scroll->setWidget(inner);
    inner->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(palette::BGTBL)));
    auto *rows = new QVBoxLayout(inner);
    rows->setSpacing(1);
    rows->setContentsMargins(4, 4, 4, 4);
    // The model has to exist before the rows, whose combo boxes are attached to it on
    // construction. All ten slots share it, so setting the names once updates every slot.
    _slot_engine_list = new EngineListModel(this);
    for (int i = 0; i < MAX_ANCHORS; ++i) {
        auto *row = new AnchorRow(i, inner, _slot_engine_list);
        anchor_rows.append(row);
        rows->addWidget(row);
        // These three signals cover the three things _anchor_rows_shown looks at. A further test
        // there needs its signal connected here, or the area will not follow the change.
        connect(row->chk, &QCheckBox::toggled, this, [this] { _fit_anchors_area(); });
        connect(row->combo, &QComboBox::currentIndexChanged, this, [this] { _fit_anchors_area(); });
        connect(row->elo_edit, &QLineEdit::textChanged, this, [this] { _fit_anchors_area(); });
    }
    rows->addStretch();

    layout->addLayout(bar);
    layout->addWidget(scroll);
    // _fit_anchors_area returns at once while this is null, so it is set when the rows are
    // complete.
    _anchors_scroll = scroll;
    return group;
}

void RereRIR::_clear_anchors()
{
    for (AnchorRow *row : anchor_rows)
        row->clear();
}

// Counts the slots up to the last one in use plus one free slot after it. With none in use this is
// -1 + 2 = 1; with slots 1 and 4 in use it is 3 + 2 = 5, the gap included; with slot 10 in use 11
// is cut to 10.
int RereRIR::_anchor_rows_shown() const
{
    int last_used = -1;
    for (int i = 0; i < anchor_rows.size(); ++i) {
        const AnchorRow *row = anchor_rows.at(i);
        // Any one sign of use is enough, so an unticked slot that still holds an engine or an Elo
        // is counted. Index 0 is the "no engine" entry.
        if (row->chk->isChecked() || row->combo->currentIndex() > 0 || !row->elo_edit->text().isEmpty())
            last_used = i;
    }
    return std::min(int(anchor_rows.size()), last_used + 2);
}

// Works in two steps: it first sets the height limits of the scroll area from the slots to show,
// then moves the splitter so that the group gets that height. The second step needs the new limits
// in place, because the group's size hint depends on them.
void RereRIR::_fit_anchors_area()
{
    if (!_anchors_scroll || anchor_rows.isEmpty())
        return;
    const int shown = _anchor_rows_shown();
    const QWidget *inner = _anchors_scroll->widget();
    const QMargins margins = inner->layout()->contentsMargins();
    // No bottom margin: the area ends where a slot ends, with no sliver of the next one.
    int height = margins.top() + 2 * _anchors_scroll->frameWidth();
    // The rows are measured with the style sheet's sizes, which apply once polished.
    for (int i = 0; i < shown; ++i) {
        anchor_rows.at(i)->ensurePolished();
        // Spacing is added between rows only. With rows 28 high, a frame of 1, a top margin of 4
        // and a spacing of 1, three slots need 4 + 2 + 3 * 28 + 2 = 92.
        height += anchor_rows.at(i)->sizeHint().height() + (i > 0 ? inner->layout()->spacing() : 0);
    }
    // Typing in a slot already in use ends here, so a splitter position the user has chosen is not
    // disturbed.
    if (height == _anchors_scroll->maximumHeight())
        return;
    _anchors_scroll->setMaximumHeight(height);
    // The area may be squeezed down to a single slot, with the others reached by scrolling. Taking
    // the smaller value keeps the minimum from exceeding the maximum just set.
    _anchors_scroll->setMinimumHeight(std::min(height, anchor_rows.first()->sizeHint().height() + margins.top()
                                                           + 2 * _anchors_scroll->frameWidth()));
    // A slot taken into use is shown at once: the area grows into the
    // results' height, as far as the results can give. A slot left frees its
    // height for the results again.
    if (!_splitter || !_grp_anchors || _splitter->indexOf(_grp_anchors) != 0 || !_grp_anchors->isVisible())
        return;
    // Recomputes the layout now; otherwise the size hint read below could still be the one from
    // before the new limits.
    _grp_anchors->layout()->activate();
    QList<int> sizes = _splitter->sizes();
    // A size of 0 means the anchors pane is collapsed, and it is not forced open again.
    if (sizes.size() != 3 || sizes.at(0) <= 0)
        return;
    const int wanted = std::min(_grp_anchors->sizeHint().height(), _grp_anchors->maximumHeight());
    int change = wanted - sizes.at(0);
    // Growth is limited to what the results can give above their minimum. With the anchors at 200,
    // 260 wanted, and the results at 330 with a minimum of 300, the change is min(60, 30) = 30.
    // The inner max keeps the limit from going negative when the results are already below their
    // minimum. A negative change, a shrink, is not limited.
    if (change > 0)
        change = std::min(change, std::max(0, sizes.at(1) - _grp_results->minimumSizeHint().height()));
    if (change == 0)
        return;
    // What one pane gains the other loses, so the total stays the same and the third pane keeps
    // its size.
    sizes[0] += change;
    sizes[1] -= change;
    _splitter->setSizes(sizes);
}

// Slots that give no anchor are skipped, so the result is in slot order but its positions are not
// slot numbers.
QList<Anchor> RereRIR::_get_anchors() const
{
    QList<Anchor> anchors;
    for (const AnchorRow *row : anchor_rows) {
        if (auto anchor = row->get_anchor())
            anchors.append(*anchor);
    }
    return anchors;
}

// Returns true after warning about the first ticked slot that has an engine but no readable Elo,
// and false when there is none. Further such slots are not reported in the same call. The caller
// needs this check because _get_anchors leaves such slots out without a word.
bool RereRIR::_refuse_unreadable_anchor()
{
    for (int i = 0; i < anchor_rows.size(); ++i) {
        const AnchorRow *row = anchor_rows.at(i);
        if (!row->elo_unreadable())
            continue;
        dialogs().warning(this, i18n::tr("dlg_anchor_elo"),
                          i18n::tr("dlg_anchor_elo_d", {{"slot", anchor_slot_number(i)},
                                                        {"name", row->combo->currentText()},
                                                        {"text", row->elo_edit->text()}}));
        return true;
    }
    return false;
}
