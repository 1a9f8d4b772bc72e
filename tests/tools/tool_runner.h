#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Runs one of the bundled programs and collects what it printed.
struct ToolRun {
    bool finished = false;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun run_tool(const QString &program, const QStringList &args, const QByteArray &input = {},
                 const QString &folder = {});

// A row of a rating list in Ordo's layout: rank, name, colon, rating,
// points, games, per cent.
struct ListRow {
    QString name;
    double rating = 0;
    double points = 0;
    int games = 0;
    int percent = 0;
};
// The lines of `text` that match that layout exactly, read with a pattern of
// the tests' own so that the bundled programs are not judged by the reader
// under test.
QList<ListRow> rows_in_ordo_layout(const QString &text);

// A row of BayesElo's current ratings table: Rank Name Rating Δ + - # Σ Σ%
// W L D W% =% OppR.
struct TableRow {
    QString name;
    int elo = 0;
    double delta = 0;
    int plus = 0;
    int minus = 0;
    int games = 0;
    double points = 0;
    double score = 0;  // per cent, one decimal
    int wins = 0;
    int losses = 0;
    int draws = 0;
    int oppo = 0;
};
QList<TableRow> parse_ratings_table(const QString &text);

// `"name", elo` lines as the demo writes its true ratings.
QList<std::pair<QString, double>> parse_true_ratings(const QString &text);

QString read_text(const QString &path);
void write_text(const QString &path, const QByteArray &text);
