#pragma once

#include "tournament/ranked_engine.h"

#include <QList>
#include <QSize>
#include <QString>

class QChart;
class QWidget;

// The ranking as a chart: one row per engine, best at the top, names on the
// left, the Elo along the width (its grid only: the scale is drawn by
// build_elo_scale, which stays in sight while the rows scroll), a point per
// engine with its ± as a bar, anchors drawn apart, named in a legend. Texts in
// the current language; `light` draws on white, for printing.
QChart *build_rating_chart(const QList<RankedEngine> &ranking, bool light = false);

// The Elo scale of `rows` (a chart of build_rating_chart): its range and
// plot width, which it follows.
QChart *build_elo_scale(QChart *rows, bool light = false);

// Height in pixels that keeps every name readable.
int rating_chart_height(int engines);

// Writes what `widgets` show, stacked top to bottom; false with the
// facility's reason in *error. The PNG has twice the widgets' pixels each
// way, sharp on paper and on dense screens.
bool save_widgets_png(const QList<QWidget *> &widgets, const QString &path, QString *error);
bool save_widgets_svg(const QList<QWidget *> &widgets, const QString &path, const QString &title, QString *error);

// The size of `widgets` stacked top to bottom.
QSize stacked_size(const QList<QWidget *> &widgets);
