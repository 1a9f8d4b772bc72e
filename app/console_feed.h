#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QTextEdit;
class QTimer;

// Puts lines into the console in the order they came, and makes the end of a
// run wait for them. Lines arrive in bursts; they are shown in batches of at
// most 500 per turn of the event loop, so that a flood never holds it for long.
// The view follows the last line, also while a long text is still being laid
// out after its insertion, until the user scrolls away from the end.
class ConsoleFeed final : public QObject
{
public:
    explicit ConsoleFeed(QTextEdit *view, QObject *parent = nullptr);

    // Queues a text; each becomes a paragraph of its own (a line break inside
    // it starts another one) within 30 ms.
    void add(const QString &text);
    // Shows up to max_lines queued texts (all when negative) in one insertion;
    // once none is left, runs the ends that waited for them.
    void flush(int max_lines = -1);
    // Drops the queued texts and the shown ones; an end that waited for the
    // dropped texts runs now.
    void clear();
    // Runs `end` once no queued text is left to show: at once when none
    // waits. A worker's lines all arrive before its end, so they show first.
    void after_lines(std::function<void()> end);

private:
    void run_waiting_ends();

    QTextEdit *_view;
    QTimer *_timer;
    QStringList _pending;
    // Whether the view holds a paragraph the next batch must start after.
    bool _started = false;
    // Whether the view keeps to its end as the text grows.
    bool _follow = true;
    QList<std::function<void()>> _ends;
};
