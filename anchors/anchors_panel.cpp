// The anchors group of the main window: its button bar and the ten slots.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "i18n/catalogue.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Builds the button bar and the scrolling slots and fills anchor_rows, which the load, save and
// clear actions then work on. It appends, so it is meant to run once per window.
QGroupBox *RereRIR::_build_anchors(QWidget *parent)
{
    auto *group = new QGroupBox(i18n::tr("grp_anchors"), parent);
    auto *layout = new QVBoxLayout(group);
    layout->setSpacing(4);
    layout->setContentsMargins(8, 12, 8, 6);

    auto *bar = new QHBoxLayout();
    bar->setSpacing(6);
    _btn_pgn = new QPushButton(i18n::tr("btn_pgn_engines"), group);
    _btn_pgn->setToolTip(i18n::tr("tip_pgn_engines"));
    connect(_btn_pgn, &QPushButton::clicked, this, [this] { _load_engines_pgn(); });
    _btn_csv = new QPushButton(i18n::tr("btn_load_csv"), group);
    connect(_btn_csv, &QPushButton::clicked, this, [this] { _load_anchors_csv(); });
    _btn_save_csv = new QPushButton(i18n::tr("btn_save_csv"), group);
    connect(_btn_save_csv, &QPushButton::clicked, this, [this] { _save_anchors(); });
    _btn_clr_anchors = new QPushButton(i18n::tr("btn_clear_anchors"), group);
    connect(_btn_clr_anchors, &QPushButton::clicked, this, [this] { _clear_anchors(); });
    bar->addWidget(_btn_pgn);
    bar->addWidget(_btn_csv);
    bar->addWidget(_btn_save_csv);
    bar->addWidget(_btn_clr_anchors);
    bar->addStretch();

    // The inner widget goes into the scroll area before its rows exist, so
    // that the rows are made under their final parent.
    auto *scroll = new QScrollArea(group);
    // Lets the inner widget follow the width of the area. With the horizontal bar off, a wider
    // widget could not be scrolled sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows that need more than 310 pixels together are reached by scrolling down.
    scroll->setMaximumHeight(310);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border: 1px solid #252010; background: #0b0a07; }"));
    auto *inner = new QWidget();
    scroll->setWidget(inner);
    inner->setStyleSheet(QStringLiteral("background: #0b0a07;"));
    auto *rows = new QVBoxLayout(inner);
    rows->setSpacing(1);
    rows->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < MAX_ANCHORS; ++i) {
        // No model is passed, so each slot makes its own engine list, and names set through one
        // row do not reach the others.
        auto *row = new AnchorRow(i, inner);
        // The position in anchor_rows is the slot's index; loading a file places its anchors by
        // that position.
        anchor_rows.append(row);
        rows->addWidget(row);
    }
    // The stretch takes any spare height, which keeps the rows together at the top.
    rows->addStretch();

    layout->addLayout(bar);
    layout->addWidget(scroll);
    return group;
}

void RereRIR::_clear_anchors()
{
    for (AnchorRow *row : anchor_rows)
        row->clear();
}

// Returns the anchors in slot order without gaps, so a position in the result is not a slot
// number: with only slots 1 and 4 filled, they come back at positions 0 and 1. The same engine in
// two slots appears twice.
QList<Anchor> RereRIR::_get_anchors() const
{
    QList<Anchor> anchors;
    for (const AnchorRow *row : anchor_rows) {
        if (auto anchor = row->get_anchor())
            anchors.append(*anchor);
    }
    return anchors;
}
