/*
 * Creates the application first, as widgets need it, and applies the start arguments before
 * showing the window.
 */
#include "app/main_window.h"
#include "app/start_arguments.h"
#include "theme/stylesheet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    RereRIR window;
    apply_start_arguments(window, QApplication::arguments());
    window.show();
    return app.exec();
}
