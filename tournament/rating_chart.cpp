#include "tournament/rating_chart.h"

#include "i18n/catalogue.h"
#include "theme/palette.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFile>
#include <QImageWriter>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRowHeight = 24;

QColor colour(const char *name)
{
    return QColor(QLatin1String(name));
}

}  // namespace

int rating_chart_height(int engines)
{
    return 120 + kRowHeight * std::max(engines, 1);
}

QChart *build_rating_chart(const QList<RankedEngine> &ranking)
{
    auto *chart = new QChart();
    chart->setBackgroundBrush(colour(palette::BGTBL));
    chart->setTitleBrush(colour(palette::GOLD));
    chart->setTitle(i18n::tr("lbl_chart_title"));
    chart->legend()->setLabelColor(colour(palette::FG));
    chart->legend()->setAlignment(Qt::AlignBottom);

    const int n = int(ranking.size());
    auto *x_axis = new QValueAxis(chart);
    auto *y_axis = new QCategoryAxis(chart);
    x_axis->setTitleText(QStringLiteral("Elo"));
    x_axis->setLabelFormat(QStringLiteral("%.0f"));
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(x_axis), static_cast<QAbstractAxis *>(y_axis)}) {
        axis->setLabelsColor(colour(palette::FG));
        axis->setTitleBrush(colour(palette::GOLD));
        axis->setLinePenColor(colour(palette::ACC));
        axis->setGridLineColor(colour(palette::CHARTGRID));
    }
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);

    auto *engines = new QScatterSeries(chart);
    engines->setName(i18n::tr("col_engine"));
    engines->setMarkerSize(9);
    engines->setColor(colour(palette::FG));
    engines->setBorderColor(colour(palette::FG));
    auto *anchors = new QScatterSeries(chart);
    anchors->setName(i18n::tr("lbl_chart_anchor"));
    anchors->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    anchors->setMarkerSize(11);
    anchors->setColor(colour(palette::GOLD));
    anchors->setBorderColor(colour(palette::GOLD));

    // Best at the top: row i stands at height n - 1 - i.
    double lo = 0.0, hi = 0.0;
    y_axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y_axis->setRange(-0.7, n - 0.3);
    QList<QLineSeries *> bars;
    for (int i = 0; i < n; ++i) {
        const RankedEngine &e = ranking.at(i);
        const double y = n - 1 - i;
        const double left = e.elo - e.shown_minus.value_or(0.0);
        const double right = e.elo + e.shown_plus.value_or(0.0);
        lo = i == 0 ? left : std::min(lo, left);
        hi = i == 0 ? right : std::max(hi, right);
        (e.anchor ? anchors : engines)->append(e.elo, y);
        if (right > left) {
            auto *bar = new QLineSeries(chart);
            bar->setPen(QPen(colour(e.anchor ? palette::GOLD : palette::ACC), 2));
            bar->append(left, y);
            bar->append(right, y);
            bars.append(bar);
        }
    }
    // Categories go in rising order, from the bottom row up; labels must be
    // unique, and the rank makes them so. Axis labels are rich text: a name
    // is escaped to show as written.
    for (int i = n - 1; i >= 0; --i)
        y_axis->append(QString::number(i + 1) + QStringLiteral(". ") + ranking.at(i).name.toHtmlEscaped(), n - 1 - i);
    const double margin = std::max(10.0, (hi - lo) * 0.05);
    x_axis->setRange(std::floor((lo - margin) / 10.0) * 10.0, std::ceil((hi + margin) / 10.0) * 10.0);
    x_axis->applyNiceNumbers();

    for (QLineSeries *bar : std::as_const(bars)) {
        chart->addSeries(bar);
        bar->attachAxis(x_axis);
        bar->attachAxis(y_axis);
    }
    for (QScatterSeries *points : {engines, anchors}) {
        chart->addSeries(points);
        points->attachAxis(x_axis);
        points->attachAxis(y_axis);
    }
    for (QLegendMarker *marker : chart->legend()->markers()) {
        if (marker->series() != engines && marker->series() != anchors)
            marker->setVisible(false);
    }
    if (anchors->count() == 0)
        chart->legend()->markers(anchors).value(0)->setVisible(false);
    return chart;
}

bool save_widget_png(QWidget *widget, const QString &path, QString *error)
{
    QImageWriter writer(path, "png");
    if (!writer.write(widget->grab().toImage())) {
        *error = writer.errorString();
        return false;
    }
    return true;
}

bool save_widget_svg(QWidget *widget, const QString &path, const QString &title, QString *error)
{
    // QSvgGenerator reports no failure of its own: the file is checked first.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = probe.errorString();
        return false;
    }
    probe.close();
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(widget->size());
    svg.setViewBox(QRect(QPoint(0, 0), widget->size()));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        *error = QFile(path).errorString();
        return false;
    }
    widget->render(&painter);
    painter.end();
    return true;
}
