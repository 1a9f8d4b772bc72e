#include "app/main_window.h"
#include "theme/stylesheet.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setStyleSheet(QSS());
    RereRIR window;
    window.show();
    return app.exec();
}
