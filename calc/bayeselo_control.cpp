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

// Starts a BayesElo run from the window's fields. Paths, anchor, output file and consent are each
// a gate, and an early return at one leaves the console uncleared and the run button enabled. Past
// them a worker is built, wired and started, and its log, result and error come back as signals to
// the window.
QString RereRIR::_bayes_anchor() const
{
    const QString anchor = _bayes_anchor_combo->currentText();
    // The "no engine" entry is told from a real name by its translated text; an empty result means
    // no anchor.
    return anchor == i18n::tr("no_engine_item") ? QString() : anchor;
}

void RereRIR::_run_bayeselo()
{
    std::optional<RunPaths> paths = _run_paths(Calculator::bayeselo());
    if (!paths)
        return;
    const QString anchor = _bayes_anchor();
    // Read as the anchor slots read theirs: "3500.5" is 3500, never 0.
    const std::optional<int> elo = read_truncated_int(_bayes_anchor_elo->text());
    // The Elo counts only with an anchor: otherwise unreadable text is ignored and 0 goes to the
    // worker.
    if (!anchor.isEmpty() && !elo) {
        dialogs().warning(this, i18n::tr("dlg_bayes_elo"),
                          i18n::tr("dlg_bayes_elo_d", {{"text", _bayes_anchor_elo->text()}}));
        return;
    }
    _default_output(*paths, Calculator::bayeselo());
    if (_refuse_output({paths->out}, paths->pgn, paths->calculator))
        return;
    if (!_consent_to_run(Calculator::bayeselo(), paths->calculator))
        return;

    _clear_console();
    btn_run->setEnabled(false);
    status->showMessage(i18n::tr("status_calc_bayes"));

    // The calculator's path is absolute: BayesElo starts in another working
    // folder.
    auto *worker = new BayesEloWorker(paths->calculator, paths->pgn, paths->out, anchor, anchor.isEmpty() ? 0 : *elo);
    // Without a positive limit here, the worker works one out from the size of the games.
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
