// Starting a calculation, copying its command, and receiving what the worker
// reports.
#include "app/main_window.h"

#include "app/bundled_calculators.h"
#include "app/calculator_consent.h"
#include "app/console_feed.h"
#include "text/path_rules.h"
#include "calc/bayeselo_worker.h"
#include "calc/calculator.h"
#include "calc/complete_games.h"
#include "calc/game_rules.h"
#include "calc/ordo_command.h"
#include "calc/ordo_worker.h"
#include "calc/output_guard.h"
#include "calc/run_progress.h"
#include "calc/run_time.h"
#include "i18n/catalogue.h"
#include "tournament/calculator_los.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What the rules add to Ordo's command line besides the temporary files.
OrdoGames ordo_games(const GameRules &rules, const QString &aliases_path)
{
    // The list of PGNs and the names file are not set here: _run and _copy_cmd add their paths
    // when they find that such files are needed.
    OrdoGames games;
    if (!rules.aliases.isEmpty() || !aliases_path.isEmpty())
        games.aliases = aliases_path;
    games.only_names = rules.only_names;
    games.min_games = rules.min_games;
    return games;
}

// One anchor is fixed on the command line; two or more need the file.
std::optional<Anchor> single_anchor(const QList<Anchor> &anchors)
{
    // No anchor and several anchors both give an empty result, so callers also look at the size of
    // the list to decide on a file.
    return anchors.size() == 1 ? std::optional<Anchor>(anchors.first()) : std::nullopt;
}

}  // namespace

// _run_pgn is filled only while _run makes its call, so that the command names the PGN really
// read, possibly a temporary copy. At other times the first PGN of the window is used. A null
// games stands for default rules.
QStringList RereRIR::_build_cmd(const QString &out_txt, const QString &csv, const QString &anchors_path,
                                const std::optional<Anchor> &single_anchor, const QString &cfs_path,
                                const OrdoGames *games) const
{
    return build_ordo_cmd(absolute_path(_path_text(QStringLiteral("ordo"))), _run_pgn.isEmpty() ? _first_pgn() : _run_pgn,
                          chk_white->isChecked(),
                          out_txt, csv, anchors_path, single_anchor, _chk_simulations->isChecked(), cfs_path,
                          games ? *games : OrdoGames());
}

// An empty result means a warning has been shown and the caller just returns. The output path may
// still be empty in the paths returned; _default_output fills it in.
std::optional<RereRIR::RunPaths> RereRIR::_run_paths(const Calculator &calculator)
{
    const QStringList pgns = _pgn_paths();
    // value(0) gives an empty string when no PGN is entered, where first() would need a non-empty
    // list.
    RunPaths paths{absolute_path(_path_text(QLatin1String(calculator.field_key))), pgns.value(0),
                   _path_text(QStringLiteral("out_txt")), pgns};
    if (paths.calculator.isEmpty()) {
        dialogs().warning(this, i18n::tr(calculator.missing_title_key), i18n::tr(calculator.missing_text_key));
        return std::nullopt;
    }
    if (!is_regular_file(paths.calculator)) {
        dialogs().warning(this, i18n::tr(calculator.notfound_title_key),
                          i18n::tr(calculator.notfound_text_key, {{"path", paths.calculator}}));
        return std::nullopt;
    }
    // The test for an empty list is needed because all_of is true when there is nothing to check.
    if (pgns.isEmpty() || !std::all_of(pgns.cbegin(), pgns.cend(), [](const QString &p) { return is_regular_file(p); })) {
        dialogs().warning(this, i18n::tr("dlg_pgn_missing"), i18n::tr("dlg_pgn_missing_d"));
        return std::nullopt;
    }
    return paths;
}

// Asks only when _needs_consent requires it and no mark for this path is stored. A refusal stores
// nothing, so the next run asks again.
bool RereRIR::_consent_to_run(const Calculator &calculator, const QString &path)
{
    const QString key = QLatin1String(calculator.field_key);
    if (!_needs_consent(key, path))
        return true;
    const QString setting = QStringLiteral("calculator_consents");
    const QStringList marks = settings.value(setting).toStringList();
    if (has_consent(marks, path))
        return true;
    if (!dialogs().confirm(this, i18n::tr("dlg_found_calc"),
                           i18n::tr("dlg_found_calc_d", {{"name", calculator.name}, {"path", path}}),
                           i18n::tr("btn_found_run"), i18n::tr("btn_found_cancel")))
        return false;
    // Kept at once: the window may never be closed normally.
    settings.setValue(setting, with_consent(marks, path));
    settings.sync();
    return true;
}

// Changes both the paths of this run and the field, since _on_finished reads the output path back
// from the field. It must come before anything derived from paths.out, such as the CSV path.
void RereRIR::_default_output(RunPaths &paths, const Calculator &calculator)
{
    if (!paths.out.isEmpty())
        return;
    paths.out = join_path(folder_part(paths.pgn), calculator.default_output);
    _fle.value(QStringLiteral("out_txt"))->setText(paths.out);
}

// Replaces in paths each PGN that ends in an incomplete game with a copy of its complete games.
// The output path must be filled in already, because it is passed on for the copy. False means a
// copy failed and the user has been told.
bool RereRIR::_rate_complete_games(RunPaths &paths, const Calculator &calculator)
{
    // Emptied ahead of the early return too, so that a run needing no copies does not pass on
    // earlier names.
    _running_pgn_copies.clear();
    // The bundled calculators leave out a game still being written.
    if (!_follow_run || same_file(paths.calculator, bundled_calculator(QLatin1String(calculator.field_key))))
        return true;
    for (QString &pgn : paths.pgns) {
        const std::optional<qint64> complete = complete_games_size(pgn);
        // A file of 10,000 bytes whose complete games take 9,600 is copied; one whose complete
        // games take all 10,000 is read as it is, as is one for which no size could be found.
        if (!complete || *complete >= QFileInfo(pgn).size())
            continue;
        QString copy;
        QString error;
        // No run will start to clean up afterwards, so the copies already made go now: if the
        // third of three PGNs fails, two files are removed.
        if (!write_complete_games_copy(pgn, *complete, paths.out, &copy, &error)) {
            for (const QString &made : std::as_const(_running_pgn_copies))
                QFile::remove(made);
            _running_pgn_copies.clear();
            dialogs().critical(this, i18n::tr(QLatin1String(calculator.error_title_key)), error);
            return false;
        }
        _running_pgn_copies << copy;
        pgn = copy;
    }
    // The command is built from paths.pgn, so it has to follow the replacement; otherwise a single
    // followed PGN would still be read directly.
    if (!paths.pgns.isEmpty())
        paths.pgn = paths.pgns.first();
    return true;
}

// The checks and questions come first, and temporary files are created only from
// _rate_complete_games on. From there to the start of the worker, each early return has to remove
// the files made so far.
void RereRIR::_run()
{
    // Calculators are told apart by address, so the accessors must keep returning the same object.
    if (&_calculator() == &Calculator::bayeselo()) {
        _run_bayeselo();
        return;
    }
    std::optional<RunPaths> paths = _run_paths(Calculator::ordo());
    if (!paths || _refuse_unreadable_anchor())
        return;
    _default_output(*paths, Calculator::ordo());
    const QString &out = paths->out;
    const QString csv = csv_output_path(out);
    // Compared with the PGNs the user chose, hence before _rate_complete_games puts copies in
    // their place. Afterwards an output path equal to a followed PGN would go unnoticed.
    if (_refuse_output({out, csv}, paths->pgns, paths->calculator))
        return;
    GameRules rules;
    if (!_read_game_rules(rules))
        return;
    // Asked after the checks, so that nobody confirms a run that is then refused, and before the
    // first temporary file, so that a refusal leaves none behind.
    if (!_consent_to_run(Calculator::ordo(), paths->calculator))
        return;
    if (!_rate_complete_games(*paths, Calculator::ordo()))
        return;
    OrdoGames games = ordo_games(rules, _aliases_field->text().trimmed());
    // The copies of followed PGNs go with the run's other temporary files.
    QStringList games_paths = _running_pgn_copies;
    // Captures the list by reference and so also removes files added after this point.
    const auto remove_games_files = [&games_paths] {
        for (const QString &p : std::as_const(games_paths))
            QFile::remove(p);
    };
    // Absolute paths: the list names the files wherever Ordo reads it from.
    using CreateTemp = bool (*)(const QString &, const QByteArray &, const QStringList &, QString *, QString *);
    // Creates one file and records its path. On failure it removes all the files recorded so far
    // and shows the error, so the caller only has to return.
    const auto temp_text = [&](CreateTemp create, const QByteArray &content, QString *path) {
        QString error;
        if (create(out, content, {out, csv}, path, &error)) {
            games_paths << *path;
            return true;
        }
        remove_games_files();
        dialogs().critical(this, i18n::tr("dlg_anchor_err"), error);
        return false;
    };
    // A single PGN goes straight onto the command line through _run_pgn; two or more are named in
    // a list file.
    if (paths->pgns.size() >= 2) {
        QStringList absolute;
        for (const QString &p : std::as_const(paths->pgns))
            absolute << absolute_path(p);
        if (!temp_text(create_temp_pgn_list_file, pgn_list_text(absolute), &games.pgn_list))
            return;
    }
    if (!rules.names.isEmpty() && !temp_text(create_temp_names_file, engine_names_text(rules.names), &games.names))
        return;
    const QList<Anchor> anchors = _get_anchors();
    QString anchors_path;
    if (anchors.size() >= 2) {
        QString error;
        if (!create_temp_anchors_file(out, anchors, QStringList{out, csv} + games_paths, &anchors_path, &error)) {
            // The anchors file is not in games_paths, but when its creation fails only the
            // recorded files are left to remove.
            remove_games_files();
            dialogs().critical(this, i18n::tr("dlg_anchor_err"), error);
            return;
        }
    }
    // Ordo's own likelihood matrix comes with its simulations. Without a
    // place for it the run goes on with the window's estimate.
    QString cfs_path;
    if (_chk_simulations->isChecked()
        && !create_temp_cfs_file(out, QStringList{out, csv, anchors_path} + games_paths, &cfs_path, nullptr))
        cfs_path.clear();
    // Set for this one call and cleared right after, so that a later _copy_cmd names the user's
    // PGN and not a temporary copy.
    _run_pgn = paths->pgn;
    const QStringList cmd = _build_cmd(out, csv, anchors_path, single_anchor(anchors), cfs_path, &games);
    _run_pgn.clear();

    _clear_console();

    auto *worker = new OrdoWorker(cmd, out);
    worker->set_cfs_path(cfs_path);
    _begin_run(worker, Calculator::ordo(), "status_calc", "status_calc_time");
    // From here the files belong to the run: _remove_run_temp_files deletes them whether it
    // finishes, fails, is stopped or the window closes.
    _running_anchors_path = anchors_path;
    _running_cfs_path = cfs_path;
    _running_games_paths = games_paths;
    // Without this, a run that yields no matrix would show its ranking with one left over from an
    // earlier run.
    _run_los.reset();
    connect(worker, &OrdoWorker::log, this, &RereRIR::_on_log);
    connect(worker, &OrdoWorker::log, this, [this, worker](const QString &line) {
        // Late lines of a replaced worker must not change the progress of the current run.
        if (worker == _worker)
            _note_run_progress(line);
    });
    // Held aside until _on_finished moves it to _shown_los; until then the ranking on screen keeps
    // its own matrix.
    connect(worker, &OrdoWorker::likelihood, this,
            [this](const CalculatorLos &matrix) { _run_los = std::make_shared<const CalculatorLos>(matrix); });
    connect(worker, &OrdoWorker::finished, this, [this, worker](const QString &text) {
        _on_finished(text, Calculator::ordo(), worker->exit_code());
    });
    connect(worker, &OrdoWorker::error, this,
            [this](const QString &message) { _on_error(message, Calculator::ordo()); });
    worker->start();
}

bool RereRIR::_refuse_output(const QStringList &written, const QStringList &pgns, const QString &calculator)
{
    OutputCheck check;
    // Stops at the first PGN that clashes, so that check still holds the path to name in the
    // warning.
    for (const QString &pgn : pgns) {
        check = check_output_paths(written, pgn, calculator);
        if (check.clash != OutputClash::None)
            break;
    }
    if (check.clash == OutputClash::None)
        return false;
    dialogs().warning(this, i18n::tr("dlg_out_refused"),
                      i18n::tr(output_clash_key(check.clash), {{"path", check.path}}));
    return true;
}

void RereRIR::_copy_cmd()
{
    if (&_calculator() == &Calculator::bayeselo()) {
        // False means nothing was put on the clipboard, so the status must not say that it was.
        if (!_copy_bayeselo_cmd())
            return;
    } else {
        // The command copied is the one a run would start, so it is refused
        // as a run would be: never a command without a ticked anchor.
        if (_refuse_unreadable_anchor())
            return;
        QString out = _path_text(QStringLiteral("out_txt"));
        // Here the default stays a bare file name and the field is left alone, whereas _run places
        // it beside the PGN.
        if (out.isEmpty())
            out = Calculator::ordo().default_output;
        GameRules rules;
        if (!_read_game_rules(rules))
            return;
        const QList<Anchor> anchors = _get_anchors();
        const QString anchors_path = anchors.size() >= 2 ? temp_anchors_path(out) : QString();
        OrdoGames games = ordo_games(rules, _aliases_field->text().trimmed());
        // Collects the path and content of the list and names files a run would create. Nothing is
        // written here, so copied_ordo_command needs the contents too.
        QList<WrittenText> written;
        const QStringList pgns = _pgn_paths();
        if (pgns.size() >= 2) {
            QStringList absolute;
            for (const QString &p : pgns)
                absolute << absolute_path(p);
            games.pgn_list = temp_pgn_list_path(out);
            written.append({games.pgn_list, pgn_list_text(absolute)});
        }
        if (!rules.names.isEmpty()) {
            games.names = temp_names_path(out);
            written.append({games.names, engine_names_text(rules.names)});
        }
        QApplication::clipboard()->setText(
            copied_ordo_command(_build_cmd(out, csv_output_path(out), anchors_path, single_anchor(anchors),
                                           temp_cfs_path(out), &games),
                                anchors_path, anchors, written));
    }
    status->showMessage(i18n::tr("status_copied"));
}

void RereRIR::_on_log(const QString &text)
{
    _console_feed->add(text);
}

void RereRIR::_flush_console(int max_lines)
{
    _console_feed->flush(max_lines);
}

void RereRIR::_clear_console()
{
    _console_feed->clear();
}

// Must be called before the worker is started, as it connects to the end of the thread. The
// calculator is captured by reference and has to outlive the run.
void RereRIR::_begin_run(CalcWorker *worker, const Calculator &calculator, const char *running_key,
                         const char *timed_key)
{
    btn_run->setEnabled(false);
    _btn_stop->setEnabled(true);
    status->showMessage(i18n::tr(running_key));
    // Only the pointer is kept, and it is read at each status update, so callers must pass a
    // string that lasts, such as a literal.
    _run_timed_key = timed_key;
    _run_progress.reset();
    _run_phase.clear();
    _run_clock.start();
    _run_ticker->start();
    _adopt_worker(worker);
    _run_active = true;
    // A worker stopped before its end emits neither finished nor error: the
    // end of its thread, queued after anything it emitted, reports the stop.
    connect(worker, &QThread::finished, this, [this, worker, &calculator] {
        // A normal end has already cleared _run_active through _end_run, so this does nothing
        // then. Comparing the workers keeps the late end of a replaced thread from stopping the
        // new run.
        if (worker == _worker && _run_active)
            _on_stopped(calculator);
    });
}

void RereRIR::_show_run_time()
{
    if (!_run_active || !_run_timed_key)
        return;
    const QString time = elapsed_text(_run_clock.elapsed());
    // The most precise information wins: a simulation count such as 40 of 1000, then the phase
    // BayesElo is in, then the elapsed time alone.
    if (_run_progress)
        status->showMessage(i18n::tr("status_calc_sim_time",
                                     {{"time", time}, {"done", _run_progress->done}, {"total", _run_progress->total}}));
    else if (!_run_phase.isEmpty())
        status->showMessage(i18n::tr("status_calc_bayes_phase", {{"time", time}, {"phase", _run_phase}}));
    else
        status->showMessage(i18n::tr(_run_timed_key, {{"time", time}}));
}

void RereRIR::_note_run_progress(const QString &line)
{
    if (!_run_active)
        return;
    // A line without a count leaves the last one in place; a new count is shown at once instead of
    // at the next tick.
    if (const std::optional<SimulationCount> count = simulation_progress(line)) {
        _run_progress = count;
        _show_run_time();
    }
}

// Only asks for the stop and does not wait, so the window stays responsive. The outcome arrives
// through _on_stopped, or through _on_finished or _on_error if the worker got there first.
void RereRIR::_stop_run()
{
    if (!_run_active || !_worker)
        return;
    _btn_stop->setEnabled(false);
    _worker->request_stop();
}

void RereRIR::_on_stopped(const Calculator &calculator)
{
    _end_run([this, &calculator] {
        _mark_results_earlier();
        _on_log(QStringLiteral("\n[") + calculator.name + QStringLiteral("] ") + i18n::tr("status_stopped"));
        _flush_console();
        status->showMessage(i18n::tr("status_stopped"));
    });
}

// The common end of a run, in two steps: the clock and the stop button change at once, while the
// rest waits until the console has shown the run's lines. The wording passed in reports the
// particular outcome.
void RereRIR::_end_run(std::function<void()> wording)
{
    // The run's end is known now; its lines may still be on their way, but
    // the elapsed time must not replace the outcome.
    _run_active = false;
    _run_ticker->stop();
    _btn_stop->setEnabled(false);
    _console_feed->after_lines([this, wording = std::move(wording)] {
        // The button comes back only here, so no new run can be started from it while the paths
        // and matrix of this one are still needed.
        btn_run->setEnabled(true);
        // Done before the wording, which may open a dialog and hold up whatever follows.
        _remove_run_temp_files();
        wording();
        _follow_after_run();
    });
}

void RereRIR::_remove_run_temp_files()
{
    // Going through pointers lets the loop clear the members themselves, so a second call finds
    // nothing to do.
    for (QString *path : {&_running_anchors_path, &_running_cfs_path}) {
        if (!path->isEmpty() && is_regular_file(*path))
            QFile::remove(*path);
        path->clear();
    }
    // For an Ordo run the PGN copies are in both lists, because games_paths starts from them; the
    // test for an existing file skips the second mention.
    for (const QString &path : std::as_const(_running_pgn_copies) + _running_games_paths) {
        if (is_regular_file(path))
            QFile::remove(path);
    }
    _running_pgn_copies.clear();
    _running_games_paths.clear();
}

void RereRIR::_on_finished(const QString &rating_text, const Calculator &calculator, int exit_code)
{
    // The text is copied because the closure may run after this call has returned, while the
    // calculator is a lasting object and is held by reference.
    _end_run([this, rating_text, &calculator, exit_code] {
        const auto show_empty = [this, &calculator, exit_code] {
            _on_log(calculator.no_result_line());
            // A calculator without an exit code key gets no such line, whatever code is passed.
            if (calculator.exit_code_key && exit_code != 0)
                _on_log(i18n::tr(QLatin1String(calculator.exit_code_key), {{"code", exit_code}}));
            _flush_console();
            _mark_results_earlier();
            status->showMessage(calculator.no_result_status());
        };
        if (rating_text.trimmed().isEmpty()) {
            show_empty();
            return;
        }
        const QString out = _path_text(QStringLiteral("out_txt"));
        if (_engines.isEmpty() && is_regular_file(out))
            _load_from_rating_file(out);
        // A text without any row leaves the earlier ranking in place, with
        // its own matrix; the run is reported as having produced nothing
        // rather than as done.
        std::shared_ptr<const CalculatorLos> earlier_los = std::exchange(_shown_los, std::exchange(_run_los, nullptr));
        // The new matrix is already in _shown_los when _display runs, and it is null if this run
        // gave none. When no row is found, the earlier matrix goes back beside the ranking that
        // stays.
        const bool shown = _display(rating_text) > 0;
        if (!shown)
            _shown_los = std::move(earlier_los);
        else
            _show_moves(out);
        // Flushes what displaying the result may have logged, so that it stands above the lines
        // show_empty adds.
        _flush_console();
        if (!shown) {
            show_empty();
            return;
        }
        status->showMessage(i18n::tr("status_done", {{"n", table->rowCount()}}));
    });
}

void RereRIR::_on_error(const QString &message, const Calculator &calculator)
{
    _end_run([this, message, &calculator] {
        _mark_results_earlier();
        _on_log(calculator.error_line(message));
        // Puts the error line in the console before the dialog opens.
        _flush_console();
        status->showMessage(i18n::tr("status_error", {{"msg", message}}));
        dialogs().critical(this, i18n::tr(QLatin1String(calculator.error_title_key)), message);
    });
}

void RereRIR::_adopt_worker(CalcWorker *worker)
{
    QThread *previous = _worker;
    _worker = worker;
    if (!previous)
        return;
    // The previous run has reported its end, but its thread may still be
    // returning: delete the object only once the thread itself has finished.
    _retired_workers.removeAll(nullptr);
    _retired_workers.append(previous);
    // Connecting first and testing isFinished afterwards covers a thread that ends in between. A
    // second deleteLater on the same object does no harm.
    connect(previous, &QThread::finished, previous, &QObject::deleteLater);
    if (previous->isFinished())
        previous->deleteLater();
}

void RereRIR::_stop_worker()
{
    // The window is going: the end of the thread reports nothing.
    _run_active = false;
    // The ticker may not exist yet when this is called, hence the test.
    if (_run_ticker)
        _run_ticker->stop();
    if (!_worker)
        return;
    _worker->request_stop();
    // Waits for the thread to end before the temporary files go, since the run may be reading them
    // until then. They are removed directly because _end_run, which normally does so, is not
    // reached on this path.
    _worker->wait();
    _remove_run_temp_files();
}
