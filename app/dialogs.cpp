/*
 * Carries out the window's dialog requests with Qt's modal dialogs, each call returning only when
 * the user has answered. The file choosers and choose_item report a cancelled dialog as an empty
 * result, while edit_lines and pick_engines return nullopt, because an empty list is a valid
 * answer there. Choosing a program outside Windows goes through a proxy model that hides files
 * which cannot be executed.
 */
#include "app/dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>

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
    // The rejecting button is both the default and the escape button, so Escape or closing the
    // window counts as a refusal, and only the accepting button gives true.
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

namespace {

// Keeps the folders and, while asked to, only the executable files. (The
// file system model's own QDir::Executable filter hides every entry.)
class ExecutableFiles final : public QSortFilterProxyModel
{
public:
    explicit ExecutableFiles(QObject *parent) : QSortFilterProxyModel(parent) {}

    void set_executables_only(bool only)
    {
        _only = only;
        // Rows already filtered are judged again; without this the view would keep showing the
        // result of the former setting.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (!_only)
            return true;
        // Only a file system model can tell what a row stands for; with any other source every row
        // passes.
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Folders pass whatever their permissions, so that the user can still walk down to a
        // program.
        return info.isDir() || info.isExecutable();
    }

private:
    bool _only = true;
};

}  // namespace

void set_up_program_chooser(QFileDialog &dialog, const QString &filter)
{
    // "Programs (*);;All files (*)" splits into two filters. The first is the one that shows
    // executables only, so callers must put it first.
    const QStringList filters = filter.split(QStringLiteral(";;"));
    // The proxy model works only in Qt's own dialog; a native one would ignore it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // The dialog is the parent, so the proxy model is deleted along with it.
    auto *kinds = new ExecutableFiles(&dialog);
    dialog.setProxyModel(kinds);
    const QString executables = filters.value(0);
    // This signal comes when the user picks a filter. Until then _only is true, which matches the
    // first filter that the dialog starts with.
    QObject::connect(&dialog, &QFileDialog::filterSelected, kinds,
                     [kinds, executables](const QString &chosen) { kinds->set_executables_only(chosen == executables); });
}

QString QtDialogs::open_program(QWidget *parent, const QString &title, const QString &dir,
                                const QString &filter)
{
#ifdef Q_OS_WIN
    // On Windows the plain chooser is used, with the name filters alone deciding what it lists.
    return open_file(parent, title, dir, filter);
#else
    QFileDialog dialog(parent, title, dir);
    set_up_program_chooser(dialog, filter);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
#endif
}

QAction *QtDialogs::exec_menu(QMenu &menu, const QPoint &global_pos)
{
    return menu.exec(global_pos);
}

QStringList QtDialogs::open_files(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, title, dir, filter);
}

QString QtDialogs::open_folder(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

std::optional<QStringList> QtDialogs::edit_lines(QWidget *parent, const QString &title, const QString &label,
                                                 const QStringList &lines)
{
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(parent, title, label, lines.join(QLatin1Char('\n')), &ok);
    // Cancelling means no change, whereas confirming an emptied text returns an empty list.
    if (!ok)
        return std::nullopt;
    QStringList items;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Blank lines vanish and the rest lose their outer blanks: " a ", "" and "b" give "a" and
        // "b".
        if (!line.trimmed().isEmpty())
            items.append(line.trimmed());
    }
    return items;
}

std::optional<Dialogs::EnginePick> QtDialogs::pick_engines(QWidget *parent, const QString &title,
                                                           const QStringList &engines, const EnginePick &current,
                                                           const QString &first, const QString &second)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    // Both radio buttons have the dialog as parent, which makes them exclude each other, so
    // checking one is enough and reading `include` tells the whole choice.
    auto *exclude = new QRadioButton(first, &dialog);
    auto *include = new QRadioButton(second, &dialog);
    (current.second ? include : exclude)->setChecked(true);
    auto *list = new QListWidget(&dialog);
    list->setAccessibleName(title);
    for (const QString &name : engines) {
        auto *item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a box only once it has a check state, so the unticked ones are set too. A
        // ticked name that is not among `engines` gets no row and so drops out of the answer.
        item->setCheckState(current.ticked.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(exclude);
    layout->addWidget(include);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    EnginePick pick;
    pick.second = include->isChecked();
    // The ticked names come back in the order of `engines`, not in that of the ticks.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            pick.ticked.append(list->item(i)->text());
    }
    return pick;
}

QString QtDialogs::choose_item(QWidget *parent, const QString &title, const QString &label,
                               const QStringList &items)
{
    bool ok = false;
    // The first item is preselected and typing is off, so an accepted answer is one of `items`.
    const QString item = QInputDialog::getItem(parent, title, label, items, 0, false, &ok);
    return ok ? item : QString();
}
