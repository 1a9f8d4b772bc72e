// bench_memory results | bench_memory pgn FILE: peak resident memory of the
// shown main window after loading a rating list of 10,000 engines through the
// load-result action, or after its silent engine scan of FILE, against the
// peak of the same window just before, in the same process. Run each mode in
// a process of its own: the peak never goes down.

#include "bench/bench_support.h"

#include "app/main_window.h"
#include "results/rating_list.h"
#include "theme/stylesheet.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int ENGINES = 10000;

}  // namespace

int main(int argc, char **argv)
{
    const bool results = argc == 2 && std::strcmp(argv[1], "results") == 0;
    const bool pgn = argc == 3 && std::strcmp(argv[1], "pgn") == 0;
    if (!results && !pgn) {
        std::fprintf(stderr, "usage: %s results | %s pgn FILE\n", argv[0], argv[0]);
        return 2;
    }
    bench::use_offscreen_platform();
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    bench::use_settings_folder(work.filePath(QStringLiteral("settings")));

    auto owned_dialogs = std::make_unique<bench::SilentDialogs>();
    bench::SilentDialogs *dialogs = owned_dialogs.get();
    RereRIR window(std::move(owned_dialogs));
    window.show();
    QApplication::processEvents();

    if (results) {
        const QString list = work.filePath(QStringLiteral("rating.txt"));
        {
            QFile f(list);
            if (!f.open(QIODevice::WriteOnly) || f.write(write_rating_list(bench::make_entries(ENGINES)).toUtf8()) < 0)
                return 1;
        }
        const double before = bench::peak_rss_mib();
        dialogs->open_answer = list;
        window._load_result_file();
        QApplication::processEvents();
        if (window.table->rowCount() != ENGINES) {
            std::fprintf(stderr, "the window shows %d rows, expected %d\n", window.table->rowCount(), ENGINES);
            return 1;
        }
        const double after = bench::peak_rss_mib();
        std::printf("peak RSS after a %d-row result load: %.1f MiB vs the empty window %.1f MiB (+%.1f MiB)\n",
                    ENGINES, after, before, after - before);
        return 0;
    }

    const QString path = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const double before = bench::peak_rss_mib();
    window._fle.value(QStringLiteral("pgn"))->setText(path);
    QApplication::processEvents();
    if (window._engines.isEmpty()) {
        std::fprintf(stderr, "the scan of %s gave no engine\n", qPrintable(path));
        return 1;
    }
    const double after = bench::peak_rss_mib();
    std::printf("peak RSS after scanning a %.0f MB PGN (%lld engines): %.1f MiB vs the empty window %.1f MiB "
                "(+%.1f MiB)\n",
                double(QFileInfo(path).size()) / 1e6, static_cast<long long>(window._engines.size()), after,
                before, after - before);
    return 0;
}
