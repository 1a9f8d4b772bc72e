#pragma once

#include "tournament/cross_table.h"
#include "tournament/los.h"
#include "tournament/ranked_engine.h"

#include <QList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class CrossTableModel;
class Dialogs;
class LosModel;
class QChartView;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableView;
class QTimer;

// How many games the PGN gave, all of them, whichever engines played them.
struct GameCounts {
    std::uint64_t games = 0;
    std::uint64_t skipped = 0;
};

// The tournament at a glance, a window of its own beside the main one: the
// cross table, the likelihood-of-superiority matrix and the rating chart of
// the ranking shown. It shows what it is given; TournamentHub feeds it.
class TournamentWindow final : public QWidget
{
    Q_OBJECT

public:
    TournamentWindow(Dialogs &dialogs, QWidget *parent);
    ~TournamentWindow() override;

    // The ranking shown, best first, with the calculator's own matrix when
    // its run produced one; rebuilds the matrix and the chart.
    void set_ranking(const QList<RankedEngine> &ranking,
                     std::shared_ptr<const CalculatorLos> calculator_los = nullptr);
    // The games in ranking order, or nothing while they are being read.
    void set_games(std::shared_ptr<const CrossTable> games);
    // Reading starts: the progress bar appears if it lasts beyond a blink.
    void set_reading(bool reading);
    void set_progress(qint64 done, qint64 total);
    void set_read_error(const QString &error);
    // The PGN's counts, or nothing while they are unknown.
    void set_game_counts(std::optional<GameCounts> counts);
    // The ranking is of another event than the PGN's games: only `played` of
    // its `ranked` engines played in them. The view says so in plain words.
    void set_other_event(bool other, int played, int ranked);
    void retranslate();

    void export_cross_csv();
    void export_los_csv();
    void export_chart_png();
    void export_chart_svg();

    // Where the export dialogs start: the PGN's folder.
    QString export_folder;

    // Parts reached by tests.
    QTabWidget *tabs = nullptr;
    QTableView *cross_view = nullptr;
    QTableView *los_view = nullptr;
    QLabel *lbl_games = nullptr;
    QLabel *lbl_los_source = nullptr;
    // Under the cross table: what its cells show when they show the score.
    QLabel *lbl_cross_cells = nullptr;
    QLabel *lbl_other_event = nullptr;
    QProgressBar *progress = nullptr;
    QChartView *chart_view = nullptr;
    // The Elo scale of chart_view, kept in sight under it.
    QChartView *scale_view = nullptr;
    // Draws the chart on white, for printing.
    QCheckBox *chk_light = nullptr;
    CrossTableModel *cross_model = nullptr;
    LosModel *los_model = nullptr;
    QPushButton *btn_cross_csv = nullptr;
    QPushButton *btn_los_csv = nullptr;
    QPushButton *btn_png = nullptr;
    QPushButton *btn_svg = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void _rebuild_los();
    void _rebuild_chart();
    void _update_games_label();
    void _update_los_source();
    void _update_other_event();
    void _save_bytes(const QByteArray &bytes, const QString &proposed);
    QString _ask_path(const QString &proposed, const QString &filter);
    void _save_geometry();

    Dialogs &_dialogs;
    QList<RankedEngine> _ranking;
    std::shared_ptr<const CrossTable> _games;
    std::shared_ptr<const CalculatorLos> _calculator_los;
    std::shared_ptr<const LosMatrix> _los;
    QString _read_error;
    std::optional<GameCounts> _counts;
    bool _reading = false;
    bool _other_event = false;
    int _played = 0;
    int _ranked = 0;
    QTimer *_blink = nullptr;
    QScrollArea *_chart_scroll = nullptr;
};
