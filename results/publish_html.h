#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// A table of texts for a page; the first column names the row.
struct HtmlTable {
    QStringList headers;
    QList<QStringList> rows;
    // A cell's own background in the styled page, by row then column; a
    // missing or invalid colour leaves the row's.
    QList<QList<QColor>> backgrounds;
};

// What a published page holds: the ranking as shown with where its errors
// come from, and, when known, the cross table and the rating chart.
struct HtmlPage {
    QString lang;  // the page's language code
    QString title;
    HtmlTable ranking;  // the results table's seven columns, rank first
    QString errors_note;
    QString cross_title;
    HtmlTable cross;  // no headers: no section
    QString chart_title;
    QByteArray chart_svg;  // an <svg> element; empty: no section
    bool styled = true;    // the window's colours, else a plain page
};

// & < > " and ' as character references.
QString html_escaped(const QString &text);

// One self-contained UTF-8 file: the style sheet inline, the chart as inline
// SVG, no script and nothing fetched.
QByteArray ranking_html(const HtmlPage &page);
