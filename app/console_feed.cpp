/*
 * Moves queued texts into a text view by way of a single-shot timer. The first queued text starts
 * the timer, each flush takes a batch from the front of the queue, and callbacks held back
 * meanwhile run once the queue is empty. The scroll bar's signals keep _follow in step with the
 * position of the view.
 */
#include "app/console_feed.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr int kDelayMs = 30;
constexpr int kBatchLines = 500;
}  // namespace

ConsoleFeed::ConsoleFeed(QTextEdit *view, QObject *parent) : QObject(parent), _view(view), _timer(new QTimer(this))
{
    _timer->setSingleShot(true);
    _timer->setInterval(kDelayMs);
    connect(_timer, &QTimer::timeout, this, [this] { flush(kBatchLines); });
    // A long text is laid out bit by bit after its insertion, so the end it
    // was scrolled to moves on: the range grows while the value stays.
    QScrollBar *bar = _view->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (_follow)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { _follow = value >= bar->maximum(); });
}

void ConsoleFeed::add(const QString &text)
{
    _pending.append(text);
    // A running timer is not restarted, otherwise a steady stream of texts would keep putting the
    // flush off.
    if (!_timer->isActive())
        _timer->start(kDelayMs);
}

void ConsoleFeed::flush(int max_lines)
{
    _timer->stop();
    if (!_pending.isEmpty()) {
        // With 1200 texts queued, the timer's flushes take 500, 500 and 200.
        const qsizetype take = max_lines < 0 ? _pending.size() : std::min<qsizetype>(max_lines, _pending.size());
        const QString batch = _pending.mid(0, take).join(QLatin1Char('\n'));
        _pending.remove(0, take);
        QTextCursor cursor(_view->document());
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        if (_started)
            cursor.insertBlock();
        cursor.insertText(batch);
        cursor.endEditBlock();
        _started = true;
        _follow = true;
        _view->verticalScrollBar()->setValue(_view->verticalScrollBar()->maximum());
    }
    if (!_pending.isEmpty()) {
        // A delay of 0 lets the event loop handle other events between batches; the waiting ends
        // stay queued until the last one.
        _timer->start(0);
        return;
    }
    run_waiting_ends();
}

void ConsoleFeed::clear()
{
    _pending.clear();
    _timer->stop();
    _view->clear();
    _started = false;
    _follow = true;
    run_waiting_ends();
}

void ConsoleFeed::after_lines(std::function<void()> end)
{
    if (_pending.isEmpty())
        end();
    else
        _ends.append(std::move(end));
}

void ConsoleFeed::run_waiting_ends()
{
    // The list is emptied before the calls, so an end that queues another one neither changes the
    // list being walked nor runs twice.
    const QList<std::function<void()>> waiting = std::exchange(_ends, {});
    for (const auto &end : waiting)
        end();
}
