#pragma once

#include "results/rating_list.h"

#include <QMetaType>
#include <QString>
#include <QTest>

Q_DECLARE_METATYPE(RatingEntry)

// Lets QCOMPARE show the entries of two differing lists.
inline char *toString(const RatingEntry &e)
{
    const auto error = [](const std::optional<double> &v) {
        return v ? QString::number(*v, 'g', 17) : QStringLiteral("none");
    };
    const QString text = QStringLiteral("{rank %1, name \"%2\", elo %3, pts %4, played %5, pct %6, error +%7 -%8%9}")
                             .arg(QString::number(e.rank), e.name,
                                  QString::number(e.elo, 'g', 17),
                                  QString::number(e.pts, 'g', 17), QString::number(e.played),
                                  QString::number(e.pct), error(e.err_plus), error(e.err_minus),
                                  e.anchor ? QStringLiteral(", anchor") : QString());
    return QTest::toString(text);
}

inline RatingEntry entry(int rank, const QString &name, double elo, double pts, int played, int pct)
{
    RatingEntry e;
    e.rank = rank;
    e.name = name;
    e.elo = elo;
    e.pts = pts;
    e.played = played;
    e.pct = pct;
    return e;
}

// The entry with Ordo's ERROR (the same both ways).
inline RatingEntry with_error(RatingEntry e, double error)
{
    e.err_plus = e.err_minus = error;
    return e;
}

// The entry as an anchor, whose ERROR Ordo prints as "----".
inline RatingEntry anchored(RatingEntry e)
{
    e.anchor = true;
    return e;
}
