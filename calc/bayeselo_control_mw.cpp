// The BayesElo road of the run button.
#include "app/main_window.h"

#include "anchors/engine_list_model.h"
#include "text/path_rules.h"
#include "calc/bayeselo_command.h"
#include "calc/bayeselo_worker.h"
#include "calc/calculator.h"
#include "calc/game_rules.h"
#include "i18n/catalogue.h"
#include "tournament/calculator_los.h"
#include "text/number_text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

// Serves two actions, running BayesElo and copying an equivalent shell command, which read the
// anchor and the game rules through the same helpers. A run passes its checks in order before the
// console is cleared, then leaves the work to a worker whose signals update the window. The copy
// ends at the clipboard and is refused when the rules need more than BayesElo itself can do.
QString RereRIR::_bayes_anchor() const
{
    return chosen_engine(_bayes_anchor_combo);
}

// False means the user has been warned; name is already filled by then, so callers must drop both
// values. With no anchor chosen it gives true and an Elo of 0, whatever the Elo field holds.
bool RereRIR::_read_bayes_anchor(QString &name, int &elo)
{
    name = _bayes_anchor();
    elo = 0;
    if (name.isEmpty())
        return true;
    // Read as the anchor slots read theirs: "3500.5" is 3500, never 0.
    const std::optional<int> typed = read_truncated_int(_bayes_anchor_elo->text());
    if (!typed) {
        dialogs().warning(this, i18n::tr("dlg_bayes_elo"),
                          i18n::tr("dlg_bayes_elo_d", {{"text", _bayes_anchor_elo->text()}}));
        return false;
    }
    elo = *typed;
    return true;
}

void RereRIR::_run_bayeselo()
{
    std::optional<RunPaths> paths = _run_paths(Calculator::bayeselo());
    if (!paths)
        return;
    QString anchor;
    int elo = 0;
    if (!_read_bayes_anchor(anchor, elo))
        return;
    _default_output(*paths, Calculator::bayeselo());
    if (_refuse_output({paths->out}, paths->pgns, paths->calculator))
        return;
    GameRules rules;
    if (!_read_game_rules(rules))
        return;
    if (!_consent_to_run(Calculator::bayeselo(), paths->calculator))
        return;
    if (!_rate_complete_games(*paths, Calculator::bayeselo()))
        return;

    _clear_console();

    // The calculator's path is absolute: BayesElo starts in another working
    // folder.
    auto *worker = new BayesEloWorker(paths->calculator, paths->pgn, paths->out, anchor, elo);
    // Must come before start(), as run() reads both: the list takes the place of the single PGN
    // given to the constructor.
    worker->set_games(paths->pgns, rules);
    if (_bayes_time_limit_ms > 0)
        worker->set_time_limit_ms(_bayes_time_limit_ms);
    _begin_run(worker, Calculator::bayeselo(), "status_calc_bayes", "status_calc_bayes_time");
    // A run may finish without sending a matrix, and the previous run's would then stand beside
    // the new ranking.
    _run_los.reset();
    connect(worker, &BayesEloWorker::log, this, &RereRIR::_on_log);
    connect(worker, &BayesEloWorker::phase_changed, this, [this, worker](const QString &command) {
        // A phase signal can arrive after its run has ended or another worker has taken over; it
        // must not change what is shown then.
        if (worker == _worker && _run_active) {
            _run_phase = command;
            _show_run_time();
        }
    });
    // The worker emits this just before finished, so the matrix is in place when _on_finished
    // runs.
    connect(worker, &BayesEloWorker::likelihood, this,
            [this](const CalculatorLos &matrix) { _run_los = std::make_shared<const CalculatorLos>(matrix); });
    connect(worker, &BayesEloWorker::finished, this,
            [this](const QString &text) { _on_finished(text, Calculator::bayeselo()); });
    connect(worker, &BayesEloWorker::error, this,
            [this](const QString &message) { _on_error(message, Calculator::bayeselo()); });
    worker->start();
}

bool RereRIR::_copy_bayeselo_cmd()
{
    QString anchor;
    int elo = 0;
    if (!_read_bayes_anchor(anchor, elo))
        return false;
    GameRules rules;
    if (!_read_game_rules(rules))
        return false;
    // BayesElo has no aliases, no choice of engines and no minimum of games:
    // the window rates a rewritten PGN or trims the list, which a pasted
    // command cannot do. Copying it anyway would give another ranking, silently.
    QStringList why;
    // Reasons are gathered rather than returned one by one, so that a single dialog names them
    // all.
    if (!rules.aliases.isEmpty())
        why << i18n::tr("bayes_copy_why_aliases", {{"path", _aliases_field->text().trimmed()}});
    if (!rules.names.isEmpty())
        why << i18n::tr("bayes_copy_why_picked", {{"names", rules.names.join(QStringLiteral(", "))}});
    if (rules.min_games > 0)
        why << i18n::tr("bayes_copy_why_min", {{"n", QString::number(rules.min_games)}});
    if (!why.isEmpty()) {
        dialogs().warning(this, i18n::tr("dlg_bayes_copy_refused"),
                          i18n::tr("dlg_bayes_copy_refused_d", {{"why", why.join(QLatin1Char('\n'))}}));
        return false;
    }
    // Fields still empty get the names a user would fill in.
    const QString program = _path_text(QStringLiteral("bayeselo"));
    const QStringList pgns = _pgn_paths();
    // A bare "bayeselo" is left to the shell's PATH; a given path is made absolute because the
    // command changes to the first PGN's folder before running it.
    QApplication::clipboard()->setText(
        copied_bayeselo_command(program.isEmpty() ? QStringLiteral("bayeselo") : absolute_path(program),
                                pgns.isEmpty() ? QStringList{QStringLiteral("games.pgn")} : pgns, anchor, elo));
    return true;
}
