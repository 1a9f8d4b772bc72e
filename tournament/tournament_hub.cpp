/*
 * Follows a ranking and a PGN path: it reads the games on one thread, matches them to the ranking,
 * works out model errors on a second thread when asked, and feeds the result to the window. Both
 * threads send their results back as queued calls, so the members change on the user-interface
 * thread alone. Each job carries a generation number, and a result whose number is no longer
 * current is not used. A change goes through _follow_pgn or a done handler, then _rebuild_match,
 * which may start the model, and then _feed_window.
 */
#include "tournament/tournament_hub.h"

#include "i18n/catalogue.h"
#include "tournament/game_reader.h"
#include "tournament/merged_games.h"
#include "tournament/tournament_window.h"

#include <QFileInfo>
#include <QPushButton>
#include <QThread>

#include <utility>

TournamentHub::TournamentHub(Dialogs &dialogs, QWidget *main_window, QPushButton *button)
    : QObject(main_window), _dialogs(dialogs), _main(main_window), _button(button)
{
    // Progress is reported from the reading thread and shown on this one.
    connect(this, &TournamentHub::read_progress, this,
            [this](quint64 generation, qint64 done, qint64 total) {
                // Reports of a read since replaced can still be in the queue; their number is
                // older than the current one and they are dropped.
                if (generation == _generation && _window)
                    _window->set_progress(done, total);
            },
            Qt::QueuedConnection);
    connect(this, &TournamentHub::model_computed, this, &TournamentHub::_model_done, Qt::QueuedConnection);
    _update_button();
}

TournamentHub::~TournamentHub()
{
    // Only the reading thread has a stop flag. A model calculation runs to its end, so the wait
    // below can last as long as it does.
    if (_stop_reading)
        _stop_reading->store(true);
    if (_reading_thread)
        _stopped_threads.append(_reading_thread);
    if (_model_thread)
        _stopped_threads.append(_model_thread);
    // Both kinds of thread use this object, so none may outlive it. The list also holds threads
    // replaced earlier that have not ended yet.
    for (QThread *thread : std::as_const(_stopped_threads)) {
        thread->wait();
        delete thread;
    }
}

TournamentHub::FileStamp TournamentHub::stamp_of(const QString &path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.path = info.absoluteFilePath();
    // Size and time are part of the stamp so that a file rewritten under the same path counts as
    // new and is read again.
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    return stamp;
}

void TournamentHub::follow(const QList<RankedEngine> &ranking, const QString &pgn_path,
                           std::shared_ptr<const CalculatorLos> calculator_los,
                           std::optional<ModelErrorOptions> model)
{
    _ranking = ranking;
    _calculator_los = ranking.isEmpty() ? nullptr : std::move(calculator_los);
    // A new ranking: errors worked out for the one before are not its own.
    _model_options = ranking.isEmpty() ? std::nullopt : std::move(model);
    _model.reset();
    // A calculation already running for the former ranking is not stopped; the new number makes
    // _model_done discard its result.
    ++_model_generation;
    _follow_pgn(pgn_path);
}

void TournamentHub::set_sources(const QStringList &more, const AliasMap &aliases)
{
    // Without this check, setting the same sources again would throw away good games and cause a
    // full read.
    if (more == _more_paths && aliases == _aliases)
        return;
    _more_paths = more;
    _aliases = aliases;
    // Games read with other sources are not these: read again.
    _games_stamp = {};
    // An empty stamp equals no real file's stamp, so the next follow() or pgn_changed() starts a
    // read. None is started here.
    _reading_stamp = {};
}

void TournamentHub::pgn_changed(const QString &pgn_path)
{
    _follow_pgn(pgn_path);
}

void TournamentHub::_follow_pgn(const QString &pgn_path)
{
    _pgn_path = pgn_path;
    const QFileInfo info(pgn_path);
    if (!_ranking.isEmpty() && !pgn_path.isEmpty() && info.isFile() && info.isReadable()) {
        const FileStamp stamp = stamp_of(pgn_path);
        const bool have = _games && stamp == _games_stamp;
        // A read of this very version is under way: starting another would only cancel it and
        // begin again.
        const bool on_the_way = _reading_thread && stamp == _reading_stamp;
        if (!have && !on_the_way)
            _start_read(stamp);
    }
    // Runs even when a read has just begun, since games already held for the same path can be
    // shown meanwhile.
    _rebuild_match();
    _update_button();
    _feed_window();
}

std::shared_ptr<const CalculatorLos> TournamentHub::_los() const
{
    // The calculator's own matrix goes before the one from the model, which may not be there yet.
    if (_calculator_los)
        return _calculator_los;
    return _model ? _model->los : nullptr;
}

bool TournamentHub::model_pending() const
{
    // A read in progress counts too, because _start_model waits for it to end.
    return _model_options && !_model && (_model_thread || _reading_thread);
}

bool TournamentHub::_games_are_current() const
{
    // Compares the path only, not size or time: while a changed file is read again, its earlier
    // games stay in use.
    return _games && !_pgn_path.isEmpty() && _games_stamp.path == QFileInfo(_pgn_path).absoluteFilePath();
}

void TournamentHub::_update_button()
{
    const QFileInfo info(_pgn_path);
    _button->setEnabled(!_ranking.isEmpty() && !_pgn_path.isEmpty() && info.isFile() && info.isReadable());
}

void TournamentHub::_start_read(const FileStamp &stamp)
{
    // The old read is asked to stop but not waited for, which would freeze the window; it moves to
    // the stopped list and ends by itself.
    if (_stop_reading)
        _stop_reading->store(true);
    if (_reading_thread)
        _stopped_threads.append(_reading_thread);

    const quint64 generation = ++_generation;
    _reading_stamp = stamp;
    _stop_reading = std::make_shared<std::atomic<bool>>(false);
    _read_error.clear();
    // The thread works on its own copies, as the members may change while it runs. The flag is
    // shared, so it outlives the replacement of _stop_reading.
    auto stop = _stop_reading;
    const QString path = stamp.path;
    const QStringList more = _more_paths;
    const AliasMap aliases = _aliases;
    _reading_thread = QThread::create([this, generation, stop, path, more, aliases] {
        // At most one signal per whole per cent, or a large file would flood the event queue. Of
        // 2000 bytes, 10 and 19 both give step 0 and only the first is sent; -1 lets that first
        // one through.
        int last_step = -1;
        auto progress = [this, generation, &last_step](qint64 done, qint64 total) {
            const int step = total > 0 ? int(100 * done / total) : 0;
            if (step == last_step)
                return;
            last_step = step;
            emit read_progress(generation, done, total);
        };
        auto read = std::make_shared<GameRead>(read_games_merged(path, more, aliases, progress, stop.get()));
        QMetaObject::invokeMethod(
            this, [this, generation, read] { _read_done(generation, read); }, Qt::QueuedConnection);
    });
    // Finished threads are deleted here, on the user-interface thread.
    QThread *thread = _reading_thread;
    // Deletes only a thread that has been put on the stopped list. One still held as the current
    // thread is left for _retire.
    connect(thread, &QThread::finished, this, [this, thread] {
        if (_stopped_threads.removeOne(thread))
            thread->deleteLater();
    });
    _reading_thread->start();
    if (_window)
        _window->set_reading(true);
}

void TournamentHub::_read_done(quint64 generation, const std::shared_ptr<GameRead> &read)
{
    // A replaced read: _start_read already put its thread on the stopped list, so there is nothing
    // to tidy up.
    if (generation != _generation)
        return;
    // Cleared before _rebuild_match below, because _start_model does nothing while a reading
    // thread is set.
    _retire(std::exchange(_reading_thread, nullptr));
    _stop_reading.reset();

    if (read->ok) {
        _games = std::make_shared<const ratingcore::GameTable>(std::move(read->table));
        // The stamp taken before the read began: if the file grew meanwhile, the next check sees a
        // difference and reads again.
        _games_stamp = _reading_stamp;
        _read_error.clear();
    } else if (!read->cancelled) {
        _games.reset();
        _games_stamp = {};
        _read_error = read->error;
        _read_error_path = _reading_stamp.path;
    }
    _rebuild_match();
    if (_window)
        _window->set_reading(false);
    _feed_window();
    emit games_ready();
}

// Shares the deletion with the finished handlers. A thread that has ended is deleted here and its
// handler finds it on no list; one still running is listed and its handler deletes it.
void TournamentHub::_retire(QThread *thread)
{
    // The thread ends right after posting its result; it is deleted once it has.
    if (thread->isFinished())
        thread->deleteLater();
    else
        _stopped_threads.append(thread);
}

void TournamentHub::_rebuild_match()
{
    // Games of another file than the one named say nothing of this ranking.
    _match = !_ranking.isEmpty() && _games_are_current() ? match_event(_ranking, *_games) : EventMatch{};
    // The tooltips are worked out when shown, from what is known now.
    _elo_tips->update(_ranking, _match.cross, _los());
    _start_model();
}

void TournamentHub::_start_model()
{
    // Only from the games of the ranking's own event, read from the file as
    // it is now; one at a time, the next one starting when it ends.
    if (!_model_options || _model || _model_thread || _reading_thread || !_match.cross)
        return;
    // Taken now and handed to the thread, so that a ranking followed later can be told from this
    // one.
    const quint64 generation = _model_generation;
    // The ranking and options are copied and the games shared, so a new read may replace _games
    // while this runs.
    _model_thread = QThread::create(
        [this, generation, ranking = _ranking, games = _games, options = *_model_options] {
            emit model_computed(generation, std::make_shared<const ModelErrors>(::model_errors(ranking, *games, options)));
        });
    QThread *thread = _model_thread;
    connect(thread, &QThread::finished, this, [this, thread] {
        if (_stopped_threads.removeOne(thread))
            thread->deleteLater();
    });
    _model_thread->start();
}

void TournamentHub::_model_done(quint64 generation, const std::shared_ptr<const ModelErrors> &errors)
{
    // Done for an outdated result too: it frees the single model slot, without which _start_model
    // would never run again.
    _retire(std::exchange(_model_thread, nullptr));
    if (generation != _model_generation) {
        // Worked out for a ranking shown before: the current one's may start.
        _start_model();
        emit model_errors_ready();
        return;
    }
    _model = errors;
    if (_model->ok) {
        // The chart draws what the table shows.
        for (RankedEngine &engine : _ranking) {
            // An anchor is fixed, so it has no margin to show. An engine in neither list keeps the
            // errors it came with.
            if (_model->anchors.contains(engine.name)) {
                engine.anchor = true;
                engine.shown_plus = engine.shown_minus = std::nullopt;
            } else if (const auto margin = _model->margins.constFind(engine.name); margin != _model->margins.cend()) {
                engine.shown_plus = engine.shown_minus = *margin;
            }
        }
    }
    // The match was made from the ranking before the errors were filled in, so it is made again.
    // With _model now set, this starts no second calculation.
    _rebuild_match();
    _feed_window();
    emit model_errors_ready();
}

void TournamentHub::_feed_window()
{
    if (!_window)
        return;
    _window->export_folder = _pgn_path.isEmpty() ? QString() : QFileInfo(_pgn_path).absolutePath();
    const QString current = _pgn_path.isEmpty() ? QString() : QFileInfo(_pgn_path).absoluteFilePath();
    _window->set_ranking(_match.shown, _los());
    _window->set_games(_match.cross);
    _window->set_other_event(_match.other_event, _match.played, _match.ranked);
    _window->set_game_counts(_games_are_current() ? std::optional<GameCounts>({_games->games(), _games->skipped()})
                                                  : std::nullopt);
    // Comes after set_games, which clears the window's error when there are games. An error of
    // another file is not shown.
    _window->set_read_error(_read_error_path == current ? _read_error : QString());
    _window->set_reading(_reading_thread != nullptr && _reading_stamp.path == current);
}

void TournamentHub::open()
{
    // The pointer turns null if the window is destroyed, and then a new one is made here and fed
    // with what is known by now.
    if (!_window) {
        _window = new TournamentWindow(_dialogs, _main);
        _feed_window();
    }
    _window->show();
    _window->raise();
    _window->activateWindow();
}

TournamentWindow *TournamentHub::window() const
{
    return _window.data();
}

void TournamentHub::retranslate()
{
    _button->setText(i18n::tr("btn_tournament"));
    _button->setToolTip(i18n::tr("tip_tournament"));
    if (_window)
        _window->retranslate();
}
