#pragma once

#include "tournament/ranked_engine.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The rating chart the view shows, drawn as an <svg> element to be put
// inline in a page: no XML prolog and no namespace declarations, so that the
// page refers to nothing outside itself. Empty for an empty ranking.
QByteArray rating_chart_inline_svg(const QList<RankedEngine> &ranking, const QString &title, int width = 900);
