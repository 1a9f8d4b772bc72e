#include "app/dialogs.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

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

bool QtDialogs::confirm(QWidget *parent, const QString &title, const QString &text, const QString &accept,
                        const QString &reject)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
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
