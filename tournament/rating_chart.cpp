#include "tournament/rating_chart.h"

#include "i18n/catalogue.h"
#include "text/text_file.h"
#include "theme/palette.h"

#include <QBuffer>

#include <QCategoryAxis>
#include <QChart>
#include <QImage>
#include <QImageWriter>
#include <QLegend>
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

// The chart's colours on the window's dark background or on white.
struct ChartLook {
    QColor background, text, title, line, grid, point, bar, anchor;
};

ChartLook look(bool light)
{
    if (light)
        return {colour(palette::PRINTBG),   colour(palette::PRINTFG),  colour(palette::PRINTFG),
                colour(palette::PRINTFG),   colour(palette::PRINTGRID), colour(palette::PRINTFG),
                colour(palette::PRINTBAR),  colour(palette::PRINTANCHOR)};
    return {colour(palette::BGTBL), colour(palette::FG),  colour(palette::GOLD), colour(palette::ACC),
            colour(palette::CHARTGRID), colour(palette::FG), colour(palette::ACC), colour(palette::GOLD)};
}

QChart *new_chart(const ChartLook &c)
{
    auto *chart = new QChart();
    chart->setBackgroundBrush(c.background);
    chart->setBackgroundRoundness(0);
    chart->setTitleBrush(c.title);
    chart->legend()->setLabelColor(c.text);
    return chart;
}

void paint_axis(QAbstractAxis *axis, const ChartLook &c)
{
    axis->setLabelsColor(c.text);
    axis->setTitleBrush(c.title);
    axis->setLinePenColor(c.line);
    axis->setGridLineColor(c.grid);
}

}  // namespace

int rating_chart_height(int engines)
{
    return 60 + kRowHeight * std::max(engines, 1);
}

QChart *build_rating_chart(const QList<RankedEngine> &ranking, bool light)
{
    const ChartLook c = look(light);
    QChart *chart = new_chart(c);
    chart->setTitle(i18n::tr("lbl_chart_title"));
    chart->legend()->setAlignment(Qt::AlignTop);

    const int n = int(ranking.size());
    auto *x_axis = new QValueAxis(chart);
    auto *y_axis = new QCategoryAxis(chart);
    x_axis->setLabelFormat(QStringLiteral("%.0f"));
    // The scale below the rows gives the numbers; here only the grid.
    x_axis->setLabelsVisible(false);
    // Names are never shortened: the rows are as tall as they need.
    y_axis->setTruncateLabels(false);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(x_axis), static_cast<QAbstractAxis *>(y_axis)})
        paint_axis(axis, c);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);

    auto *engines = new QScatterSeries(chart);
    engines->setName(i18n::tr("col_engine"));
    engines->setMarkerSize(9);
    engines->setColor(c.point);
    engines->setBorderColor(c.point);
    auto *anchors = new QScatterSeries(chart);
    anchors->setName(i18n::tr("lbl_chart_anchor"));
    anchors->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    anchors->setMarkerSize(11);
    anchors->setColor(c.anchor);
    anchors->setBorderColor(c.anchor);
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
            bar->setPen(QPen(e.anchor ? c.anchor : c.bar, 2));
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
    // The legend tells anchors from engines; with no anchor it would only
    // say "engine" under a chart of engines.
    chart->legend()->setVisible(anchors->count() > 0);
    return chart;
}

QChart *build_elo_scale(QChart *rows, bool light)
{
    const ChartLook c = look(light);
    QChart *scale = new_chart(c);
    scale->legend()->setVisible(false);
    auto *axis = new QValueAxis(scale);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // The chart's title already names the Elo; a title here would be cut.
    axis->setTitleVisible(false);
    axis->setGridLineVisible(false);
    axis->setTruncateLabels(false);
    paint_axis(axis, c);
    scale->addAxis(axis, Qt::AlignBottom);
    // An axis is drawn only with a series on it: an empty one.
    auto *anchor_series = new QLineSeries(scale);
    scale->addSeries(anchor_series);
    anchor_series->attachAxis(axis);
    scale->legend()->markers(anchor_series).value(0)->setVisible(false);

    const auto rows_axes = rows->axes(Qt::Horizontal);
    if (auto *source = qobject_cast<QValueAxis *>(rows_axes.value(0))) {
        axis->setRange(source->min(), source->max());
        axis->setTickCount(source->tickCount());
        QObject::connect(source, &QValueAxis::rangeChanged, axis, &QValueAxis::setRange);
    }
    // The scale's plot spans the rows' plot, so each number stands under its grid line.
    const auto follow = [scale](const QRectF &plot) {
        scale->setPlotArea(QRectF(plot.left(), 0.0, plot.width(), 1.0));
    };
    QObject::connect(rows, &QChart::plotAreaChanged, scale, follow);
    follow(rows->plotArea());
    return scale;
}

QSize stacked_size(const QList<QWidget *> &widgets)
{
    QSize size(0, 0);
    for (const QWidget *w : widgets)
        size = QSize(std::max(size.width(), w->width()), size.height() + w->height());
    return size;
}

namespace {

// Paints `widgets` one under the other from the painter's origin.
void paint_stacked(QPainter &painter, const QList<QWidget *> &widgets)
{
    int y = 0;
    for (QWidget *w : widgets) {
        w->render(&painter, QPoint(0, y), QRegion(), QWidget::DrawChildren);
        y += w->height();
    }
}

bool written(const QString &path, const QByteArray &bytes, QString *error)
{
    const TextWrite write = write_file_atomically(path, bytes);
    if (!write.ok)
        *error = write.error;
    return write.ok;
}

}  // namespace

bool save_widgets_png(const QList<QWidget *> &widgets, const QString &path, QString *error)
{
    const QSize logical = stacked_size(widgets);
    // Twice the pixels, drawn at twice the scale; a picture past what image
    // tools handle (32767 pixels a side) is drawn at the scale that fits.
    const qreal scale = std::min<qreal>(2.0, 32767.0 / std::max({logical.width(), logical.height(), 1}));
    QImage image(logical * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint_stacked(painter, widgets);
    }
    // Drawn in memory, then put in place whole: a failed export leaves the
    // earlier file as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        return false;
    }
    return written(path, buffer.data(), error);
}

bool save_widgets_svg(const QList<QWidget *> &widgets, const QString &path, const QString &title, QString *error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QSize size = stacked_size(widgets);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        *error = buffer.errorString();
        return false;
    }
    paint_stacked(painter, widgets);
    painter.end();
    return written(path, buffer.data(), error);
}
