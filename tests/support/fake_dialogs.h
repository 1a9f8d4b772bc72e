#pragma once

#include "app/dialogs.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// Answers the window's boxes, file choosers and menus without showing them.
// Tests queue the answers they want and read back what was asked.
class FakeDialogs final : public Dialogs
{
public:
    struct Box {
        QString kind;  // "warning", "critical", "information" or "confirm"
        QString title;
        QString text;
    };
    struct FileAsk {
        QString kind;  // "open", "save" or "program" (an open chooser for a program)
        QString title;
        QString dir;
        QString filter;
    };

    QList<Box> boxes;
    QList<FileAsk> file_asks;
    QStringList file_answers;  // taken in order; empty text = cancel
    QList<bool> confirm_answers;        // taken in order; none left = the reject button
    QList<QStringList> confirm_buttons;  // accept and reject texts of each question asked
    QStringList menu_texts;    // texts of the last menu shown
    int menu_choice = -1;      // index of the action to pick; -1 = close without choice
    int menus_shown = 0;

    void warning(QWidget *, const QString &title, const QString &text) override
    {
        boxes.append({QStringLiteral("warning"), title, text});
    }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        boxes.append({QStringLiteral("critical"), title, text});
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        boxes.append({QStringLiteral("information"), title, text});
    }
    bool confirm(QWidget *, const QString &title, const QString &text, const QString &accept,
                 const QString &reject) override
    {
        boxes.append({QStringLiteral("confirm"), title, text});
        confirm_buttons.append({accept, reject});
        return !confirm_answers.isEmpty() && confirm_answers.takeFirst();
    }
    QString open_file(QWidget *, const QString &title, const QString &dir, const QString &filter) override
    {
        file_asks.append({QStringLiteral("open"), title, dir, filter});
        return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
    }
    QString save_file(QWidget *, const QString &title, const QString &dir, const QString &filter) override
    {
        file_asks.append({QStringLiteral("save"), title, dir, filter});
        return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
    }
    QString open_program(QWidget *, const QString &title, const QString &dir, const QString &filter) override
    {
        file_asks.append({QStringLiteral("program"), title, dir, filter});
        return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
    }
    // open_files takes its answer from file_answers too: one line a file.
    QStringList open_files(QWidget *, const QString &title, const QString &dir, const QString &filter) override
    {
        file_asks.append({QStringLiteral("open"), title, dir, filter});
        const QString answer = file_answers.isEmpty() ? QString() : file_answers.takeFirst();
        return answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString open_folder(QWidget *, const QString &title, const QString &dir) override
    {
        file_asks.append({QStringLiteral("folder"), title, dir, QString()});
        return file_answers.isEmpty() ? QString() : file_answers.takeFirst();
    }
    QList<std::optional<QStringList>> lines_answers;  // taken in order; none left = cancel
    QList<QStringList> lines_asked;                   // the lines each editor was opened with
    std::optional<QStringList> edit_lines(QWidget *, const QString &, const QString &,
                                          const QStringList &lines) override
    {
        lines_asked.append(lines);
        return lines_answers.isEmpty() ? std::nullopt : lines_answers.takeFirst();
    }
    QList<std::optional<EnginePick>> pick_answers;  // taken in order; none left = cancel
    QStringList pick_offered;                       // the engines of the last list shown
    std::optional<EnginePick> pick_engines(QWidget *, const QString &, const QStringList &engines,
                                           const EnginePick &, const QString &, const QString &) override
    {
        pick_offered = engines;
        return pick_answers.isEmpty() ? std::nullopt : pick_answers.takeFirst();
    }
    QStringList item_answers;  // taken in order; none left = cancel
    QStringList items_offered;
    QString choose_item(QWidget *, const QString &, const QString &, const QStringList &items) override
    {
        items_offered = items;
        return item_answers.isEmpty() ? QString() : item_answers.takeFirst();
    }
    QAction *exec_menu(QMenu &menu, const QPoint &) override
    {
        ++menus_shown;
        menu_texts.clear();
        const QList<QAction *> actions = menu.actions();
        for (QAction *a : actions)
            menu_texts.append(a->text());
        return menu_choice >= 0 && menu_choice < actions.size() ? actions.at(menu_choice) : nullptr;
    }
};
