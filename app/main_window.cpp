#include "app/main_window.h"

#include "i18n/catalogue.h"
#include "tournament/tournament_hub.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

RereRIR::RereRIR(std::unique_ptr<Dialogs> dialogs)
    : QMainWindow(nullptr),
      settings(QLatin1String(ORG), QLatin1String(APP)),
      _dialogs(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
    _build_ui();
    _restore_settings();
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
    setWindowTitle(i18n::tr("window_title"));
    resize(900, 780);

    // Every widget is made under its final parent, top down: adding a built
    // subtree to a new parent makes Qt resolve the style sheet of the whole
    // subtree again, which made the window take twice as long to appear.
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *root = new QVBoxLayout(central);
    root->setSpacing(6);
    root->setContentsMargins(8, 8, 8, 6);

    _build_lang_bar(root);

    auto *actions = new QHBoxLayout();
    btn_run = new QPushButton(i18n::tr("btn_run"), central);
    btn_run->setObjectName(QStringLiteral("run_btn"));
    btn_run->setToolTip(i18n::tr("tip_run"));
    connect(btn_run, &QPushButton::clicked, this, [this] { _run(); });
    btn_load_res = new QPushButton(i18n::tr("btn_load_res"), central);
    btn_load_res->setObjectName(QStringLiteral("load_btn"));
    btn_load_res->setToolTip(i18n::tr("tip_load_res"));
    connect(btn_load_res, &QPushButton::clicked, this, [this] { _load_result_file(); });
    btn_clr = new QPushButton(i18n::tr("btn_clear"), central);
    btn_clr->setFixedWidth(80);
    connect(btn_clr, &QPushButton::clicked, this, [this] { _clear_results(); });
    actions->addWidget(btn_run);
    actions->addWidget(btn_load_res);
    actions->addWidget(btn_clr);
    root->addLayout(actions);

    _grp_files = _build_files(central);
    _grp_anchors = _build_anchors(central);
    _grp_results = _build_results(central);
    root->addWidget(_grp_files, 0);
    root->addWidget(_grp_anchors, 0);
    root->addWidget(_grp_results, 1);

    _grp_console = new QGroupBox(i18n::tr("grp_console"), central);
    auto *console_layout = new QVBoxLayout(_grp_console);
    console_layout->setContentsMargins(6, 10, 6, 6);
    console = new QTextEdit(_grp_console);
    console->setReadOnly(true);
    console->setMaximumHeight(120);
    console_layout->addWidget(console);
    root->addWidget(_grp_console, 0);

    _console_timer = new QTimer(this);
    _console_timer->setSingleShot(true);
    _console_timer->setInterval(30);
    connect(_console_timer, &QTimer::timeout, this, [this] { _flush_console(500); });

    status = new QStatusBar(this);
    setStatusBar(status);
    status->showMessage(i18n::tr("status_ready"));
}

void RereRIR::closeEvent(QCloseEvent *event)
{
    _save_settings();
    _stop_worker();
    QMainWindow::closeEvent(event);
}
