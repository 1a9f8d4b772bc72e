#pragma once

#include <QString>
#include <QStringList>

// Watches Ordo's console, line by line, for its refusal of a pool whose games
// do not connect every engine (groups that never met, engines that won or
// lost everything): the bundled ordo's reason and the groups it lists, or
// real Ordo's "not well connected" warning with its count of groups. Ordo
// gives only an exit code for it (1 for real Ordo, as for every failure), so
// the console is the one place that says what went wrong. Keeps a few lines'
// worth of text whatever the console's length.
class OrdoRefusal
{
public:
    void feed(const QString &line);

    bool refused() const { return _refused; }

    // What the user reads, in the current language: that the games do not
    // connect every engine, the groups or engines Ordo named (or how many
    // groups it found), and that BayesElo mode rates such tournaments.
    QString message() const;

private:
    bool _refused = false;
    QString _reason;       // the bundled ordo's own reason
    QStringList _groups;   // the names of each group it listed
    int _more_groups = 0;  // groups it counted beyond those listed
    int _groups_found = 0; // real Ordo's "Groups detected"
};
