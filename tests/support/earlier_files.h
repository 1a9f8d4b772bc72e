#pragma once

#include "support/files.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <algorithm>

// One decisive game between two engines: the PGN of a scene unless its row
// brings its own.
inline const QByteArray PGN = "[White \"EngineA\"]\n[Black \"EngineB\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";

// An earlier run's list and CSV: a run may replace only what a calculator wrote.
inline const QByteArray EARLIER_RATING = "\n   # PLAYER   :  RATING  POINTS  PLAYED   (%)\n"
                                         "   1 EngineA  :  3000.0     1.0       1   100\n"
                                         "   2 EngineB  :  2900.0     0.0       1     0\n";
inline const QByteArray EARLIER_ORDO_CSV = "\"#\",\"PLAYER\",\"RATING\",\"ERROR\",\"POINTS\",\"PLAYED\",\"(%)\"\n"
                                           "1,\"EngineA\",3000.0,\"-\",1.00,1,100.00\n";
inline const QByteArray EARLIER_RESULTS = "Rang,Moteur,Elo\r\n1,EngineA,3000.0\r\n";
inline const QByteArray EARLIER_ANCHORS = "\"EngineA\", 3000\n\"EngineB\", 2900\n";

// Everything a folder holds, hidden files too, so that a leftover shows.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

inline QStringList be_tmp_copies(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("be_tmp_*")}, QDir::AllEntries | QDir::Hidden);
}

// What a run may touch, as it was before the fault; each must keep its bytes.
class EarlierFiles
{
public:
    bool add(const QString &path, const QByteArray &bytes)
    {
        _files.append({path, bytes});
        return write_bytes(path, bytes);
    }

    // A file the row changes on purpose.
    void forget(const QString &path)
    {
        _files.erase(std::remove_if(_files.begin(), _files.end(), [&](const auto &f) { return f.first == path; }),
                     _files.end());
    }

    // The PGN the run reads, Ordo's CSV beside the output (handed to Ordo on
    // its command line) and, when the run must not replace it, rating.txt.
    bool make(const QString &folder, bool with_rating, const QByteArray &pgn = PGN)
    {
        return (!with_rating || add(folder + QStringLiteral("/rating.txt"), EARLIER_RATING))
               && add(folder + QStringLiteral("/rating.csv"), EARLIER_ORDO_CSV)
               && add(folder + QStringLiteral("/games.pgn"), pgn);
    }

    QStringList damaged() const
    {
        QStringList paths;
        for (const auto &file : _files) {
            if (!QFileInfo(file.first).isFile() || read_bytes(file.first) != file.second)
                paths.append(file.first);
        }
        return paths;
    }

private:
    QList<QPair<QString, QByteArray>> _files;
};
