#include "results/rating_list.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int ENGINES = 10000;

QList<RatingEntry> make_entries(int count)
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

// Median of the timings of `work` over at least `min_runs` runs and about a
// second in total, so that one slow run does not decide the figure.
template <typename Work>
double median_seconds(int min_runs, Work work)
{
    std::vector<double> seconds;
    QElapsedTimer total;
    total.start();
    while (int(seconds.size()) < min_runs || total.elapsed() < 1000) {
        QElapsedTimer one;
        one.start();
        work();
        seconds.push_back(one.nsecsElapsed() / 1e9);
    }
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2];
}

bool report_parse(const QString &text, int expected_rows)
{
    const double megabytes = text.toUtf8().size() / 1e6;
    qsizetype rows = 0;
    const double s = median_seconds(20, [&] { rows = parse_rating_list(text).size(); });
    if (rows != expected_rows) {
        std::fprintf(stderr, "parse: read %lld rows, expected %d\n", static_cast<long long>(rows),
                     expected_rows);
        return false;
    }
    std::printf("parse: %d rows, %.2f MB, %.3f ms, %.0f MB/s\n", expected_rows, megabytes,
                s * 1e3, megabytes / s);
    return true;
}

} // namespace

int main()
{
    const QString text = write_rating_list(make_entries(ENGINES));
    return report_parse(text, ENGINES) ? 0 : 1;
}
