#pragma once

#include <QList>
#include <QString>

// An engine whose Elo is fixed for an Ordo calculation.
struct Anchor {
    QString name;
    int elo = 0;

    friend bool operator==(const Anchor &a, const Anchor &b) { return a.name == b.name && a.elo == b.elo; }
};

inline constexpr int MAX_ANCHORS = 10;
