// Remembering the paths, the mode, the BayesElo anchor and the geometry.
#include "app/main_window.h"

#include "anchors/engine_list_model.h"
#include "app/bundled_calculators.h"
#include "app/path_rows.h"
#include "text/path_rules.h"
#include "calc/calculator.h"
#include "i18n/catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

#include <optional>

namespace {

// Values of the wrong type (a number, a list) read as text; anything that is
// not text-like reads as the empty text, so a damaged store starts cleanly.
QString text_value(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key, QString());
    return value.canConvert<QString>() ? value.toString() : QString();
}

// A stored yes or no: a boolean, or the text "true" or "false" as the native
// store gives it back; nothing for anything else.
std::optional<bool> flag_value(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.canConvert<QString>() ? value.toString() : QString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

}  // namespace

void RereRIR::_save_settings()
{
    for (const PathRow &row : PATH_ROWS) {
        const QString key = QLatin1String(row.key);
        const QString text = _fle.value(key)->text();
        settings.setValue(QLatin1String(row.setting_key), text);
        // Set by the user: typed, chosen, or any path that no longer follows
        // the PGN (a result file loaded), so that a restart keeps it as it is.
        if (row.by_user_key)
            settings.setValue(QLatin1String(row.by_user_key), !_follows_pgn(key));
    }
    // Several PGNs: the first stays in file_pgn, as one PGN would.
    const QStringList pgns = _pgn_paths();
    if (pgns.size() >= 2) {
        settings.setValue(QStringLiteral("file_pgn"), pgns.first());
        settings.setValue(QStringLiteral("file_pgn_list"), pgns);
    } else {
        settings.remove(QStringLiteral("file_pgn_list"));
    }
    settings.setValue(QStringLiteral("file_aliases"), _aliases_field->text());
    settings.setValue(QStringLiteral("min_games"), _spin_min_games->value());
    settings.setValue(QStringLiteral("picked_engines"), _picked_engines);
    settings.setValue(QStringLiteral("picked_engines_only"), _only_picked);
    settings.setValue(QStringLiteral("calc_mode"), _calc_mode);
    settings.setValue(QStringLiteral("bayes_anchor_name"), chosen_engine(_bayes_anchor_combo));
    settings.setValue(QStringLiteral("bayes_anchor_elo"), _bayes_anchor_elo->text());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("ordo_simulations"), _chk_simulations->isChecked());
    settings.sync();
}

void RereRIR::_restore_settings()
{
    // Before the PGN, whose engine scan reads it.
    _aliases_field->setText(text_value(settings, QStringLiteral("file_aliases")));
    for (const PathRow &row : PATH_ROWS)
        _restore_path(row);
    const QVariant pgn_list = settings.value(QStringLiteral("file_pgn_list"));
    if (pgn_list.canConvert<QStringList>() && pgn_list.toStringList().size() >= 2)
        _set_pgn_files(pgn_list.toStringList());
    bool read = false;
    const int min_games = settings.value(QStringLiteral("min_games")).toInt(&read);
    _spin_min_games->setValue(read ? min_games : 0);
    const QVariant picked = settings.value(QStringLiteral("picked_engines"));
    _picked_engines = picked.canConvert<QStringList>() ? picked.toStringList() : QStringList();
    _only_picked = flag_value(settings, QStringLiteral("picked_engines_only")).value_or(false);
    _show_picked_engines();

    if (text_value(settings, QStringLiteral("calc_mode")) == QLatin1String("bayeselo")) {
        _rb_bayeselo->setChecked(true);
        _on_mode_changed(1);
    } else {
        _rb_ordo->setChecked(true);
        _on_mode_changed(0);
    }

    const QString elo = text_value(settings, QStringLiteral("bayes_anchor_elo"));
    if (!elo.isEmpty())
        _bayes_anchor_elo->setText(elo);

    // Only a rating list of the restored tournament names its engines.
    const QString out = _path_text(QStringLiteral("out_txt"));
    const QString pgn = _first_pgn();
    if (!out.isEmpty() && QFileInfo(out).isFile() && same_folder(out, pgn))
        _load_from_rating_file(out);

    const QString anchor = text_value(settings, QStringLiteral("bayes_anchor_name"));
    if (!anchor.isEmpty()) {
        const int found = _bayes_anchor_combo->findText(anchor, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            _bayes_anchor_combo->setCurrentIndex(found);
    }

    // Only a stored true ticks it; anything else leaves it off.
    _chk_simulations->setChecked(flag_value(settings, QStringLiteral("ordo_simulations")).value_or(false));

    const QVariant geometry = settings.value(QStringLiteral("geometry"));
    if (geometry.isValid() && geometry.canConvert<QByteArray>()) {
        const QByteArray bytes = geometry.toByteArray();
        if (!bytes.isEmpty())
            restoreGeometry(bytes);
    }

    // The detection run by the restored PGN may have named a program that a
    // restored path replaced since: the line names what the fields hold, the
    // current mode's calculator first.
    const Calculator &current = _calculator();
    const Calculator &other = &current == &Calculator::bayeselo() ? Calculator::ordo() : Calculator::bayeselo();
    QString line = _calculator_line(QLatin1String(current.field_key));
    if (line.isEmpty())
        line = _calculator_line(QLatin1String(other.field_key));
    status->showMessage(line.isEmpty() ? i18n::tr("status_ready") : line);
}

void RereRIR::_restore_path(const PathRow &row)
{
    const QString key = QLatin1String(row.key);
    const QString value = text_value(settings, QLatin1String(row.setting_key));
    if (value.isEmpty())
        return;
    QLineEdit *field = _fle.value(key);
    if (!row.derived) {
        field->setText(value);
        return;
    }
    if (_saved_by_user(row, value)) {
        // The user's path stays as it was set, even when its file is out of
        // reach for now (a share offline): nothing found replaces it.
        field->setText(value);
        _hand_set_paths.insert(key);
        return;
    }
    if (!row.calculator) {
        field->setText(value);
        _derived_paths.insert(key, value);
        return;
    }
    // A calculator the window had found is found afresh: beside the restored
    // PGN (done when the PGN was set), else the bundled one. With neither,
    // the saved path is shown; it follows the next PGN and is asked about
    // before it runs, as a program found beside a PGN.
    if (field->text().isEmpty())
        _derive_calculator(key, QString(), false);
    if (field->text().isEmpty()) {
        field->setText(value);
        _derived_paths.insert(key, value);
        _found_paths.insert(key, value);
    }
}

bool RereRIR::_saved_by_user(const PathRow &row, const QString &value) const
{
    if (const std::optional<bool> flag = flag_value(settings, QLatin1String(row.by_user_key)))
        return *flag;
    // A store written before the flag was kept: the path is the user's unless
    // the window would have put it there itself. Taking a path of the user's
    // for a found one would replace it; the other way round only keeps a
    // found one until the user sets another.
    const QString key = QLatin1String(row.key);
    if (value == _derived_paths.value(key))
        return false;
    // A bundled program: this one, or one of a build or installation that
    // is gone.
    if (row.calculator) {
        const QString path = absolute_path(value.trimmed());
        return !same_file(path, bundled_calculator(key)) && (is_regular_file(path) || !looks_bundled(path, key));
    }
    return !_is_pgn_folder_output(value.trimmed());
}
