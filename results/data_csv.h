#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The ranking as data for scripts and spreadsheets: a fixed English header,
// plain numbers with a point, empty where a figure is unknown.
struct DataRow {
    int rank = 0;
    QString name;
    double elo = 0.0;
    // Both 0 for an anchor, whose rating was fixed; empty without an estimate.
    std::optional<double> error_minus, error_plus;
    double points = 0.0;
    int games = 0;
    // From the games themselves; empty when they are not at hand.
    std::optional<std::uint64_t> wins, draws, losses;
    int score_percent = 0;
    // Moves since the previous list, when one is known.
    std::optional<int> rank_change;
    std::optional<double> elo_change;
};

// The header line without and with the moves' columns.
QString data_csv_header(bool with_changes);

// The rows in their order, CRLF row ends, UTF-8 without byte-order mark. The
// moves' columns are written when any row knows a move. Names are quoted as
// CSV needs, and a name a spreadsheet would run as a formula gets an
// apostrophe in front; numbers are never touched.
QByteArray data_csv(const QList<DataRow> &rows);

// True when the text's first line is exactly one of the two header lines.
bool is_data_csv(const QString &text);

// The rows of a data CSV; a row whose fixed figures do not read is left out.
QList<DataRow> read_data_csv(const QString &text);

// A row of the results table as shown ("±x.x", "+a / −b", "—", an anchor's
// word; "75%"), as data; nothing when its figures do not read.
std::optional<DataRow> data_row_from_shown(const QStringList &cells);
