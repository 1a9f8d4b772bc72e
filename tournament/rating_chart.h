#pragma once

#include "tournament/ranked_engine.h"

#include <QList>
#include <QString>

class QChart;
class QWidget;

// The ranking as a chart: one row per engine, best at the top, names on the
// left, the Elo on the horizontal axis, a point per engine with its ± as a bar,
// anchors drawn apart. Texts in the current language.
QChart *build_rating_chart(const QList<RankedEngine> &ranking);

// Height in pixels that keeps every name readable.
int rating_chart_height(int engines);

// Writes what `widget` shows; false with the facility's reason in *error.
bool save_widget_png(QWidget *widget, const QString &path, QString *error);
bool save_widget_svg(QWidget *widget, const QString &path, const QString &title, QString *error);
