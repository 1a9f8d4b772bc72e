#pragma once

#include "anchors/anchor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A trailing ".txt" (case-sensitive) becomes ".csv"; otherwise ".csv" is appended.
QString csv_output_path(const QString &out_txt);

// A trailing ".txt" becomes "_anchors_tmp.csv"; otherwise that is appended.
QString temp_anchors_path(const QString &out_txt);

// Ordo path, ["-W"], ["-s", "1000"], ["-A", name, "-a", elo] or ["-m",
// anchors], "-p", pgn, "-o", out, "-c", csv. One anchor is fixed with -A/-a
// (Ordo places a lone anchor of an -m file wrongly); two or more go through
// the anchors file. The paths are taken as given (callers trim the fields).
QStringList build_ordo_cmd(const QString &ordo, const QString &pgn, bool white_advantage,
                           const QString &out_txt, const QString &csv,
                           const QString &anchors_path,
                           const std::optional<Anchor> &single_anchor = std::nullopt,
                           bool simulations = false);

// "name",elo\n per anchor: no blank after the comma, nothing escaped, LF only.
QByteArray temp_anchors_text(const QList<Anchor> &anchors);

// Creates or empties the file and writes temp_anchors_text. On failure returns
// false with the system's description in *error.
bool write_temp_anchors_file(const QString &path, const QList<Anchor> &anchors, QString *error);
