#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The command of its script that BayesElo is working on, read from its
// console as the text arrives. BayesElo prints a prompt ("ResultSet>",
// "ResultSet-EloRating>", ...) each time it waits for a command and never
// echoes the command: the n-th prompt is followed by the n-th command's work.
class BayesEloPhase
{
public:
    // The script's commands in order: the first word of each non-blank line.
    explicit BayesEloPhase(const QString &script);

    // Takes the next piece of the console as it came, cut anywhere (a prompt
    // may be split between two pieces). True when the command changed.
    bool feed(QStringView text);

    // The command running: empty before the first prompt. "x" only leaves a
    // level, so the command before it stays the one shown.
    QString current() const { return _current; }

private:
    QStringList _commands;
    qsizetype _prompts = 0;
    QString _current;
    // The end of the text seen so far that may begin a prompt.
    QString _carry;
};
