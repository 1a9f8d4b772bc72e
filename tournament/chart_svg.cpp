#include "tournament/chart_svg.h"

#include "tournament/rating_chart.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

QByteArray rating_chart_inline_svg(const QList<RankedEngine> &ranking, const QString &title, int width)
{
    if (ranking.isEmpty())
        return QByteArray();
    // Drawn from a scene of its own, laid out at once at the height the view
    // gives it: no widget is shown, and no event loop has to run first.
    const QSize size(width, rating_chart_height(int(ranking.size())));
    QGraphicsScene scene;
    QChart *chart = build_rating_chart(ranking);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    scene.setSceneRect(chart->geometry());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // Written into the file as it is given.
    svg.setTitle(title.toHtmlEscaped());
    QPainter painter;
    if (!painter.begin(&svg))
        return QByteArray();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), scene.sceneRect());
    painter.end();

    QString text = QString::fromUtf8(buffer.data());
    const qsizetype start = text.indexOf(QLatin1String("<svg"));
    if (start < 0)
        return QByteArray();
    text.remove(0, start);
    // Inline in HTML the element needs no namespace, and an address in the
    // page, even one never fetched, is what a self-contained file avoids.
    static const QRegularExpression namespaces(QStringLiteral("\\s+xmlns(:\\w+)?=\"[^\"]*\""));
    text.remove(namespaces);
    return text.toUtf8();
}
