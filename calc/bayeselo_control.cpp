// The BayesElo road of the run button.
#include "app/main_window.h"

#include "app/path_rules.h"
#include "calc/bayeselo_worker.h"
#include "calc/calculator.h"
#include "i18n/catalogue.h"
#include "text/number_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

void RereRIR::_run_bayeselo()
{
    // Absolute: BayesElo starts in another working folder, and a bare name
    // would be looked up on the PATH.
    const QString exe = absolute_path(_fle.value(QStringLiteral("bayeselo"))->text().trimmed());
    const QString pgn = _fle.value(QStringLiteral("pgn"))->text().trimmed();
    QString out = _fle.value(QStringLiteral("out_txt"))->text().trimmed();

    if (exe.isEmpty()) {
        dialogs().warning(this, i18n::tr("dlg_bayes_missing"), i18n::tr("dlg_bayes_missing_d"));
        return;
    }
    if (!is_regular_file(exe)) {
        dialogs().warning(this, i18n::tr("dlg_bayes_notfound"), i18n::tr("dlg_bayes_notfound_d", {{"path", exe}}));
        return;
    }
    if (pgn.isEmpty() || !is_regular_file(pgn)) {
        dialogs().warning(this, i18n::tr("dlg_pgn_missing"), i18n::tr("dlg_pgn_missing_d"));
        return;
    }
    QString anchor = _bayes_anchor_combo->currentText();
    if (anchor == i18n::tr("no_engine_item"))
        anchor.clear();
    // Read as the anchor slots read theirs: "3500.5" is 3500, never 0.
    const std::optional<int> elo = read_truncated_int(_bayes_anchor_elo->text());
    if (!anchor.isEmpty() && !elo) {
        dialogs().warning(this, i18n::tr("dlg_bayes_elo"),
                          i18n::tr("dlg_bayes_elo_d", {{"text", _bayes_anchor_elo->text()}}));
        return;
    }
    if (out.isEmpty()) {
        out = join_path(folder_part(pgn), QStringLiteral("rating_bayeselo.txt"));
        _fle.value(QStringLiteral("out_txt"))->setText(out);
    }
    if (_refuse_output({out}, pgn, exe))
        return;

    _clear_console();
    btn_run->setEnabled(false);
    status->showMessage(i18n::tr("status_calc_bayes"));

    auto *worker = new BayesEloWorker(exe, pgn, out, anchor, anchor.isEmpty() ? 0 : *elo);
    if (_bayes_time_limit_ms > 0)
        worker->set_time_limit_ms(_bayes_time_limit_ms);
    _adopt_worker(worker);
    connect(worker, &BayesEloWorker::log, this, &RereRIR::_on_log);
    connect(worker, &BayesEloWorker::finished, this,
            [this](const QString &text) { _on_finished(text, Calculator::bayeselo()); });
    connect(worker, &BayesEloWorker::error, this,
            [this](const QString &message) { _on_error(message, Calculator::bayeselo()); });
    worker->start();
}
