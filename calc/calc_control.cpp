// Starting a calculation, copying its command, and receiving what the worker
// reports.
#include "app/main_window.h"

#include "app/path_rules.h"
#include "calc/bayeselo_worker.h"
#include "calc/ordo_command.h"
#include "calc/ordo_worker.h"
#include "calc/output_guard.h"
#include "i18n/catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The key must name an entry of fields: QHash::value gives a null pointer for an unknown key, and
// the result is used at once.
QString field_text(const QHash<QString, QLineEdit *> &fields, const char *key)
{
    return fields.value(QLatin1String(key))->text().trimmed();
}

}  // namespace

// The calculator, the PGN and the check boxes are read from the window at the moment of the call,
// while output paths and anchors come from the caller. That lets _run pass files it has created
// and _copy_cmd pass paths it has only worked out.
QStringList RereRIR::_build_cmd(const QString &out_txt, const QString &csv, const QString &anchors_path,
                                const std::optional<Anchor> &single_anchor) const
{
    return build_ordo_cmd(absolute_path(field_text(_fle, "ordo")), field_text(_fle, "pgn"), chk_white->isChecked(),
                          out_txt, csv, anchors_path, single_anchor, chk_sim->isChecked());
}

// Every check returns before the console is cleared or the button disabled, so a refused run
// leaves the earlier run's console in place.
void RereRIR::_run()
{
    if (_calc_mode == QLatin1String("bayeselo")) {
        _run_bayeselo();
        return;
    }
    // The file checked must be the file started: a bare name would be looked
    // up on the PATH.
    const QString ordo = absolute_path(field_text(_fle, "ordo"));
    const QString pgn = field_text(_fle, "pgn");
    QString out = field_text(_fle, "out_txt");

    if (ordo.isEmpty()) {
        dialogs().warning(this, i18n::tr("dlg_ordo_missing"), i18n::tr("dlg_ordo_missing_d"));
        return;
    }
    if (!is_regular_file(ordo)) {
        dialogs().warning(this, i18n::tr("dlg_ordo_notfound"), i18n::tr("dlg_ordo_notfound_d", {{"path", ordo}}));
        return;
    }
    if (pgn.isEmpty() || !is_regular_file(pgn)) {
        dialogs().warning(this, i18n::tr("dlg_pgn_missing"), i18n::tr("dlg_pgn_missing_d"));
        return;
    }
    // The default goes beside the PGN and is written back to the field, because _on_finished reads
    // the output path from the field again. A PGN in a folder named games gives rating.txt in
    // games.
    if (out.isEmpty()) {
        out = join_path(folder_part(pgn), QStringLiteral("rating.txt"));
        _fle.value(QStringLiteral("out_txt"))->setText(out);
    }
    const QString csv = csv_output_path(out);
    // Both files the run writes are compared with its inputs, and this has to happen before the
    // anchors file is created from the output path.
    if (_refuse_output({out, csv}, pgn, ordo))
        return;
    const QList<Anchor> anchors = _get_anchors();
    // One anchor is fixed on the command line; two or more need the file.
    const std::optional<Anchor> single = anchors.size() == 1 ? std::optional<Anchor>(anchors.first())
                                                             : std::nullopt;
    // The path stays empty with no anchor or one, and the clean-up code takes an empty path to
    // mean there is no file to remove. With three anchors, single is empty and this path is filled
    // instead.
    QString anchors_path;
    if (anchors.size() >= 2) {
        QString error;
        if (!create_temp_anchors_file(out, anchors, {out, csv}, &anchors_path, &error)) {
            dialogs().critical(this, i18n::tr("dlg_anchor_err"), error);
            return;
        }
    }
    const QStringList cmd = _build_cmd(out, csv, anchors_path, single);

    // This can run the deferred end of an earlier run, which enables the button and clears
    // _running_anchors_path. It therefore comes before both are set for the new run.
    _clear_console();
    btn_run->setEnabled(false);
    status->showMessage(i18n::tr("status_calc"));

    auto *worker = new OrdoWorker(cmd, out);
    _adopt_worker(worker);
    // Kept for _stop_worker, which has to remove the file when the run is cut short and neither
    // finished nor error gets handled.
    _running_anchors_path = anchors_path;
    connect(worker, &OrdoWorker::log, this, &RereRIR::_on_log);
    // Passing this as context makes Qt run the lambda in the window's thread. The exit code is
    // read on delivery and handed on by value, so a deferred _on_finished no longer needs the
    // worker.
    connect(worker, &OrdoWorker::finished, this, [this, anchors_path, worker](const QString &text) {
        _on_finished(text, anchors_path, false, worker->exit_code());
    });
    connect(worker, &OrdoWorker::error, this, [this, anchors_path](const QString &message) {
        // A failed run must not leave its anchors file behind either.
        if (!anchors_path.isEmpty() && is_regular_file(anchors_path))
            QFile::remove(anchors_path);
        _on_error(message);
    });
    // Started last, so that nothing is emitted before the connections above exist.
    worker->start();
}

// Returns true when the run must not go on; the user has been told by then, so the caller just
// returns.
bool RereRIR::_refuse_output(const QStringList &written, const QString &pgn, const QString &calculator)
{
    const OutputCheck check = check_output_paths(written, pgn, calculator);
    if (check.clash == OutputClash::None)
        return false;
    dialogs().warning(this, i18n::tr("dlg_out_refused"),
                      i18n::tr(output_clash_key(check.clash), {{"path", check.path}}));
    return true;
}

void RereRIR::_copy_cmd()
{
    if (_calc_mode == QLatin1String("bayeselo")) {
        QString anchor = _bayes_anchor_combo->currentText();
        // The placeholder entry means no anchor and must not reach the script as an engine's name.
        if (anchor == i18n::tr("no_engine_item"))
            anchor.clear();
        QApplication::clipboard()->setText(
            copied_bayeselo_script(_fle.value(QStringLiteral("pgn"))->text(), anchor, _bayes_anchor_elo->text()));
    } else {
        // Unlike _run, copying neither fills the field nor places the default beside the PGN: the
        // command gets the bare name.
        QString out = field_text(_fle, "out_txt");
        if (out.isEmpty())
            out = QStringLiteral("rating.txt");
        const QList<Anchor> anchors = _get_anchors();
        const std::optional<Anchor> single = anchors.size() == 1 ? std::optional<Anchor>(anchors.first())
                                                                 : std::nullopt;
        // Only the path is worked out here; the anchors themselves go to copied_ordo_command along
        // with it.
        const QString anchors_path = anchors.size() >= 2 ? temp_anchors_path(out) : QString();
        QApplication::clipboard()->setText(
            copied_ordo_command(_build_cmd(out, csv_output_path(out), anchors_path, single), anchors_path, anchors));
    }
    status->showMessage(i18n::tr("status_copied"));
}

void RereRIR::_on_log(const QString &text)
{
    _pending_console.append(text);
    // The timer is started only when idle, so a steady stream cannot keep pushing the display
    // back. Texts arriving 10 and 20 ms after the first still share the 30 ms delay the first one
    // set.
    if (!_console_timer->isActive())
        _console_timer->start(30);
}

// True means the action was queued and the caller must return at once; false means no text is
// waiting and the caller carries on. The queued action calls the same method again, which passes
// this test once the console has caught up.
bool RereRIR::_defer_until_console_shown(std::function<void()> action)
{
    if (_pending_console.isEmpty())
        return false;
    _after_console.append(std::move(action));
    return true;
}

// A negative max_lines takes everything that is pending. With 500 texts waiting and a limit of
// 200, this call shows 200 and leaves 300 to the timer.
void RereRIR::_flush_console(int max_lines)
{
    _console_timer->stop();
    if (!_pending_console.isEmpty()) {
        // One insertion per batch; each text still becomes a paragraph of its
        // own, in arrival order.
        const qsizetype take = max_lines < 0 ? _pending_console.size()
                                             : std::min<qsizetype>(max_lines, _pending_console.size());
        const QString batch = _pending_console.mid(0, take).join(QLatin1Char('\n'));
        _pending_console.remove(0, take);
        // A separate cursor on the document leaves the widget's own cursor, and with it the user's
        // selection, where it was.
        QTextCursor cursor(console->document());
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        // An empty document already has one block, so a break before the first batch would leave a
        // blank line at the top.
        if (_console_started)
            cursor.insertBlock();
        cursor.insertText(batch);
        cursor.endEditBlock();
        _console_started = true;
        console->verticalScrollBar()->setValue(console->verticalScrollBar()->maximum());
    }
    if (!_pending_console.isEmpty()) {
        // A zero delay returns to the event loop between batches, which keeps the window
        // responsive. The waiting actions stay queued until the last batch is in.
        _console_timer->start(0);
        return;
    }
    // The list is emptied before its actions run, because they log and flush themselves and so
    // come back here. An action still in the list would be run a second time from inside itself.
    const QList<std::function<void()>> waiting = std::exchange(_after_console, {});
    for (const auto &action : waiting)
        action();
}

// Pending text is dropped but the waiting actions are not, since they enable the button and delete
// the anchors file.
void RereRIR::_clear_console()
{
    _pending_console.clear();
    _console_timer->stop();
    console->clear();
    _console_started = false;
    // A run end that waited for the dropped lines happens now.
    const QList<std::function<void()>> waiting = std::exchange(_after_console, {});
    // Nothing is pending by now, so a deferred _on_finished or _on_error passes its own test
    // instead of queuing itself again.
    for (const auto &action : waiting)
        action();
}

void RereRIR::_on_finished(const QString &rating_text, const QString &anchors_path, bool bayes,
                           int exit_code)
{
    // The capture copies the arguments, because the references would no longer be valid when the
    // action runs later.
    if (_defer_until_console_shown([=] { _on_finished(rating_text, anchors_path, bayes, exit_code); }))
        return;
    _running_anchors_path.clear();
    _flush_console();
    btn_run->setEnabled(true);
    if (!anchors_path.isEmpty() && is_regular_file(anchors_path))
        QFile::remove(anchors_path);

    // Used for both kinds of empty outcome: a blank text, and a text in which _display finds no
    // row.
    const auto show_empty = [this, bayes, exit_code] {
        _on_log(bayes ? QStringLiteral("\n[BayesElo] Aucun résultat extrait — voir sortie brute ci-dessus.")
                      : QStringLiteral("\n[Ordo] Aucun résultat extrait — voir sortie brute ci-dessus."));
        // Ordo exits 1 on every failure: say so, not only that nothing was found.
        if (!bayes && exit_code != 0)
            _on_log(i18n::tr("console_ordo_exit", {{"code", exit_code}}));
        _flush_console();
        _mark_results_earlier();
        status->showMessage(bayes ? QStringLiteral("BayesElo : aucun résultat parsé.")
                                  : QStringLiteral("Ordo : aucun résultat parsé."));
    };
    if (rating_text.trimmed().isEmpty()) {
        show_empty();
        return;
    }
    const QString out = field_text(_fle, "out_txt");
    if (_engines.isEmpty() && is_regular_file(out))
        _load_from_rating_file(out);
    // A text without any row leaves the earlier ranking in place; the run is
    // reported as having produced nothing rather than as done.
    if (_display(rating_text) == 0) {
        _flush_console();
        show_empty();
        return;
    }
    _flush_console();
    status->showMessage(i18n::tr("status_done", {{"n", table->rowCount()}}));
}

void RereRIR::_on_error(const QString &message)
{
    if (_defer_until_console_shown([=] { _on_error(message); }))
        return;
    // The file was removed by the lambda connected in _run; only the remembered path is dropped
    // here.
    _running_anchors_path.clear();
    _flush_console();
    btn_run->setEnabled(true);
    _mark_results_earlier();
    _on_log(QStringLiteral("\n[ERREUR] ") + message);
    // Flushed at once so that the message is in the console before the dialog opens.
    _flush_console();
    status->showMessage(i18n::tr("status_error", {{"msg", message}}));
    dialogs().critical(this, i18n::tr("dlg_ordo_err"), message);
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
    // The connection is made before isFinished is tested, so a thread ending between the two steps
    // is not missed. If both apply, deleteLater is called twice, which Qt allows.
    connect(previous, &QThread::finished, previous, &QObject::deleteLater);
    if (previous->isFinished())
        previous->deleteLater();
}

void RereRIR::_stop_worker()
{
    if (!_worker)
        return;
    _worker->request_stop();
    // Blocks until the thread has ended, and only then is the anchors file removed, as the run may
    // be using it until that point.
    _worker->wait();
    if (!_running_anchors_path.isEmpty() && is_regular_file(_running_anchors_path))
        QFile::remove(_running_anchors_path);
    _running_anchors_path.clear();
}
