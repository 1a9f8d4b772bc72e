#include "app/main_window.h"

#include "app/console_feed.h"
#include "app/console_view.h"
#include "app/enter_key.h"
#include "app/panel_layout.h"
#include "app/pgn_follower.h"
#include "i18n/catalogue.h"
#include "tournament/tournament_hub.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWidget>

RereRIR::RereRIR(std::unique_ptr<Dialogs> dialogs)
    : QMainWindow(nullptr),
      settings(QLatin1String(ORG), QLatin1String(APP)),
      _dialogs(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    _load_qt_translations();
    // Removed from the application with the window.
    qApp->installEventFilter(new EnterPressesButtons(this));
    _build_ui();
    _restore_settings();
    _restore_layout();
}

RereRIR::~RereRIR()
{
    // A window destroyed without a close (tests, early exits) must not leave
    // a running thread or calculator behind, nor a worker object.
    delete _tournament;
    _tournament = nullptr;
    _stop_worker();
    delete _worker;
    for (const QPointer<QThread> &retired : std::as_const(_retired_workers)) {
        if (retired) {
            retired->wait();
            delete retired.data();
        }
    }
}

void RereRIR::_build_ui()
{
    _worded_texts.add(this, WordedPart::WindowTitle, "window_title");
    resize(900, 780);

    // Every widget is made under its final parent, top down: adding a built
    // subtree to a new parent makes Qt resolve the style sheet of the whole
    // subtree again, which made the window take twice as long to appear.
    // Below the size the panels need, the content scrolls instead of being
    // squeezed: nothing is cut or drawn over its neighbour.
    _content_scroll = new QScrollArea(this);
    _content_scroll->setWidgetResizable(true);
    _content_scroll->setFrameShape(QFrame::NoFrame);
    setCentralWidget(_content_scroll);
    auto *central = new QWidget(_content_scroll->viewport());
    _content_scroll->setWidget(central);
    auto *root = new QVBoxLayout(central);
    root->setSpacing(6);
    root->setContentsMargins(8, 8, 8, 6);

    _build_lang_bar(root);

    auto *actions = new QHBoxLayout();
    btn_run = new QPushButton(central);
    btn_run->setObjectName(QStringLiteral("run_btn"));
    _worded_texts.add(btn_run, WordedPart::Text, "btn_run");
    _worded_texts.add(btn_run, WordedPart::ToolTip, "tip_run");
    connect(btn_run, &QPushButton::clicked, this, [this] { _run(); });
    _btn_stop = new QPushButton(central);
    _btn_stop->setObjectName(QStringLiteral("stop_btn"));
    _worded_texts.add(_btn_stop, WordedPart::Text, "btn_stop");
    _worded_texts.add(_btn_stop, WordedPart::ToolTip, "tip_stop");
    _btn_stop->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _btn_stop->setEnabled(false);
    connect(_btn_stop, &QPushButton::clicked, this, [this] { _stop_run(); });
    btn_load_res = new QPushButton(central);
    btn_load_res->setObjectName(QStringLiteral("load_btn"));
    _worded_texts.add(btn_load_res, WordedPart::Text, "btn_load_res");
    _worded_texts.add(btn_load_res, WordedPart::ToolTip, "tip_load_res");
    connect(btn_load_res, &QPushButton::clicked, this, [this] { _load_result_file(); });
    btn_clr = new QPushButton(central);
    _worded_texts.add(btn_clr, WordedPart::Text, "btn_clear");
    btn_clr->setFixedWidth(80);
    connect(btn_clr, &QPushButton::clicked, this, [this] { _clear_results(); });
    actions->addWidget(btn_run);
    actions->addWidget(_btn_stop);
    actions->addWidget(btn_load_res);
    actions->addWidget(btn_clr);
    root->addLayout(actions);

    _grp_files = _build_files(central);
    root->addWidget(_grp_files, 0);

    // The splitter exists before the panels it holds, so that they are made
    // under it: Tab then follows the order in which they were made, which is
    // the order they are seen in.
    _splitter = new QSplitter(Qt::Vertical, central);
    _splitter->setChildrenCollapsible(false);
    _splitter->setHandleWidth(4);
    root->addWidget(_splitter, 1);
    _grp_anchors = _build_anchors(_splitter);
    _grp_results = _build_results(_splitter);
    _splitter->addWidget(_grp_anchors);
    _splitter->addWidget(_grp_results);

    _grp_console = new QGroupBox(_splitter);
    auto *console_layout = view_panel_layout(_grp_console);
    console = new ConsoleView(_grp_console);
    console_layout->addWidget(console);
    _console_feed = new ConsoleFeed(console, this);
    _splitter->addWidget(_grp_console);
    // The console's title and the mode badge name the mode's calculator.
    _word_mode_texts();
    // The results take the height that the window gains; the anchors and the
    // console keep the height they need.
    _splitter->setStretchFactor(0, 0);
    _splitter->setStretchFactor(1, 1);
    _splitter->setStretchFactor(2, 0);
    _fit_anchors_area();

    // Rows as high as their text and the cell padding need, not the taller
    // header sections, so that more of the ranking shows at once.
    table->ensurePolished();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // However small the window, the table shows a few rows: below that the
    // content scrolls rather than squeezing the ranking away.
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() + 4 * (table->fontMetrics().height() + 6)
                            + 2 * table->frameWidth());

    status = new QStatusBar(this);
    setStatusBar(status);
    status->showMessage(i18n::tr("status_ready"));

    _run_ticker = new QTimer(this);
    _run_ticker->setInterval(1000);
    connect(_run_ticker, &QTimer::timeout, this, [this] { _show_run_time(); });
}

void RereRIR::_save_layout()
{
    settings.setValue(QStringLiteral("splitter"), _splitter->saveState());
}

void RereRIR::_restore_layout()
{
    const QVariant state = settings.value(QStringLiteral("splitter"));
    if (state.isValid() && state.canConvert<QByteArray>())
        _splitter->restoreState(state.toByteArray());
}

void RereRIR::closeEvent(QCloseEvent *event)
{
    _save_layout();
    _save_settings();
    if (_follower)
        _follower->stop();
    _follow_again = false;
    _stop_worker();
    QMainWindow::closeEvent(event);
}
