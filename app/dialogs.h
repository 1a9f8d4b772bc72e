#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QAction;
class QFileDialog;
class QMenu;
class QPoint;
class QWidget;

// Every modal box, file chooser and pop-up menu of the window goes through
// this interface, so that tests answer them in advance instead of blocking.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void critical(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // A question with two buttons; true only when the user takes `accept`.
    // `reject` is the default, and closing the box rejects too.
    virtual bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &accept,
                         const QString &reject) = 0;

    // Empty text when the user cancels.
    virtual QString open_file(QWidget *parent, const QString &title, const QString &dir,
                              const QString &filter) = 0;
    virtual QString save_file(QWidget *parent, const QString &title, const QString &dir,
                              const QString &filter) = 0;
    // An open chooser for a program to run. Where programs carry no ".exe",
    // the first filter of `filter` lists the executable files (and folders),
    // the others every file.
    virtual QString open_program(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) = 0;

    // The chosen action, or nullptr when the menu was closed without a choice.
    virtual QAction *exec_menu(QMenu &menu, const QPoint &global_pos) = 0;

    // The choosers and boxes below answer "cancelled" unless overridden, so
    // that a seam for screenshots or benchmarks needs none of them.
    // An open chooser taking one file or several; empty when cancelled.
    virtual QStringList open_files(QWidget *, const QString &, const QString &, const QString &) { return {}; }
    // A folder chooser; empty text when cancelled.
    virtual QString open_folder(QWidget *, const QString &, const QString &) { return {}; }
    // Lines of text to edit, one item a line; nothing when cancelled.
    virtual std::optional<QStringList> edit_lines(QWidget *, const QString &, const QString &, const QStringList &)
    {
        return std::nullopt;
    }
    // Engines to tick in a list, with a choice between two ways of using
    // them (false: the first, true: the second); nothing when cancelled.
    struct EnginePick {
        QStringList ticked;
        bool second = false;
    };
    virtual std::optional<EnginePick> pick_engines(QWidget *, const QString &, const QStringList &,
                                                   const EnginePick &, const QString &, const QString &)
    {
        return std::nullopt;
    }
    // One item of a list; empty text when cancelled.
    virtual QString choose_item(QWidget *, const QString &, const QString &, const QStringList &) { return {}; }
};

// Sets up `dialog` as open_program's chooser where programs carry no ".exe":
// Qt's own chooser (a native one ignores the kind of file), the filters of
// `filter`, executable files only while the first one is chosen.
void set_up_program_chooser(QFileDialog &dialog, const QString &filter);

// The real thing: QMessageBox, QFileDialog and QMenu::exec.
class QtDialogs final : public Dialogs
{
public:
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    void critical(QWidget *parent, const QString &title, const QString &text) override;
    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool confirm(QWidget *parent, const QString &title, const QString &text, const QString &accept,
                 const QString &reject) override;
    QString open_file(QWidget *parent, const QString &title, const QString &dir,
                      const QString &filter) override;
    QString save_file(QWidget *parent, const QString &title, const QString &dir,
                      const QString &filter) override;
    QString open_program(QWidget *parent, const QString &title, const QString &dir,
                         const QString &filter) override;
    QAction *exec_menu(QMenu &menu, const QPoint &global_pos) override;
    QStringList open_files(QWidget *parent, const QString &title, const QString &dir,
                           const QString &filter) override;
    QString open_folder(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<QStringList> edit_lines(QWidget *parent, const QString &title, const QString &label,
                                          const QStringList &lines) override;
    std::optional<EnginePick> pick_engines(QWidget *parent, const QString &title, const QStringList &engines,
                                           const EnginePick &current, const QString &first,
                                           const QString &second) override;
    QString choose_item(QWidget *parent, const QString &title, const QString &label,
                        const QStringList &items) override;
};
