#pragma once

// What the benchmarks that drive the main window share: the offscreen
// platform, a settings store of their own, boxes that never block, the
// generated rating list, the median of repeated timings, the peak memory and
// the figures of a benchmark that reads one file.

#include "app/dialogs.h"
#include "results/rating_list.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QString>
#include <QtGlobal>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// Must run before the QApplication exists. An explicit choice by the caller
// (a real display, say) is kept.
inline void use_offscreen_platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Points the window's settings store at `folder`, so that a benchmark neither
// reads nor overwrites the user's own paths. Must run before the window exists.
inline void use_settings_folder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// A box would wait for a click that never comes; the benchmarks report it on
// standard error instead. File choosers answer `open_answer`.
class SilentDialogs final : public Dialogs
{
public:
    QString open_answer;

    void warning(QWidget *, const QString &title, const QString &text) override { note(title, text); }
    void critical(QWidget *, const QString &title, const QString &text) override { note(title, text); }
    void information(QWidget *, const QString &title, const QString &text) override { note(title, text); }
    // Nothing found beside a PGN is run unasked, so no answer is a refusal.
    bool confirm(QWidget *, const QString &title, const QString &text, const QString &, const QString &) override
    {
        note(title, text);
        return false;
    }
    QString open_file(QWidget *, const QString &, const QString &, const QString &) override
    {
        return open_answer;
    }
    QString save_file(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString open_program(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QAction *exec_menu(QMenu &, const QPoint &) override { return nullptr; }

private:
    static void note(const QString &title, const QString &text)
    {
        std::fprintf(stderr, "box: %s: %s\n", qPrintable(title), qPrintable(text));
    }
};

// A rating list of `count` engines with distinct names, falling ratings and
// scores between 30 % and 70 %: about 70 bytes a row once written.
inline QList<RatingEntry> make_entries(int count)
{
    QList<RatingEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        RatingEntry e;
        e.rank = i + 1;
        e.name = QStringLiteral("Engine %1 dev-%2").arg(i).arg(i * 7919 % 100000);
        e.elo = 3600.0 - i * 0.1;
        e.played = 200 + i % 50;
        e.pts = (e.played * (70 - i % 40)) / 100 + 0.5;
        e.pct = int(100.0 * e.pts / e.played);
        entries.append(e);
    }
    return entries;
}

// Median of the timings of `work` over at least `min_runs` runs and about
// `min_ms` in total, so that one slow run does not decide the figure. `between`
// runs untimed after each run.
template <typename Work, typename Between>
double median_seconds(int min_runs, qint64 min_ms, Work work, Between between)
{
    std::vector<double> seconds;
    QElapsedTimer total;
    total.start();
    while (int(seconds.size()) < min_runs || total.elapsed() < min_ms) {
        QElapsedTimer one;
        one.start();
        work();
        seconds.push_back(double(one.nsecsElapsed()) / 1e9);
        between();
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2];
}

template <typename Work>
double median_seconds(int min_runs, qint64 min_ms, Work work)
{
    return median_seconds(min_runs, min_ms, work, [] {});
}

// Largest resident set of this process so far, in MiB.
inline double peak_rss_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The one FILE argument of a benchmark that reads a file; empty, after the
// usage line, when it is not given.
inline QString file_argument(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return {};
    }
    return QString::fromLocal8Bit(argv[1]);
}

// The closing figures of a file benchmark: the file's size, the time taken,
// the throughput and the peak memory.
inline void print_file_figures(const QString &path, double seconds)
{
    const double megabytes = double(QFileInfo(path).size()) / 1e6;
    std::printf("size: %.1f MB\n", megabytes);
    std::printf("time: %.3f s\n", seconds);
    std::printf("throughput: %.0f MB/s\n", seconds > 0 ? megabytes / seconds : 0.0);
    std::printf("peak RSS: %.1f MiB\n", peak_rss_mib());
}

}  // namespace bench
