/*
 * Builds the tournament window with its three tabs (cross table, likelihood matrix, rating chart)
 * and refills them as the setters bring new data. The ranking feeds the matrix and the chart, the
 * games feed the cross table and the matrix, so either setter rebuilds the matrix. Reading state,
 * error and game counts share one label, for which _update_games_label picks the text. The window
 * only displays and exports what it is given; the files it writes go through a path asked of the
 * user.
 */
#include "tournament/tournament_window.h"

#include "app/dialogs.h"
#include "app/settings_store.h"
#include "text/path_rules.h"
#include "i18n/catalogue.h"
#include "text/text_file.h"
#include "theme/palette.h"
#include "tournament/cell_text.h"
#include "tournament/rating_chart.h"
#include "tournament/tournament_export.h"
#include "tournament/tournament_models.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kGeometryKey[] = "tournament_geometry";

QTableView *make_matrix_view(QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A wrapped text would be cut off in rows of fixed height.
    view->setWordWrap(false);
    // Fixed section sizes: measuring every cell's text would visit all of them.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets columns be narrower than the style's usual minimum, which would otherwise override the
    // widths worked out below.
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(24);
    view->setStyleSheet(QStringLiteral("QTableView { background: %1; gridline-color: %2; color: %3; }")
                            .arg(QLatin1String(palette::BGTBL), QLatin1String(palette::GRIDLINE),
                                 QLatin1String(palette::FG)));
    return view;
}

// Row headers as wide as the longest name, measured once from the names.
int fit_row_header(QTableView *view, const QStringList &labels)
{
    const QFontMetrics metrics(view->verticalHeader()->font());
    // The width stays between 40 and 420 pixels: a label 100 wide gives 124, one 500 wide gives
    // 524 and is held to 420, so that long names leave room for the cells.
    int width = 40;
    for (const QString &label : labels)
        width = std::max(width, metrics.horizontalAdvance(label) + 24);
    view->verticalHeader()->setFixedWidth(std::min(width, 420));
    return view->verticalHeader()->width();
}

// Columns as narrow as the widest text they can hold, so that a dozen
// engines fit the window: numbers head the columns, the names stay in the
// row header. Set before the model is reset, so every new column takes it.
int column_width(const QTableView *view, const QString &widest_cell, int engines)
{
    // Measured in bold so that a header drawn in bold still fits.
    QFont bold = view->horizontalHeader()->font();
    bold.setBold(true);
    // The last engine has the longest number: 12 engines measure "12". With none, "1" is measured
    // instead of "0".
    const int number = QFontMetrics(bold).horizontalAdvance(QString::number(std::max(engines, 1))) + 14;
    const int cell = view->fontMetrics().horizontalAdvance(widest_cell) + 8;
    // The wider of header and cell decides, so neither is cut.
    return std::max(number, cell);
}

void fit_columns(QTableView *view, const QString &widest_cell, int engines)
{
    // Sets the default size and not each column, which also covers columns that a later model
    // reset adds.
    view->horizontalHeader()->setDefaultSectionSize(column_width(view, widest_cell, engines));
}

// The total column: room for its header and every total's text.
int total_width(const QTableView *view, const CrossTable &games, bool score_only)
{
    QFont bold = view->horizontalHeader()->font();
    bold.setBold(true);
    // Starts from the header, so the column is never narrower than its title, even with no
    // engines.
    int widest = QFontMetrics(bold).horizontalAdvance(i18n::tr("col_total")) + 14;
    for (int i = 0; i < games.size(); ++i) {
        // Looks at one total per engine and not at the pairings, so the cost grows with the
        // engines and not with their square.
        const HeadToHead total = games.total(i);
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(score_only ? cross_score_text(total)
                                                                                   : cross_cell_text(total))
                                      + 8);
    }
    return widest;
}

// The widest score a cell can show.
const QString kWidestScore = QStringLiteral("100.0");

// The longest "points/games" a pairing of at most `games` games can show.
QString widest_cross_cell(std::uint64_t games)
{
    // All games won gives the most whole points: 10 games make "10/10".
    const QString whole = cross_cell_text(HeadToHead{games, 0, 0});
    // One draw among the wins adds the decimal: 10 games make "9.5/10", a character longer than
    // "10/10". With 0 games, games - 1 would wrap round to a huge unsigned number, so the whole
    // form is used.
    const QString half = games > 0 ? cross_cell_text(HeadToHead{games - 1, 1, 0}) : whole;
    // Compares the number of characters, which stands in for the width in pixels; the caller
    // measures the one chosen.
    return half.size() > whole.size() ? half : whole;
}

}  // namespace

TournamentWindow::TournamentWindow(Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), _dialogs(dialogs)
{
    // The size for a first start; a saved geometry replaces it further down.
    resize(900, 600);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);

    auto *top = new QHBoxLayout();
    lbl_games = new QLabel(this);
    lbl_games->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(palette::GOLD)));
    progress = new QProgressBar(this);
    // A thousand steps rather than a hundred; set_progress scales to the same number, so the two
    // must change together.
    progress->setRange(0, 1000);
    progress->setMaximumWidth(260);
    progress->hide();
    top->addWidget(lbl_games, 1);
    top->addWidget(progress);
    root->addLayout(top);

    lbl_other_event = new QLabel(this);
    lbl_other_event->setWordWrap(true);
    lbl_other_event->setStyleSheet(QStringLiteral("color: %1; background: %2; padding: 8px; font-weight: bold;")
                                       .arg(QLatin1String(palette::FG), QLatin1String(palette::LOSSBG)));
    // Hidden until set_other_event says that the games belong to another event.
    lbl_other_event->hide();
    root->addWidget(lbl_other_event);

    tabs = new QTabWidget(this);
    root->addWidget(tabs, 1);

    // Cross table.
    auto *cross_page = new QWidget(tabs);
    auto *cross_layout = new QVBoxLayout(cross_page);
    cross_layout->setContentsMargins(4, 4, 4, 4);
    cross_view = make_matrix_view(cross_page);
    // The window is the parent, because a view does not take ownership of the model set on it.
    cross_model = new CrossTableModel(this);
    cross_view->setModel(cross_model);
    btn_cross_csv = new QPushButton(cross_page);
    connect(btn_cross_csv, &QPushButton::clicked, this, &TournamentWindow::export_cross_csv);
    cross_layout->addWidget(cross_view, 1);
    auto *cross_bar = new QHBoxLayout();
    lbl_cross_cells = new QLabel(cross_page);
    lbl_cross_cells->setWordWrap(true);
    // Shown only while the cells hold scores in place of points over games, as set_games decides.
    lbl_cross_cells->hide();
    cross_bar->addWidget(lbl_cross_cells, 1);
    cross_bar->addStretch();
    cross_bar->addWidget(btn_cross_csv);
    cross_layout->addLayout(cross_bar);
    // Added without a title: retranslate sets it by index, so the order in which the three tabs
    // are added must match the indexes there.
    tabs->addTab(cross_page, QString());

    // Likelihood of superiority.
    auto *los_page = new QWidget(tabs);
    auto *los_layout = new QVBoxLayout(los_page);
    los_layout->setContentsMargins(4, 4, 4, 4);
    los_view = make_matrix_view(los_page);
    los_model = new LosModel(this);
    los_view->setModel(los_model);
    lbl_los_source = new QLabel(los_page);
    lbl_los_source->setWordWrap(true);
    btn_los_csv = new QPushButton(los_page);
    connect(btn_los_csv, &QPushButton::clicked, this, &TournamentWindow::export_los_csv);
    los_layout->addWidget(los_view, 1);
    auto *los_bar = new QHBoxLayout();
    los_bar->addWidget(lbl_los_source, 1);
    los_bar->addWidget(btn_los_csv);
    los_layout->addLayout(los_bar);
    tabs->addTab(los_page, QString());

    // Rating chart, in a scroll area so that every name keeps its line.
    auto *chart_page = new QWidget(tabs);
    auto *chart_layout = new QVBoxLayout(chart_page);
    chart_layout->setContentsMargins(4, 4, 4, 4);
    // The Elo scale sits under the scroll area, in sight wherever the rows
    // are scrolled to.
    chart_layout->setSpacing(0);
    _chart_scroll = new QScrollArea(chart_page);
    // The chart takes the width of the scroll area, while the minimum height set in _rebuild_chart
    // makes it scroll when there are many engines.
    _chart_scroll->setWidgetResizable(true);
    _chart_scroll->setFrameShape(QFrame::NoFrame);
    _chart_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chart_view = new QChartView(_chart_scroll);
    chart_view->setRenderHint(QPainter::Antialiasing);
    _chart_scroll->setWidget(chart_view);
    // A child of the page and not of the scroll area, which keeps it in place while the rows move.
    scale_view = new QChartView(chart_page);
    scale_view->setRenderHint(QPainter::Antialiasing);
    scale_view->setFixedHeight(56);
    chk_light = new QCheckBox(chart_page);
    connect(chk_light, &QCheckBox::toggled, this, [this] { _rebuild_chart(); });
    btn_png = new QPushButton(chart_page);
    btn_svg = new QPushButton(chart_page);
    connect(btn_png, &QPushButton::clicked, this, &TournamentWindow::export_chart_png);
    connect(btn_svg, &QPushButton::clicked, this, &TournamentWindow::export_chart_svg);
    chart_layout->addWidget(_chart_scroll, 1);
    chart_layout->addWidget(scale_view);
    chart_layout->addSpacing(4);
    auto *chart_bar = new QHBoxLayout();
    chart_bar->addWidget(chk_light);
    chart_bar->addStretch();
    chart_bar->addWidget(btn_png);
    chart_bar->addWidget(btn_svg);
    chart_layout->addLayout(chart_bar);
    tabs->addTab(chart_page, QString());

    _blink = new QTimer(this);
    // Shows the bar only when a read has lasted 200 ms, so that a short one does not make it
    // flash.
    _blink->setSingleShot(true);
    _blink->setInterval(200);
    // Looks at _reading again when it fires, so the bar never appears for a read that is over.
    connect(_blink, &QTimer::timeout, this, [this] { progress->setVisible(_reading); });

    const QByteArray geometry =
        QSettings(QLatin1String(ORG), QLatin1String(APP)).value(QLatin1String(kGeometryKey)).toByteArray();
    // Nothing is saved before the first close, and the default size then stays.
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // Comes after every widget and model is made, since it sets the texts of them all and also
    // draws the first chart.
    retranslate();
    _rebuild_chart();
}

TournamentWindow::~TournamentWindow()
{
    // Covers a window destroyed without being closed, for example together with its parent.
    _save_geometry();
}

void TournamentWindow::closeEvent(QCloseEvent *event)
{
    _save_geometry();
    QWidget::closeEvent(event);
}

void TournamentWindow::_save_geometry()
{
    QSettings(QLatin1String(ORG), QLatin1String(APP)).setValue(QLatin1String(kGeometryKey), saveGeometry());
}

void TournamentWindow::set_ranking(const QList<RankedEngine> &ranking,
                                   std::shared_ptr<const CalculatorLos> calculator_los)
{
    _ranking = ranking;
    _calculator_los = std::move(calculator_los);
    // The matrix takes its engines from the ranking, so it cannot outlast the old one.
    _rebuild_los();
    _rebuild_chart();
}

void TournamentWindow::set_games(std::shared_ptr<const CrossTable> games)
{
    _games = std::move(games);
    // Stays false without games, which also hides the note on score cells.
    bool score_only = false;
    if (_games) {
        const int engines = _games->size();
        QStringList labels;
        // Builds the same text as the model's row header. It is put together here because the
        // width is needed before the model has the new table.
        for (int i = 0; i < engines; ++i)
            labels.append(QString::number(i + 1) + QStringLiteral(". ") + _games->names().at(i));
        const int header = fit_row_header(cross_view, labels);
        // Points over games where every column fits the window as it is;
        // else the score, whose width does not grow with the games.
        const QString widest = widest_cross_cell(_games->most_pairing_games());
        // What the window needs beside the columns: the outer margins, the page's margins, a
        // further 8 and both sides of the frame, 32 pixels plus the frame.
        const int chrome = 2 * 8 + 2 * 4 + 8 + 2 * cross_view->frameWidth();
        const int full = header + engines * column_width(cross_view, widest, engines)
                         + total_width(cross_view, *_games, false);
        // With a frame of 1, a window 900 wide leaves 866. A header of 150, 12 columns of 45 and a
        // total of 60 need 750 and show points; 20 columns need 1110 and show scores. The width is
        // the one at the time the games are set.
        score_only = full > width() - chrome;
        fit_columns(cross_view, score_only ? kWidestScore : widest, engines);
    }
    cross_model->set_table(_games, score_only);
    lbl_cross_cells->setVisible(score_only);
    // Has to follow set_table: the total column, whose index is the number of engines, exists only
    // once the model has been reset.
    if (_games) {
        // The totals hold the most games: their column gets room for them.
        cross_view->setColumnWidth(_games->size(), total_width(cross_view, *_games, score_only));
        // Games that have arrived replace an earlier error message. A caller with an error to show
        // along with games must set it after this call.
        _read_error.clear();
    }
    // The likelihoods can come from the games, so they are worked out again with the new ones.
    _rebuild_los();
    _update_games_label();
}

void TournamentWindow::set_reading(bool reading)
{
    _reading = reading;
    if (reading) {
        progress->setValue(0);
        // Starting a timer that is already running begins its 200 ms again.
        _blink->start();
    } else {
        // Stopped as well as hidden, or a pending timeout would still fire after the read.
        _blink->stop();
        progress->hide();
    }
    _update_games_label();
}

void TournamentWindow::set_progress(qint64 done, qint64 total)
{
    // Half of the file gives 500 of 1000. Worked out as a double, so 1000 times a very large size
    // cannot overflow; an unknown or zero total shows as 0 rather than dividing by it.
    progress->setValue(total > 0 ? int(1000 * double(done) / double(total)) : 0);
}

void TournamentWindow::set_read_error(const QString &error)
{
    _read_error = error;
    _update_games_label();
}

void TournamentWindow::set_game_counts(std::optional<GameCounts> counts)
{
    _counts = counts;
    _update_games_label();
}

void TournamentWindow::set_other_event(bool other, int played, int ranked)
{
    _other_event = other;
    _played = played;
    _ranked = ranked;
    _update_other_event();
}

void TournamentWindow::_update_other_event()
{
    // The label takes no room in the layout while hidden, so the tabs move up.
    lbl_other_event->setVisible(_other_event);
    lbl_other_event->setText(_other_event ? i18n::tr("lbl_other_event", {{"played", _played}, {"n", _ranked}})
                                          : QString());
}

void TournamentWindow::retranslate()
{
    setWindowTitle(i18n::tr("grp_tournament"));
    tabs->setTabText(0, i18n::tr("tab_cross"));
    tabs->setTabText(1, i18n::tr("tab_los"));
    tabs->setTabText(2, i18n::tr("tab_chart"));
    // Qt names the tab bar's scroll buttons once, in the language it started
    // in: they follow the window's language from here.
    for (QToolButton *button : tabs->tabBar()->findChildren<QToolButton *>()) {
        if (button->objectName() == QLatin1String("ScrollLeftButton"))
            button->setAccessibleName(i18n::tr("acc_tab_scroll_left"));
        else if (button->objectName() == QLatin1String("ScrollRightButton"))
            button->setAccessibleName(i18n::tr("acc_tab_scroll_right"));
    }
    btn_cross_csv->setText(i18n::tr("btn_export_csv"));
    lbl_cross_cells->setText(i18n::tr("lbl_cross_score_cells"));
    btn_los_csv->setText(i18n::tr("btn_export_csv"));
    btn_png->setText(i18n::tr("btn_export_png"));
    btn_svg->setText(i18n::tr("btn_export_svg"));
    chk_light->setText(i18n::tr("chk_chart_light"));
    // The models keep no words of their own; this makes the views ask for headers and tooltips
    // again.
    cross_model->retranslate();
    los_model->retranslate();
    _update_games_label();
    _update_los_source();
    _update_other_event();
    // A chart gets its texts when it is built, so a new language needs a new chart.
    _rebuild_chart();
}

void TournamentWindow::_rebuild_los()
{
    // Made even without games, when the pointer passed is null, so _los is set from the first call
    // on and may have a size of 0.
    _los = std::make_shared<LosMatrix>(_ranking, _games.get(), _calculator_los);
    // A probability of 1 is the widest text a cell can have, "100.0". The width is set before
    // set_matrix so that the columns made by its reset take it.
    fit_columns(los_view, los_text(1.0), _los->size());
    los_model->set_matrix(_los);
    QStringList labels;
    for (int i = 0; i < _los->size(); ++i)
        labels.append(los_model->headerData(i, Qt::Vertical, Qt::DisplayRole).toString());
    fit_row_header(los_view, labels);
    _update_los_source();
}

void TournamentWindow::_update_los_source()
{
    // Without engines there is no source to name; retranslate can also get here before the first
    // matrix is made.
    if (!_los || _los->size() == 0) {
        lbl_los_source->clear();
        return;
    }
    lbl_los_source->setText(i18n::tr(los_source_key(_los->source())));
}

void TournamentWindow::_update_games_label()
{
    // The first that applies wins: an error, then a read in progress, then the counts, and a dash
    // when nothing is known. An error therefore hides "reading" until it is cleared.
    if (!_read_error.isEmpty())
        lbl_games->setText(i18n::tr("status_error", {{"msg", _read_error}}));
    else if (_reading)
        lbl_games->setText(i18n::tr("lbl_reading_games"));
    else if (_counts)
        lbl_games->setText(i18n::tr("lbl_games_read", {{"n", QString::number(qulonglong(_counts->games))},
                                                       {"skipped", QString::number(qulonglong(_counts->skipped))}}));
    else
        lbl_games->setText(QStringLiteral("—"));
}

void TournamentWindow::_rebuild_chart()
{
    const bool light = chk_light->isChecked();
    // setChart hands the previous chart back to the caller, so both old charts are kept here to be
    // deleted once replaced. Without that, every rebuild would leak two.
    QChart *old = chart_view->chart();
    QChart *old_scale = scale_view->chart();
    chart_view->setChart(build_rating_chart(_ranking, light));
    // Built from the chart just set, so that the scale fits the new rows; the order of these two
    // calls matters.
    scale_view->setChart(build_elo_scale(chart_view->chart(), light));
    // The scale was built from the old chart, so it goes before it.
    delete old_scale;
    delete old;
    // Grows with the number of engines; beyond the height of the scroll area the chart scrolls
    // rather than squeezing its rows.
    chart_view->setMinimumHeight(rating_chart_height(int(_ranking.size())));
    // The scroll area and the scale's view show the chart's background: a
    // chart whose plot area is placed by hand draws none of its own.
    const QString background =
        QStringLiteral("background: %1;").arg(chart_view->chart()->backgroundBrush().color().name());
    _chart_scroll->viewport()->setStyleSheet(background);
    scale_view->setStyleSheet(background);
}

QString TournamentWindow::_ask_path(const QString &proposed, const QString &filter)
{
    // Without a known folder the bare file name is proposed and the dialog picks the place.
    const QString start = export_folder.isEmpty() ? proposed : QDir(export_folder).filePath(proposed);
    return _dialogs.save_file(this, i18n::tr("dlg_export"), start, filter);
}

void TournamentWindow::_save_bytes(const QByteArray &bytes, const QString &proposed)
{
    const QString path = _ask_path(proposed, QStringLiteral("CSV (*.csv)"));
    // An empty path means that no file was chosen; that is not an error and gives no message.
    if (path.isEmpty())
        return;
    const TextWrite written = write_file_atomically(path, bytes);
    if (!written.ok)
        _dialogs.critical(this, i18n::tr("dlg_save_err"), written.error);
}

void TournamentWindow::export_cross_csv()
{
    // Says so before asking for a path, rather than writing a table with no engines.
    if (!_games || _games->size() == 0) {
        _dialogs.information(this, i18n::tr("dlg_empty"), i18n::tr("dlg_no_results"));
        return;
    }
    // The total's title is passed in because the export takes that word from its caller; it is the
    // one the column shows on screen.
    _save_bytes(cross_table_csv(*_games, i18n::tr("col_total")), QStringLiteral("cross_table.csv"));
}

void TournamentWindow::export_los_csv()
{
    // _los may exist and still hold no engines, so both are checked.
    if (!_los || _los->size() == 0) {
        _dialogs.information(this, i18n::tr("dlg_empty"), i18n::tr("dlg_no_results"));
        return;
    }
    _save_bytes(los_matrix_csv(*_los), QStringLiteral("los.csv"));
}

void TournamentWindow::export_chart_png()
{
    const QString path = _ask_path(QStringLiteral("ratings.png"), QStringLiteral("PNG (*.png)"));
    QString error;
    // The path is tested first, so a cancelled dialog neither saves nor reports. The chart and its
    // scale are two widgets and go into one picture, in the order they have on screen.
    if (!path.isEmpty() && !save_widgets_png({chart_view, scale_view}, path, &error))
        _dialogs.critical(this, i18n::tr("dlg_save_err"), error);
}

void TournamentWindow::export_chart_svg()
{
    const QString path = _ask_path(QStringLiteral("ratings.svg"), QStringLiteral("SVG (*.svg)"));
    QString error;
    // Takes the same two widgets as the PNG, and a title in the current language besides.
    if (!path.isEmpty() && !save_widgets_svg({chart_view, scale_view}, path, i18n::tr("lbl_chart_title"), &error))
        _dialogs.critical(this, i18n::tr("dlg_save_err"), error);
}
