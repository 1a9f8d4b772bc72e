#include "app/main_window.h"

RereRIR::RereRIR(std::unique_ptr<Dialogs> dialogs)
    : QMainWindow(nullptr),
      settings(),
      _dialogs(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>())
{
}

RereRIR::~RereRIR() = default;

void RereRIR::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}
