// bench_rating_list: a rating list of 10,000 engines (about 0.7 MB) is parsed
// and shown in the window's results table, each against a reference measured
// in the same run: parsing against splitting the text into lines, the
// window's `_display` against filling a plain QTableWidget with the same
// 70,000 texts. One line per figure; it fails when the ranking takes more
// than three times the plain table until painted.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "results/error_cell.h"
#include "results/rating_list.h"
#include "theme/stylesheet.h"

#include <QApplication>
#include <QHeaderView>
#include <QString>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int ENGINES = 10000;
constexpr int COLUMNS = 7;
// What the ranking may cost, until painted, against a plain table of the same
// texts: the window's own work (parsing, colours, sorting, the tournament
// view's ranking) comes on top of the table's.
constexpr double MAX_PAINTED_RATIO = 3.0;

bool report_parse(const QString &text, int expected_rows)
{
    const QByteArray bytes = text.toUtf8();
    const double megabytes = double(bytes.size()) / 1e6;
    qsizetype rows = 0;
    const double parse = bench::median_seconds(20, 1000, [&] { rows = parse_rating_list(text).size(); });
    if (rows != expected_rows) {
        std::fprintf(stderr, "parse: read %lld rows, expected %d\n", static_cast<long long>(rows),
                     expected_rows);
        return false;
    }
    qsizetype lines = 0;
    const double split = bench::median_seconds(20, 500, [&] { lines = text.split(QLatin1Char('\n')).size(); });
    std::printf("rating list parse: %d rows, %.2f MB in %.2f ms (%.0f MB/s, target 100 MB/s) vs splitting it into "
                "lines %.2f ms: ratio %.1f\n",
                expected_rows, megabytes, parse * 1e3, megabytes / parse, split * 1e3, parse / split);
    return lines > expected_rows;
}

// The same texts as the window shows, cell by cell, computed once so that the
// reference fill pays only for the table.
QList<QStringList> table_texts(const QString &text)
{
    QList<QStringList> rows;
    const RatingTable table = read_rating_table(text);
    for (const RatingEntry &e : table.entries) {
        rows.append({QString::number(e.rank), e.name, QString::number(e.elo, 'f', 1),
                     error_cell_text(entry_error_cell(e, table.errors)),
                     QString::number(e.pts, 'f', 1), QString::number(e.played),
                     QString::number(e.pct) + QLatin1Char('%')});
    }
    return rows;
}

void fill_plain(QTableWidget &table, const QList<QStringList> &rows)
{
    table.setRowCount(0);
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < COLUMNS; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
}

bool report_display(const QString &text)
{
    QTemporaryDir settings_dir;
    if (!settings_dir.isValid())
        return false;
    bench::use_settings_folder(settings_dir.path());
    RereRIR window(std::make_unique<bench::SilentDialogs>());
    window.show();
    QApplication::processEvents();

    QTableWidget plain(0, COLUMNS);
    plain.setSortingEnabled(false);
    plain.resize(window.table->size());
    plain.show();
    const QList<QStringList> rows = table_texts(text);

    // The calls alone, then the calls with the deferred layout and painting of
    // the shown rows that follow them (what the user waits for).
    const auto settle = [] { QApplication::processEvents(); };
    int shown = 0;
    const double display = bench::median_seconds(5, 2000, [&] { shown = window._display(text); }, settle);
    const double display_painted =
        bench::median_seconds(5, 2000, [&] { window._display(text); settle(); });
    const double filled = bench::median_seconds(5, 2000, [&] { fill_plain(plain, rows); }, settle);
    const double filled_painted = bench::median_seconds(5, 2000, [&] { fill_plain(plain, rows); settle(); });
    if (shown != ENGINES || window.table->rowCount() != ENGINES || plain.rowCount() != ENGINES) {
        std::fprintf(stderr, "display: %d rows shown, expected %d\n", shown, ENGINES);
        return false;
    }
    const double ratio = display_painted / filled_painted;
    std::printf("rating list display: %d rows in %.1f ms vs plain QTableWidget %.1f ms: ratio %.2f\n", ENGINES,
                display * 1e3, filled * 1e3, display / filled);
    std::printf("rating list display until painted: %.1f ms vs plain QTableWidget %.1f ms: ratio %.2f "
                "(target 2, limit %.0f)\n",
                display_painted * 1e3, filled_painted * 1e3, ratio, MAX_PAINTED_RATIO);
    if (ratio > MAX_PAINTED_RATIO) {
        std::fprintf(stderr, "display: %.2f times a plain table until painted, more than %.0f\n", ratio,
                     MAX_PAINTED_RATIO);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    bench::use_offscreen_platform();
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    const QString text = write_rating_list(bench::make_entries(ENGINES));
    const bool parsed = report_parse(text, ENGINES);
    const bool displayed = report_display(text);
    return parsed && displayed ? 0 : 1;
}
