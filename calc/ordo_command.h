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
// The name the copied command gives the anchors file it writes.
QString temp_anchors_path(const QString &out_txt);

// A trailing ".txt" becomes "_cfs_tmp.csv"; otherwise that is appended. The
// name the copied command gives Ordo's -C matrix, which it then removes.
QString temp_cfs_path(const QString &out_txt);

// True for a file name of the form a run gives its -C matrix file:
// "..._cfs_tmp.csv" or "..._cfs_tmp_<generated>.csv".
bool is_temp_cfs_name(const QString &path);

// True for a file name of the form a run gives its temporary anchors file:
// "..._anchors_tmp.csv" or "..._anchors_tmp_<generated>.csv".
bool is_temp_anchors_name(const QString &path);

// Ordo path, ["-W"], ["-s", "1000"], ["-A", name, "-a", elo] or ["-m",
// anchors], "-p", pgn, "-o", out, "-c", csv, and with simulations and a
// cfs_path ["-C", cfs_path] (Ordo's matrix of confidence for superiority).
// One anchor is fixed with -A/-a (Ordo places a lone anchor of an -m file
// wrongly); two or more go through the anchors file. The paths are taken as
// given (callers trim the fields).
//
// `games` adds what Ordo reads besides one PGN: "-P", list in place of "-p",
// pgn; then ["-Y", aliases], ["-x", names] or ["-i", names], ["-t", N].
struct OrdoGames {
    QString pgn_list;         // the file naming the PGNs, one a line
    QString aliases;          // the aliases file
    QString names;            // the engines left out, or the only ones kept
    bool only_names = false;  // -i instead of -x
    int min_games = 0;        // 0: every engine is listed
};
QStringList build_ordo_cmd(const QString &ordo, const QString &pgn, bool white_advantage,
                           const QString &out_txt, const QString &csv,
                           const QString &anchors_path,
                           const std::optional<Anchor> &single_anchor = std::nullopt,
                           bool simulations = false, const QString &cfs_path = QString(),
                           const OrdoGames &games = {});

// One line per anchor, LF ends, no blank after the comma: the saved anchors
// file's form (anchor_line), which Ordo's -m reader takes.
QByteArray temp_anchors_text(const QList<Anchor> &anchors);

// Creates a new file beside the output ("<out>_anchors_tmp_<generated>.csv",
// never an existing file, never one of the paths in `avoid`) and writes
// temp_anchors_text into it. On success *path names it; on failure returns
// false with the system's description in *error and leaves no file behind.
bool create_temp_anchors_file(const QString &out_txt, const QList<Anchor> &anchors, const QStringList &avoid,
                              QString *path, QString *error);

// Creates a new file beside the output ("<out>" + infix + "<generated>" +
// suffix, as create_temp_anchors_file) holding `content`: the -P list and the
// -x/-i names of a run.
bool create_temp_text_file(const QString &out_txt, const QString &infix, const QString &suffix,
                           const QByteArray &content, const QStringList &avoid, QString *path, QString *error);

// The run's -P list ("<out>_pgn_list_tmp_<generated>.txt") and -x/-i names
// file ("<out>_engines_tmp_<generated>.txt"), made as create_temp_text_file.
bool create_temp_pgn_list_file(const QString &out_txt, const QByteArray &content, const QStringList &avoid,
                               QString *path, QString *error);
bool create_temp_names_file(const QString &out_txt, const QByteArray &content, const QStringList &avoid,
                            QString *path, QString *error);

// The names the copied command gives the -P list and the -x/-i names file.
QString temp_pgn_list_path(const QString &out_txt);
QString temp_names_path(const QString &out_txt);

// True for a file name of the form a run gives its -P list or -x/-i names.
bool is_temp_games_name(const QString &path);

// Creates a new empty file beside the output ("<out>_cfs_tmp_<generated>.csv",
// as create_temp_anchors_file) for Ordo to write its -C matrix into.
bool create_temp_cfs_file(const QString &out_txt, const QStringList &avoid, QString *path, QString *error);

// The text as a POSIX shell reads it back as one word: bare when it only holds
// characters the shell leaves alone, otherwise in single quotes ('\'' for a
// single quote inside).
QString shell_quote(const QString &text);

// The command for pasting into a POSIX shell: every element of `cmd` quoted.
// With an anchors file, a printf line that writes that file comes first, so
// that the pasted text runs Ordo on the same anchors as the run. With a -C
// matrix file, a line removing it follows.
// Each of `written` (a path and its content) is written by a printf line
// first and removed after Ordo.
struct WrittenText {
    QString path;
    QByteArray content;
};
QString copied_ordo_command(const QStringList &cmd, const QString &anchors_path, const QList<Anchor> &anchors,
                            const QList<WrittenText> &written = {});
