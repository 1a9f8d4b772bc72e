#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// How many bytes of a PGN file hold its complete games: the whole file when
// its last game ends with a termination (1-0, 0-1, 1/2-1/2 or *), else up
// to the end of the line where the last complete game ends (0 when none
// has). A tournament manager may be writing that last game: a calculator
// that would rate it as it stands is given only this part. Nothing when the
// file cannot be read. Only the file's last MiB is looked at; a file without
// a termination in it is taken whole.
std::optional<qint64> complete_games_size(const QString &path);

// The same for a text already read; `offset` is where it starts in its file.
qint64 complete_games_size(const QByteArray &tail, qint64 offset, qint64 file_size);

// Writes the first `size` bytes of `pgn` to a new file beside `out`
// ("<out>_live_tmp_<generated>.pgn"); false with the system's reason.
bool write_complete_games_copy(const QString &pgn, qint64 size, const QString &out, QString *copy, QString *error);
