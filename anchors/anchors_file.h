#pragma once

#include "anchors/anchor.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One anchor as Ordo's -m reader takes it, without a line end: a name without
// a double quote between quotes ("name"<separator>elo); a name with one bare,
// as Ordo reads it (an unquoted name keeps its quotes and backslashes). A name
// that cannot be written so (a quote and a comma, a quote first) goes between
// quotes with its quotes doubled: read back exactly here, refused by Ordo.
QString anchor_line(const Anchor &anchor, QLatin1String separator);

// Whether anchor_line writes the name in a form Ordo reads.
bool ordo_reads_anchor_name(const QString &name);

// The anchors file the window saves: anchor_line with ", " per anchor, LF
// ends, UTF-8, no BOM. Ordo takes it as its -m file as it is.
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
// name are read by where the Elo field starts; an unquoted name is trimmed
// and keeps its double quotes, as Ordo reads it, but loses apostrophes at its
// ends; any other first field is trimmed and stripped of quotes and
// apostrophes at its ends. A UTF-8
// byte-order mark at the very start is skipped.
AnchorsRead read_anchors_text(const QString &text);
