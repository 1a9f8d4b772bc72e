#pragma once

#include <QString>
#include <QStringList>

// The script BayesElo reads on its standard input: readpgn with the PGN's
// bare name (BayesElo reads a quoted name as another file), elo, mm,
// exactdist, with an anchor "offset ELO NAME" (the name unquoted, inner
// blanks kept), ratings, los, x, x; every line ends with a line feed. The
// anchor's name is trimmed; an empty or blank one means no anchor.
QString bayeselo_script(const QString &pgn_name, const QString &anchor_name, int anchor_elo);
// The same with one readpgn line per name, in order.
QString bayeselo_script(const QStringList &pgn_names, const QString &anchor_name, int anchor_elo);

// The name the copied command gives its copy of the PGN: like the run's, it
// holds no blank, so that readpgn reads it bare.
inline constexpr char COPIED_PGN_NAME[] = "be_tmp_copied.pgn";

// A self-contained POSIX shell command doing what a run does: in a subshell
// (so that pasting it changes neither the shell's folder nor ends the shell),
// it goes to the PGN's folder, copies the PGN to COPIED_PGN_NAME without
// overwriting a file of that name, runs `bayeselo` with bayeselo_script on
// that copy as a here-document whose delimiter is quoted (nothing in it is
// expanded), removes the copy and ends with BayesElo's exit code. The PGN
// path is made absolute against the working folder; the program is taken as
// given. Both are shell-quoted.
QString copied_bayeselo_command(const QString &bayeselo, const QString &pgn, const QString &anchor_name,
                                int anchor_elo);
// The same for several PGNs, in the first one's folder: each is copied to
// "be_tmp_copied_<n>.pgn" (n from 1) and read by its own readpgn line. One
// PGN gives the command above.
QString copied_bayeselo_command(const QString &bayeselo, const QStringList &pgns, const QString &anchor_name,
                                int anchor_elo);
