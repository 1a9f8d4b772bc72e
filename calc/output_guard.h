#pragma once

#include <QString>
#include <QStringList>

// Why a run must not write to a path it was given as output.
enum class OutputClash {
    None,
    Folder,       // the path is a folder
    Pgn,          // the path is the PGN the calculator reads
    Calculator,   // the path is the calculator's program
    AnchorsFile,  // the name is that of a run's temporary anchors file
    MatrixFile,   // the name is that of a run's temporary -C matrix file
    NotRatingList,  // the file holds something else than a calculator's rating list
    NotOrdoCsv,     // the file where Ordo writes its CSV holds something else
};

struct OutputCheck {
    OutputClash clash = OutputClash::None;
    QString path;  // the written path that clashes
};

// Checks every path a run writes (the rating list first, then Ordo's CSV)
// against what the run reads. Two paths are the same file when they lead to
// it by any road: symbolic links, "..", or a hard link. Then what the files
// already hold: a run replaces only an empty file, a calculator's rating list
// and, at the CSV's path, Ordo's CSV.
OutputCheck check_output_paths(const QStringList &written, const QString &pgn, const QString &calculator);

// The catalogue key of the warning text for a clash (None has none).
const char *output_clash_key(OutputClash clash);
