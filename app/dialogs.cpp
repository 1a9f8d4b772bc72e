#include "app/dialogs.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

void QtDialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

void QtDialogs::critical(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::critical(parent, title, text);
}

void QtDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}

QString QtDialogs::open_file(QWidget *parent, const QString &title, const QString &dir,
                             const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString QtDialogs::save_file(QWidget *parent, const QString &title, const QString &dir,
                             const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QAction *QtDialogs::exec_menu(QMenu &menu, const QPoint &global_pos)
{
    return menu.exec(global_pos);
}
