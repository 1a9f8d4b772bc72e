#pragma once

#include "support/calc_scene.h"
#include "support/earlier_files.h"
#include "support/files.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>

// The device and inode of the file `path` reaches, and its count of names;
// empty when it names nothing.
inline QString file_identity(const QString &path, unsigned long long *names = nullptr)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (names)
        *names = st.st_nlink;
    return QStringLiteral("%1:%2").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

// What the stand-in BayesElo recorded of the file it was given (link_pgn).
struct GivenFile {
    QString kind;      // "file" or "link" (a symbolic link)
    QString identity;  // device:inode of the file reached
    QString names;     // its count of names then
    QString target;    // a symbolic link's target
};

inline GivenFile given_file(const QString &record)
{
    const QStringList lines = QString::fromUtf8(read_bytes(record)).split(QLatin1Char('\n'));
    return {lines.value(0), lines.value(1), lines.value(2), lines.value(3)};
}

// After a BayesElo run however it ended: the PGN is the user's file with
// its bytes and its one name, and no be_tmp_ name is left in `folder`.
inline void check_pgn_untouched(CalcScene &s, const QString &folder)
{
    const QString pgn = s.path(QStringLiteral("games.pgn"));
    QVERIFY(!QFileInfo(pgn).isSymbolicLink());
    QVERIFY(QFileInfo(pgn).isFile());
    QCOMPARE(read_bytes(pgn), PGN);
    unsigned long long names = 0;
    QVERIFY(!file_identity(pgn, &names).isEmpty());
    QCOMPARE(names, 1ULL);
    QCOMPARE(be_tmp_copies(folder), QStringList());
    QCOMPARE(s.earlier.damaged(), QStringList());
}
