/*
 * Builds a Qt style sheet once and hands out a reference to the finished text. The sheet is
 * written with @NAME@ placeholders; with_palette receives it by value, runs through a table of
 * names and colours and replaces them one name at a time. QSS keeps the result in a function-local
 * static, so later calls repeat none of this work. Colours written directly as hex values in the
 * sheet pass through unchanged, and a change in the palette does not reach them.
 */
#include "theme/stylesheet.h"

#include "theme/palette.h"

#include <utility>

namespace {

// The sheet with each @NAME@ replaced by the palette's colour of that name,
// so that a colour changed in the palette changes everywhere at once.
QString with_palette(QString sheet)
{
    // Only names with a row here are replaced. A placeholder without one, say @ROWTOP@, would stay
    // in the sheet as written and leave its rule without a usable colour, so a new placeholder
    // needs a row here as well as a constant in the palette. The name is repeated as a string
    // because C++ cannot look up a constant by its name at run time.
    static constexpr std::pair<const char *, const char *> colours[] = {
        {"BG", palette::BG},
        {"FG", palette::FG},
        {"ACC", palette::ACC},
        {"GOLD", palette::GOLD},
        {"WINBG", palette::WINBG},
        {"BGSEC", palette::BGSEC},
        {"BGPNL", palette::BGPNL},
        {"BGTBL", palette::BGTBL},
        {"GRIDLINE", palette::GRIDLINE},
        {"FGDIM", palette::FGDIM},
        {"BLACK", palette::BLACK},
        {"SLOTLINE", palette::SLOTLINE},
        {"BAYBLUE", palette::BAYBLUE},
        {"BAYBLU2", palette::BAYBLU2},
    };
    // Both at-signs belong to the searched text, so @BG@ is not found inside @BGSEC@ and the order
    // of the rows does not matter. Each pass replaces every occurrence: "background: @BG@; color:
    // @FG@;" becomes "background: #0f0e0c; color: @FG@;" after the first row and "background:
    // #0f0e0c; color: #e8dfc0;" after the second. The colours hold no at-sign, so a pass cannot
    // create a new placeholder.
    for (const auto &[name, colour] : colours)
        sheet.replace(QLatin1Char('@') + QLatin1String(name) + QLatin1Char('@'), QLatin1String(colour));
    return sheet;
}

}  // namespace

// The reference stays valid until static objects are destroyed at exit, and the first call is the
// one that pays for the replacements, even when several threads arrive together.
const QString &QSS()
{
    // Order matters between rules of equal weight, where the later one wins: a pressed button is
    // normally hovered too, so :pressed has to follow :hover to show. Rules with #name match a
    // widget's objectName and outweigh the plain class rules, so renaming a widget silently drops
    // its special look. The [active="true"] rule reads a property, and a change to it shows only
    // once the widget's style is applied again.
    static const QString sheet = with_palette(QStringLiteral(
        "QMainWindow, QWidget { background: @BG@; color: @FG@; "
        "font-family: 'Consolas', 'Menlo', 'Courier New', monospace; font-size: 12px; }\n"
        "QGroupBox { border: 1px solid @ACC@; border-radius: 4px; margin-top: 10px; "
        "padding: 8px 6px 6px 6px; font-size: 11px; font-weight: bold; color: @GOLD@; }\n"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 5px; }\n"
        "QPushButton { background: @ACC@; color: @BG@; border: none; border-radius: 3px; "
        "padding: 4px 10px; font-weight: bold; font-size: 11px; }\n"
        "QPushButton:hover { background: @GOLD@; }\n"
        "QPushButton:pressed { background: #8a7008; }\n"
        "QPushButton:disabled { background: #2a2812; color: #555; }\n"
        "QPushButton#run_btn { background: @WINBG@; color: #b0d8b0; font-size: 13px; font-weight: bold; "
        "padding: 8px 24px; border-radius: 4px; border: 1px solid #3a6a3a; }\n"
        "QPushButton#run_btn:hover { background: #3a6a3a; color: #d0f0d0; }\n"
        "QPushButton#run_btn:disabled { background: #1a2a1a; color: #445544; border-color: #223322; }\n"
        "QPushButton#stop_btn { background: #4a2424; color: #e0b4b0; font-size: 13px; font-weight: bold; "
        "padding: 8px 16px; border-radius: 4px; border: 1px solid #6a3434; }\n"
        "QPushButton#stop_btn:hover { background: #6a3434; color: #f4d4d0; }\n"
        "QPushButton#stop_btn:disabled { background: #1f1a1a; color: #554444; border-color: #332222; }\n"
        "QPushButton#load_btn { background: #1e3050; color: #a0c0e0; border: 1px solid #2a4a70; }\n"
        "QPushButton#load_btn:hover { background: #2a4a78; }\n"
        "QPushButton#flag_btn { background: transparent; border: 1px solid #3a3520; border-radius: 3px; "
        "padding: 0px 6px; font-size: 11px; font-weight: bold; color: @FG@; min-width: 32px; }\n"
        "QPushButton#flag_btn:hover { border-color: @ACC@; background: @BGSEC@; color: @GOLD@; }\n"
        "QPushButton#flag_btn[active=\"true\"] { border: 2px solid @GOLD@; background: @BGPNL@; "
        "color: @GOLD@; }\n"
        "QLineEdit { background: @BGTBL@; border: 1px solid #3a3520; border-radius: 3px; "
        "padding: 3px 6px; color: @FG@; }\n"
        "QLineEdit:focus { border-color: @ACC@; }\n"
        "QScrollArea { border: none; }\n"
        "QScrollBar:vertical { background: @BG@; width: 10px; border: none; }\n"
        "QScrollBar::handle:vertical { background: #3a3520; border-radius: 4px; min-height: 20px; }\n"
        "QScrollBar::handle:vertical:hover { background: @ACC@; }\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }\n"
        "QTableWidget { background: @BGTBL@; gridline-color: @GRIDLINE@; border: none; "
        "selection-background-color: #2a2410; selection-color: @GOLD@; }\n"
        "QTableWidget::item { padding: 2px 6px; border: none; }\n"
        "QHeaderView::section { background: @BGSEC@; color: @GOLD@; border: none; "
        "border-bottom: 1px solid @ACC@; padding: 4px 6px; font-weight: bold; }\n"
        "QTextEdit { background: #050503; color: #3a8a3a; border: 1px solid #1a3a1a; "
        "font-family: 'Consolas', monospace; font-size: 11px; }\n"
        "QStatusBar { background: #0a0908; color: @FGDIM@; font-size: 11px; }\n"
        "QStatusBar::item { border: none; }\n"
        "QMenu { background: @BGSEC@; color: @FG@; border: 1px solid #3a3520; }\n"
        "QMenu::item:selected { background: @ACC@; color: @BLACK@; }\n"
        "QCheckBox { color: @FG@; spacing: 5px; }\n"
        "QCheckBox::indicator { width: 13px; height: 13px; background: @BGTBL@; "
        "border: 1px solid #3a3520; border-radius: 2px; }\n"
        "QCheckBox::indicator:checked { background: @ACC@; border-color: @GOLD@; }\n"
        "QCheckBox::indicator:unchecked:hover { border-color: @ACC@; }\n"
        "QCheckBox:disabled { color: @FGDIM@; }\n"
        "QCheckBox::indicator:disabled { border-color: @SLOTLINE@; }\n"
        "QCheckBox::indicator:checked:disabled { background: #5a4a10; border-color: #3a3520; }\n"
        "QLabel { color: @FG@; }\n"
        "QLabel#mode_badge_ordo { background: #1e2a10; color: #7aaa50; border: 1px solid #3a6a1a; "
        "border-radius: 3px; padding: 2px 10px; font-weight: bold; font-size: 11px; }\n"
        "QLabel#mode_badge_bayes { background: @BAYBLUE@; color: @BAYBLU2@; border: 1px solid #2a5a90; "
        "border-radius: 3px; padding: 2px 10px; font-weight: bold; font-size: 11px; }\n"
        "QRadioButton { color: @FG@; spacing: 5px; }\n"
        "QRadioButton::indicator { width: 13px; height: 13px; background: @BGTBL@; "
        "border: 1px solid #3a3520; border-radius: 7px; }\n"
        "QRadioButton::indicator:checked { background: @ACC@; border-color: @GOLD@; }\n"
        "QRadioButton::indicator:unchecked:hover { border-color: @ACC@; }\n"
        "QGroupBox#bayes_opts_grp { border: 1px solid #2a5a90; color: @BAYBLU2@; }\n"
        "QGroupBox#bayes_opts_grp::title { color: @BAYBLU2@; }\n"));
    return sheet;
}
