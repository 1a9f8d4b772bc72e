#pragma once

#include "anchors/anchor.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The anchors file, written strictly: "name", elo\n per anchor, a quote in the
// name doubled (standard CSV), UTF-8, no BOM.
QByteArray anchors_file_text(const QList<Anchor> &anchors);

struct AnchorsRead {
    bool ok = false;
    QString error;          // why the whole load failed (an unreadable Elo, ...)
    QList<Anchor> anchors;  // in file order, all of them (more than MAX_ANCHORS possible)
};

// Reads an anchors file's text by the liberal read form: trimmed lines,
// comments after '#', one CSV record per line, Elo read leniently and
// truncated. A name in a cleanly closed quoted field comes back as written
// (blanks around it trimmed); older files with bare quotes inside the quoted
// name are read by where the Elo field starts; any other first field is
// trimmed and stripped of quotes and apostrophes at its ends. A UTF-8
// byte-order mark at the very start is skipped.
AnchorsRead read_anchors_text(const QString &text);
