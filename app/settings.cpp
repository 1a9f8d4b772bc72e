// Remembering the paths, the mode, the BayesElo anchor and the geometry.
#include "app/main_window.h"

#include "app/path_rows.h"
#include "app/path_rules.h"
#include "i18n/catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// Values of the wrong type (a number, a list) read as text; anything that is
// not text-like reads as the empty text, so a damaged store starts cleanly.
QString text_value(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key, QString());
    return value.canConvert<QString>() ? value.toString() : QString();
}

}  // namespace

void RereRIR::_save_settings()
{
    for (const PathRow &row : PATH_ROWS)
        settings.setValue(QLatin1String(row.setting_key), _fle.value(QLatin1String(row.key))->text());
    settings.setValue(QStringLiteral("calc_mode"), _calc_mode);
    const QString anchor = _bayes_anchor_combo->currentText();
    settings.setValue(QStringLiteral("bayes_anchor_name"),
                      anchor == i18n::tr("no_engine_item") ? QString() : anchor);
    settings.setValue(QStringLiteral("bayes_anchor_elo"), _bayes_anchor_elo->text());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("ordo_simulations"), chk_sim->isChecked());
    settings.sync();
}

void RereRIR::_restore_settings()
{
    for (const PathRow &row : PATH_ROWS) {
        const QString field_key = QLatin1String(row.key);
        const QString value = text_value(settings, QLatin1String(row.setting_key));
        if (value.isEmpty())
            continue;
        QLineEdit *field = _fle.value(field_key);
        if (row.calculator && !is_regular_file(absolute_path(value.trimmed()))) {
            // A calculator that is gone gives way to the one found from the
            // PGN or to the bundled one; with neither, its path is shown as it
            // was saved and follows the next PGN chosen.
            if (field->text().isEmpty()) {
                const QString line = _derive_calculator(field_key, QString(), false);
                if (!line.isEmpty())
                    status->showMessage(line);
            }
            if (field->text().isEmpty()) {
                field->setText(value);
                _derived_paths.insert(field_key, value);
            }
            continue;
        }
        field->setText(value);
    }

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
    const QString pgn = _path_text(QStringLiteral("pgn"));
    if (!out.isEmpty() && QFileInfo(out).isFile() && same_folder(out, pgn))
        _load_from_rating_file(out);

    const QString anchor = text_value(settings, QStringLiteral("bayes_anchor_name"));
    if (!anchor.isEmpty()) {
        const int found = _bayes_anchor_combo->findText(anchor, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            _bayes_anchor_combo->setCurrentIndex(found);
    }

    // Only a stored true ticks it; anything else leaves it off.
    const QVariant sim = settings.value(QStringLiteral("ordo_simulations"));
    chk_sim->setChecked(sim.typeId() == QMetaType::Bool ? sim.toBool()
                                                        : sim.toString() == QLatin1String("true"));

    const QVariant geometry = settings.value(QStringLiteral("geometry"));
    if (geometry.isValid() && geometry.canConvert<QByteArray>()) {
        const QByteArray bytes = geometry.toByteArray();
        if (!bytes.isEmpty())
            restoreGeometry(bytes);
    }
}
