// The files panel: path rows, calculation mode, BayesElo options, and the
// guesses made from the PGN path.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "anchors/engine_list_model.h"
#include "app/bundled_calculators.h"
#include "app/panel_layout.h"
#include "app/path_rows.h"
#include "app/chooser_start.h"
#include "text/path_rules.h"
#include "calc/calculator.h"
#include "i18n/catalogue.h"
#include "theme/label_styles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

QGroupBox *RereRIR::_build_files(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    _worded_texts.add(group, WordedPart::Title, "grp_files");
    auto *layout = form_panel_layout(group);

    auto *mode_bar = new QHBoxLayout();
    mode_bar->setSpacing(10);
    _lbl_calculator = new QLabel(group);
    _worded_texts.add(_lbl_calculator, WordedPart::Text, "lbl_calculator");
    _lbl_calculator->setStyleSheet(theme::dim_label_style());
    _rb_ordo = new QRadioButton(QStringLiteral("Ordo"), group);
    _rb_ordo->setChecked(true);
    _rb_bayeselo = new QRadioButton(QStringLiteral("BayesElo"), group);
    _mode_grp = new QButtonGroup(group);
    _mode_grp->addButton(_rb_ordo, 0);
    _mode_grp->addButton(_rb_bayeselo, 1);
    connect(_mode_grp, &QButtonGroup::idClicked, this, [this](int id) { _on_mode_changed(id); });
    // The keyboard's arrows and assistive technology tick a button without a
    // click: the mode follows every button that becomes ticked.
    connect(_mode_grp, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            _on_mode_changed(id);
    });
    // Its text follows the mode: _word_mode_texts.
    _mode_badge = new QLabel(group);
    _mode_badge->setObjectName(QStringLiteral("mode_badge_ordo"));
    _mode_badge->setFixedHeight(22);
    mode_bar->addWidget(_lbl_calculator);
    mode_bar->addWidget(_rb_ordo);
    mode_bar->addWidget(_rb_bayeselo);
    mode_bar->addSpacing(12);
    mode_bar->addWidget(_mode_badge);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(4);
    // Tight rows: on a laptop screen every pixel goes to the ranking.
    grid->setVerticalSpacing(2);
    int r = 0;
    for (const PathRow &path_row : PATH_ROWS) {
        const QString key = QLatin1String(path_row.key);
        auto *label = new QLabel(group);
        _worded_texts.add(label, WordedPart::Text, path_row.label_key);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *field = new QLineEdit(group);
        field->setPlaceholderText(path_row_placeholder(path_row));
        auto *browse = new QPushButton(QStringLiteral("…"), group);
        browse->setFixedWidth(28);
        connect(browse, &QPushButton::clicked, this, [this, key] { _browse(key); });
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        grid->addWidget(browse, r, 2);
        _fle.insert(key, field);
        _file_rows.append({&path_row, label, field, browse});
        if (key == QLatin1String("pgn")) {
            auto *more = new QHBoxLayout();
            more->setSpacing(4);
            _btn_pgn_folder = new QPushButton(QStringLiteral("📁"), group);
            _btn_pgn_edit = new QPushButton(QStringLiteral("✎"), group);
            for (QPushButton *b : {_btn_pgn_folder, _btn_pgn_edit}) {
                b->setFixedWidth(28);
                more->addWidget(b);
            }
            _worded_texts.add(_btn_pgn_folder, WordedPart::ToolTip, "tip_pgn_folder");
            _worded_texts.add(_btn_pgn_folder, WordedPart::AccessibleName, "tip_pgn_folder");
            _worded_texts.add(_btn_pgn_edit, WordedPart::ToolTip, "tip_pgn_edit");
            _worded_texts.add(_btn_pgn_edit, WordedPart::AccessibleName, "tip_pgn_edit");
            connect(_btn_pgn_folder, &QPushButton::clicked, this, [this] { _browse_pgn_folder(); });
            connect(_btn_pgn_edit, &QPushButton::clicked, this, [this] { _edit_pgn_list(); });
            grid->addLayout(more, r, 3);
        }
        ++r;
    }
    _set_bayeselo_row_visible(false);
    // Typing into a path field makes it the user's own; emptied, it is free again.
    for (const FileRow &row : std::as_const(_file_rows)) {
        if (!row.path_row->derived)
            continue;
        const QString k = QLatin1String(row.path_row->key);
        connect(row.field, &QLineEdit::textEdited, this, [this, k](const QString &text) {
            if (text.trimmed().isEmpty())
                _hand_set_paths.remove(k);
            else
                _hand_set_paths.insert(k);
        });
    }
    connect(_fle.value(QStringLiteral("pgn")), &QLineEdit::textChanged, this, [this](const QString &text) {
        // Only the summary of the chosen files is kept from typing: a path
        // set in its place is one file again.
        const bool several = _pgn_paths_for(text).size() >= 2;
        QLineEdit *field = _fle.value(QStringLiteral("pgn"));
        field->setReadOnly(several);
        if (!several)
            field->setToolTip(QString());
        _auto_detect_ordo(text);
    });

    // Ordo's two options sit beside the mode they belong to, and the games'
    // options on the aliases row: the panel keeps its height on a laptop.
    chk_white = new QCheckBox(group);
    _worded_texts.add(chk_white, WordedPart::Text, "chk_white");
    chk_white->setChecked(true);
    // Off by default: a thousand simulated tournaments take a while.
    _chk_simulations = new QCheckBox(group);
    _worded_texts.add(_chk_simulations, WordedPart::Text, "chk_sim");
    _chk_simulations->setChecked(false);
    mode_bar->addSpacing(12);
    mode_bar->addWidget(chk_white);
    mode_bar->addWidget(_chk_simulations);
    mode_bar->addStretch();
    lbl_engines = new QLabel(i18n::tr("lbl_no_engine"), group);
    lbl_engines->setStyleSheet(theme::dim_label_style());
    auto *options_row = new QHBoxLayout();
    _build_games_options(group, grid, r, options_row);
    options_row->addSpacing(8);
    options_row->addWidget(_build_follow(group));
    options_row->addSpacing(8);
    options_row->addWidget(lbl_engines);
    // The boxes, made after the path rows, come right after the mode.
    setTabOrder(_rb_bayeselo, chk_white);
    setTabOrder(chk_white, _chk_simulations);
    grid->setColumnStretch(1, 1);

    _grp_bayes_opts = new QGroupBox(group);
    _worded_texts.add(_grp_bayes_opts, WordedPart::Title, "grp_bayes_opts");
    _grp_bayes_opts->setObjectName(QStringLiteral("bayes_opts_grp"));
    auto *opts = new QGridLayout(_grp_bayes_opts);
    opts->setSpacing(6);
    opts->setContentsMargins(8, 2, 8, 4);
    _lbl_bayes_anchor = new QLabel(_grp_bayes_opts);
    _worded_texts.add(_lbl_bayes_anchor, WordedPart::Text, "lbl_bayes_anchor");
    _lbl_bayes_anchor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _bayes_engine_list = new EngineListModel(this);
    _bayes_anchor_combo = new_engine_combo(_grp_bayes_opts, _bayes_engine_list);
    _lbl_bayes_elo = new QLabel(_grp_bayes_opts);
    _worded_texts.add(_lbl_bayes_elo, WordedPart::Text, "lbl_bayes_elo");
    _lbl_bayes_elo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _bayes_anchor_elo = new QLineEdit(_grp_bayes_opts);
    _bayes_anchor_elo->setFixedWidth(70);
    _bayes_anchor_elo->setPlaceholderText(QStringLiteral("2800"));
    _bayes_anchor_elo->setAlignment(Qt::AlignRight);
    _worded_texts.add(_bayes_anchor_combo, WordedPart::AccessibleName, "acc_bayes_engine");
    _worded_texts.add(_bayes_anchor_elo, WordedPart::AccessibleName, "acc_bayes_elo");
    opts->addWidget(_lbl_bayes_anchor, 0, 0);
    opts->addWidget(_bayes_anchor_combo, 0, 1);
    opts->addWidget(_lbl_bayes_elo, 0, 2);
    opts->addWidget(_bayes_anchor_elo, 0, 3);
    opts->setColumnStretch(1, 1);
    _grp_bayes_opts->hide();

    layout->addLayout(mode_bar);
    layout->addLayout(grid);
    layout->addWidget(_grp_bayes_opts);
    return group;
}

const Calculator &RereRIR::_calculator() const
{
    return _calc_mode == QLatin1String("bayeselo") ? Calculator::bayeselo() : Calculator::ordo();
}

void RereRIR::_set_bayeselo_row_visible(bool visible)
{
    for (const FileRow &row : std::as_const(_file_rows)) {
        if (!row.path_row->bayeselo_only)
            continue;
        row.label->setVisible(visible);
        row.field->setVisible(visible);
        row.browse->setVisible(visible);
    }
}

void RereRIR::_on_mode_changed(int id)
{
    const bool bayes = id == 1;
    _calc_mode = bayes ? QStringLiteral("bayeselo") : QStringLiteral("ordo");
    _set_bayeselo_row_visible(bayes);
    _grp_bayes_opts->setVisible(bayes);
    // Ordo's options do nothing for BayesElo; disabled, they keep their ticks
    // for the next Ordo run.
    chk_white->setEnabled(!bayes);
    _chk_simulations->setEnabled(!bayes);
    if (_grp_anchors) {
        _grp_anchors->setEnabled(!bayes);
        // BayesElo takes its one anchor from its own options: the slots
        // would only take the ranking's height.
        _grp_anchors->setVisible(!bayes);
    }
    _word_mode_texts();
    _mode_badge->setObjectName(bayes ? QStringLiteral("mode_badge_bayes")
                                     : QStringLiteral("mode_badge_ordo"));
    _mode_badge->style()->unpolish(_mode_badge);
    _mode_badge->style()->polish(_mode_badge);
}

void RereRIR::_word_mode_texts()
{
    const bool bayes = &_calculator() == &Calculator::bayeselo();
    if (_grp_anchors)
        _grp_anchors->setToolTip(bayes ? i18n::tr("note_bayes_anchors") : QString());
    _mode_badge->setText(i18n::tr(bayes ? "mode_badge_bayes" : "mode_badge_ordo"));
    _grp_console->setTitle(i18n::tr(bayes ? "grp_console_bayes" : "grp_console"));
}

void RereRIR::_browse(const QString &key)
{
    const auto row = std::find_if(std::begin(PATH_ROWS), std::end(PATH_ROWS),
                                  [&key](const PathRow &r) { return key == QLatin1String(r.key); });
    if (row == std::end(PATH_ROWS))
        return;
    const QString start = chooser_start_folder(_path_text(key), _first_pgn());
    const QString filter = i18n::tr(QLatin1String(path_row_filter_key(*row)));
    // Each chooser is titled by its own row, so that one can tell which path it sets.
    const QString title = i18n::tr(QLatin1String(row->label_key));
    if (key == QLatin1String("pgn")) {
        _set_pgn_files(dialogs().open_files(this, title, start, filter));
        return;
    }
    QString chosen;
    if (row->save)
        chosen = dialogs().save_file(this, title, start, filter);
    else if (row->calculator)
        chosen = dialogs().open_program(this, title, start, filter);
    else
        chosen = dialogs().open_file(this, title, start, filter);
    if (chosen.isEmpty())
        return;
    _hand_set_paths.insert(key);
    _fle.value(key)->setText(chosen);
}

void RereRIR::_choose_pgn(const QString &path)
{
    QLineEdit *pgn = _fle.value(QStringLiteral("pgn"));
    if (pgn->text() == path)
        _auto_detect_ordo(path);  // an unchanged text emits no change
    else
        pgn->setText(path);
}

QString RereRIR::_path_text(const QString &key) const
{
    return _fle.value(key)->text().trimmed();
}

bool RereRIR::_follows_pgn(const QString &key) const
{
    const QString text = _path_text(key);
    if (text.isEmpty())
        return true;
    if (_hand_set_paths.contains(key))
        return false;
    if (_fle.value(key)->text() == _derived_paths.value(key))
        return true;
    // The names a run gives an empty output field by itself belong to the
    // tournament whose folder they are in, as the derived name does.
    return key == QLatin1String("out_txt") && _is_pgn_folder_output(text);
}

bool RereRIR::_is_pgn_folder_output(const QString &text) const
{
    if (!same_folder(text, _derived_pgn))
        return false;
    const QString name = base_name(text);
    return name == Calculator::ordo().default_output || name == Calculator::bayeselo().default_output;
}

bool RereRIR::_needs_consent(const QString &key, const QString &path) const
{
    if (_hand_set_paths.contains(key))
        return false;
    const QString found = _found_paths.value(key).trimmed();
    if (found.isEmpty() || absolute_path(found) != path)
        return false;
    // The demo tournament lies beside the bundled programs.
    return !same_file(path, bundled_calculator(key));
}

QString RereRIR::_calculator_line(const QString &key) const
{
    const QString text = _path_text(key);
    if (text.isEmpty())
        return QString();
    const bool ordo = key == QLatin1String("ordo");
    if (_hand_set_paths.contains(key))
        return i18n::tr(ordo ? "status_ordo_user" : "status_bayes_user", {{"path", text}});
    // The same lines as when the program was found; BayesElo found beside
    // the PGN has none.
    if (ordo && _fle.value(key)->text() == _found_paths.value(key))
        return i18n::tr("status_ordo_det", {{"name", base_name(text)}});
    const QString bundled = bundled_calculator(key);
    if (same_file(absolute_path(text), bundled))
        return i18n::tr(ordo ? "status_ordo_bundled" : "status_bayes_bundled", {{"path", bundled}});
    return QString();
}

QString RereRIR::_derive_calculator(const QString &key, const QString &folder, bool look_beside)
{
    if (!_follows_pgn(key))
        return QString();
    const bool ordo = key == QLatin1String("ordo");
    QLineEdit *field = _fle.value(key);
    const auto fill = [&](const QString &path, bool beside) {
        field->setText(path);
        _derived_paths.insert(key, path);
        _hand_set_paths.remove(key);
        if (beside)
            _found_paths.insert(key, path);
        else
            _found_paths.remove(key);
    };

    if (look_beside) {
        const QStringList beside = ordo
            ? QStringList{"ordo-win64.exe", "ordo-win32.exe", "ordo.exe", "ordo"}
            : QStringList{"bayeselo.exe", "bayeselo"};
        for (const QString &name : beside) {
            const QString candidate = join_path(folder, name);
            if (is_regular_file(candidate)) {
                fill(candidate, true);
                return ordo ? i18n::tr("status_ordo_det", {{"name", name}}) : QString();
            }
        }
    }
    const QString bundled = bundled_calculator(ordo ? QStringLiteral("ordo") : QStringLiteral("bayeselo"));
    if (bundled.isEmpty())
        return QString();  // nothing better: the field keeps what it holds
    fill(bundled, false);
    return i18n::tr(ordo ? "status_ordo_bundled" : "status_bayes_bundled", {{"path", bundled}});
}

void RereRIR::_auto_detect_ordo(const QString &text)
{
    // Trimmed as a run trims it, so that a pasted path with a stray blank
    // derives the same paths as the run will use.
    const QStringList files = _pgn_paths_for(text);
    const QString pgn = files.value(0);
    // A text on its way to naming a file (typed key by key) derives nothing:
    // its folder is not yet the tournament's.
    if (pgn.isEmpty() || !is_regular_file(pgn))
        return;
    const QString folder = folder_part(pgn);

    const QString ordo_line = _derive_calculator(QStringLiteral("ordo"), folder);
    const QString bayes_line = _derive_calculator(QStringLiteral("bayeselo"), folder);
    const bool bayes_mode = &_calculator() == &Calculator::bayeselo();
    const QString line = ((bayes_mode && !bayes_line.isEmpty()) || ordo_line.isEmpty()) ? bayes_line : ordo_line;
    if (!line.isEmpty())
        status->showMessage(line);

    // The output moves only with the folder, so that a name a run chose in
    // this folder stays while another PGN of the same folder is picked.
    const QString out_key = QStringLiteral("out_txt");
    QLineEdit *out = _fle.value(out_key);
    const bool moved = !same_folder(pgn, _derived_pgn);
    if (_path_text(out_key).isEmpty() || (moved && _follows_pgn(out_key))) {
        const QString derived = join_path(folder, Calculator::ordo().default_output);
        out->setText(derived);
        _derived_paths.insert(out_key, derived);
        _hand_set_paths.remove(out_key);
    }
    // Another tournament's folder: its output's first ranking shows no moves.
    if (moved && !_derived_pgn.isEmpty())
        _forget_previous_ranking();
    _derived_pgn = pgn;

    _parse_engines_silent(files);
}
