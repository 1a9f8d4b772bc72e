// What the games come with besides one PGN as it is: the aliases file, the
// minimum of games, the engines left out or kept alone, and "same engine as".
#include "app/main_window.h"

#include "text/path_rules.h"
#include "calc/game_rules.h"
#include "i18n/catalogue.h"
#include "text/text_file.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

// Adds the aliases row at `row`, its options row spanning the three columns after the label. The
// options row comes from the caller, so whatever it already holds stays to the left of these
// widgets. The closing reword call touches the pick button, so it has to stay after that button is
// made.
void RereRIR::_build_games_options(QWidget *group, QGridLayout *grid, int row, QHBoxLayout *options_row)
{
    _lbl_aliases = new QLabel(group);
    _worded_texts.add(_lbl_aliases, WordedPart::Text, "lbl_aliases");
    _lbl_aliases->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _aliases_field = new QLineEdit(group);
    _worded_texts.add(_aliases_field, WordedPart::Placeholder, "ph_optional");
    _worded_texts.add(_aliases_field, WordedPart::AccessibleName, "lbl_aliases");
    _btn_aliases = new QPushButton(QStringLiteral("…"), group);
    _btn_aliases->setFixedWidth(28);
    connect(_btn_aliases, &QPushButton::clicked, this, [this] { _browse_aliases(); });
    // The engine list shows main names: a new aliases file reads it again.
    connect(_aliases_field, &QLineEdit::editingFinished, this, [this] { _parse_engines_silent(_pgn_paths()); });
    grid->addWidget(_lbl_aliases, row, 0);
    // The stretch of 1 gives the field the row's spare width.
    options_row->addWidget(_aliases_field, 1);
    options_row->addWidget(_btn_aliases);
    grid->addLayout(options_row, row, 1, 1, 3);

    _lbl_min_games = new QLabel(group);
    _worded_texts.add(_lbl_min_games, WordedPart::Text, "lbl_min_games");
    _spin_min_games = new QSpinBox(group);
    // 0 is "no minimum"; the box shows it as such.
    _spin_min_games->setRange(0, 1000000);
    _worded_texts.add(_spin_min_games, WordedPart::AccessibleName, "lbl_min_games");
    _worded_texts.add(_spin_min_games, WordedPart::ToolTip, "tip_min_games");
    _lbl_min_games->setBuddy(_spin_min_games);
    _btn_pick_engines = new QPushButton(group);
    _worded_texts.add(_btn_pick_engines, WordedPart::Text, "btn_pick_engines");
    _worded_texts.add(_btn_pick_engines, WordedPart::AccessibleName, "dlg_pick_engines");
    connect(_btn_pick_engines, &QPushButton::clicked, this, [this] { _pick_engines(); });
    options_row->addSpacing(8);
    options_row->addWidget(_lbl_min_games);
    options_row->addWidget(_spin_min_games);
    options_row->addWidget(_btn_pick_engines);
    _reword_games_options();
}

void RereRIR::_reword_games_options()
{
    _reword_pgn_files();
    _show_picked_engines();
}

void RereRIR::_browse_aliases()
{
    const QString chosen = dialogs().open_file(this, i18n::tr("lbl_aliases"), folder_part(_first_pgn()),
                                               i18n::tr("filt_aliases"));
    if (chosen.isEmpty())
        return;
    // setText does not emit editingFinished, so the engine list has to be read again by hand here.
    _aliases_field->setText(chosen);
    _parse_engines_silent(_pgn_paths());
}

bool RereRIR::_read_game_rules(GameRules &rules)
{
    // Starts from defaults, so nothing left in the caller's object survives, even when the read
    // below fails.
    rules = GameRules();
    // A blank field is no error: the rules then carry no aliases.
    const QString aliases = _aliases_field->text().trimmed();
    if (!aliases.isEmpty()) {
        const TextRead read = read_text_file(aliases);
        if (!read.ok) {
            dialogs().critical(this, i18n::tr("dlg_aliases_err"), aliases + QStringLiteral(": ") + read.error);
            return false;
        }
        rules.aliases = read_aliases(read.text);
    }
    // Reached only once any aliases file has been read; after a failure the picks and the minimum
    // stay at their defaults.
    rules.names = _picked_engines;
    rules.only_names = _only_picked;
    rules.min_games = _spin_min_games->value();
    return true;
}

void RereRIR::_pick_engines()
{
    const std::optional<Dialogs::EnginePick> pick = dialogs().pick_engines(
        this, i18n::tr("dlg_pick_engines"), _engines, {_picked_engines, _only_picked}, i18n::tr("rb_exclude"),
        i18n::tr("rb_include"));
    // Without a result, the previous picks and their mode both stay as they were.
    if (!pick)
        return;
    _picked_engines = pick->ticked;
    _only_picked = pick->second;
    _show_picked_engines();
}

void RereRIR::_show_picked_engines()
{
    // The button stands out while it changes which games are rated.
    _btn_pick_engines->setProperty("active", !_picked_engines.isEmpty());
    // With A and B picked and _only_picked true, the tip is "tip_engines_included" with names "A,
    // B"; with nothing picked it is just the dialog's title.
    _btn_pick_engines->setToolTip(_picked_engines.isEmpty()
                                      ? i18n::tr("dlg_pick_engines")
                                      : i18n::tr(_only_picked ? "tip_engines_included" : "tip_engines_excluded",
                                                 {{"names", _picked_engines.join(QStringLiteral(", "))}}));
}

void RereRIR::_same_engine_as(const QString &alias)
{
    // Works on a copy, so the shared list keeps the alias. With engines A and B and alias B, only
    // A is offered; with B alone there is nothing to choose.
    QStringList others = _engines;
    others.removeAll(alias);
    if (others.isEmpty())
        return;
    const QString main = dialogs().choose_item(this, i18n::tr("ctx_same_engine"),
                                               i18n::tr("dlg_same_engine_d", {{"name", alias}}), others);
    if (main.isEmpty())
        return;
    // The path stays local until the write succeeds, so a cancel or an error leaves the field
    // unchanged.
    QString path = _aliases_field->text().trimmed();
    if (path.isEmpty()) {
        // Without a PGN there is no folder to suggest for the new file, so nothing is added.
        const QString first = _first_pgn();
        if (first.isEmpty())
            return;
        path = dialogs().save_file(this, i18n::tr("lbl_aliases"), join_path(folder_part(first), QStringLiteral("aliases.csv")),
                                   i18n::tr("filt_aliases"));
        if (path.isEmpty())
            return;
    }
    QString text;
    // A path that names no file yet starts from empty text. An existing file that cannot be read
    // ends the action, because writing on would replace its entries with the new pair alone.
    if (is_regular_file(path)) {
        const TextRead read = read_text_file(path);
        if (!read.ok) {
            dialogs().critical(this, i18n::tr("dlg_aliases_err"), path + QStringLiteral(": ") + read.error);
            return;
        }
        text = read.text;
    }
    // The whole file is rewritten from its old text plus the new pair, before the engine list is
    // read again below.
    const TextWrite written = write_file_atomically(path, with_alias(text, main, alias).toUtf8());
    if (!written.ok) {
        dialogs().critical(this, i18n::tr("dlg_aliases_err"), written.error);
        return;
    }
    _aliases_field->setText(path);
    _parse_engines_silent(_pgn_paths());
    status->showMessage(i18n::tr("status_alias_added", {{"alias", alias}, {"main", main}}));
}
