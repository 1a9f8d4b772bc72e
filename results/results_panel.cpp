// The results group: the ranking table, its count label, and showing,
// loading and clearing a rating list.
#include "app/main_window.h"

#include "app/path_rules.h"
#include "i18n/catalogue.h"
#include "results/numeric_item.h"
#include "results/rating_list.h"
#include "results/table_headers.h"
#include "results/text_file.h"
#include "theme/palette.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The name takes the free width; every other column fits its contents.
void set_results_column_modes(QHeaderView *header)
{
    // Walks the sections the header has now, so the table's columns must exist before this is
    // called.
    for (int c = 0; c < header->count(); ++c)
        header->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

}  // namespace

// Builds the group once: a bar with the count label and buttons above the table. The table starts
// without rows; _display fills it and _clear_results empties it, and both keep the label in step.
QGroupBox *RereRIR::_build_results(QWidget *parent)
{
    auto *group = new QGroupBox(i18n::tr("grp_results"), parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 10, 6, 6);

    auto *bar = new QHBoxLayout();
    lbl_count = new QLabel(QStringLiteral("—"), group);
    lbl_count->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(palette::GOLD)));
    _btn_copy = new QPushButton(i18n::tr("btn_copy_cmd"), group);
    _btn_copy->setToolTip(i18n::tr("tip_copy_cmd"));
    connect(_btn_copy, &QPushButton::clicked, this, [this] { _copy_cmd(); });
    _btn_save_res = new QPushButton(i18n::tr("btn_save_results"), group);
    connect(_btn_save_res, &QPushButton::clicked, this, [this] { _save_results(); });
    bar->addWidget(lbl_count);
    bar->addStretch();
    bar->addWidget(_btn_copy);
    bar->addWidget(_btn_save_res);

    // The seven columns are addressed by fixed index in _display: 1 is the name, 2 the Elo.
    // Headers, cells and resize modes must change together.
    table = new QTableWidget(0, 7, group);
    table->setHorizontalHeaderLabels(results_table_headers());
    set_results_column_modes(table->horizontalHeader());
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(false);
    // Sorting stays on for the user's clicks on the headers, so code that fills the table has to
    // switch it off first.
    table->setSortingEnabled(true);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { _table_context_menu(pos); });

    bar->addWidget(_build_tournament(group));
    layout->addLayout(bar);
    layout->addWidget(table);
    return group;
}

// Parses the list and replaces the whole table with it, returning the number of rows shown. A text
// without any entry returns 0 before anything is touched, so the earlier rows, label and count all
// stay.
int RereRIR::_display(const QString &text)
{
    const QList<RatingEntry> entries = parse_rating_list(text);
    if (entries.isEmpty()) {
        _on_log(i18n::tr("console_no_result"));
        return 0;
    }

    // One brush per colour, shared by every cell that uses it.
    const QBrush gold{QColor{QLatin1String(palette::GOLD)}};
    const QBrush fg{QColor{QLatin1String(palette::FG)}};
    const QBrush dim{QColor{QLatin1String(palette::FGDIM)}};
    const QBrush top_bg{QColor{QLatin1String("#1e1a04")}};
    const QBrush even_bg{QColor{QLatin1String("#0d0c08")}};
    const QBrush odd_bg{QColor{QLatin1String("#0f0e0a")}};

    // Switching sorting off and on re-measures every column sized to its
    // contents at once; with the columns held at their widths, they are
    // measured once, when the new rows are laid out.
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // While sorting is on, setting an item in the sorted column can move its row at once, and the
    // remaining cells of that entry would then land in another row.
    table->setSortingEnabled(false);
    table->setRowCount(0);
    table->setRowCount(int(entries.size()));
    for (int r = 0; r < entries.size(); ++r) {
        const RatingEntry &e = entries.at(r);
        // No value when there is no estimate for this score and number of games; the cell then
        // shows a dash.
        const std::optional<double> sigma = compute_error(e.pts, e.played);
        // Goes by the rank in the list, not by the row, so entries that share rank 3 are all shown
        // in gold.
        const bool top = e.rank <= 3;
        // The stripe is fixed by the place in the list and stays with the entry: one of rank 4 at
        // r = 3 gets odd_bg and keeps it when the user sorts by another column.
        const QBrush &bg = top ? top_bg : (r % 2 == 0 ? even_bg : odd_bg);
        const QBrush &text_colour = top ? gold : fg;

        // The shown text is kept apart from the value handed over for sorting, so that "±12.3"
        // carries 12.3 and "55%" carries 55. `real` marks the columns whose cells may be dimmed.
        struct Cell {
            QString text;
            QVariant sort;
            bool real;
        };
        const Cell cells[7] = {
            {QString::number(e.rank), e.rank, false},
            {e.name, 0, false},
            {QString::number(e.elo, 'f', 1), e.elo, true},
            {sigma ? QStringLiteral("±") + QString::number(*sigma, 'f', 1) : QStringLiteral("—"),
             sigma ? *sigma : 0.0, true},
            {QString::number(e.pts, 'f', 1), e.pts, true},
            {QString::number(e.played), e.played, false},
            {QString::number(e.pct) + QLatin1Char('%'), e.pct, false},
        };
        for (int c = 0; c < 7; ++c) {
            auto *item = new NumericItem(cells[c].text, cells[c].sort);
            item->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            item->setBackground(bg);
            // A missing error has the sort value 0.0, so its dash is dimmed even in a gold row.
            // Games and percentage have `real` false and keep the row's colour at 0.
            const bool dimmed = cells[c].real && cells[c].sort.toDouble() <= 0.0;
            item->setForeground(dimmed ? dim : text_colour);
            // The table takes ownership of the item and deletes it when the row is removed.
            table->setItem(r, c, item);
        }
    }
    // Enabling sorting sorts once, by the indicator: Elo, highest first.
    header->setSortIndicator(2, Qt::DescendingOrder);
    table->setSortingEnabled(true);
    // Ends the Interactive mode set before filling; without this the columns would no longer
    // follow their contents.
    set_results_column_modes(header);

    _last_n_results = int(entries.size());
    lbl_count->setText(i18n::tr("lbl_classified", {{"n", _last_n_results}}));
    // The tournament view gets the entries in the list's own order, whatever the table is sorted
    // by.
    _tournament_follow(entries);
    return _last_n_results;
}

// Asks for a file, reads it and shows it through _display. A cancelled chooser or a failed read
// returns before the engines, table or fields change.
void RereRIR::_load_result_file()
{
    const QString start = folder_part(_fle.value(QStringLiteral("pgn"))->text().trimmed());
    const QString path =
        dialogs().open_file(this, i18n::tr("dlg_load_result"), start, i18n::tr("filt_txt"));
    if (path.isEmpty())
        return;
    const TextRead read = read_text_file(path);
    if (!read.ok) {
        dialogs().critical(this, i18n::tr("dlg_read_err"), read.error);
        return;
    }
    // The file supplies the engines only when none are known yet; a list already there is kept.
    if (_engines.isEmpty())
        _load_from_rating_file(path);
    // A file without any row keeps the earlier ranking on screen, but the
    // status counts what this file gave, so it never claims the old rows.
    const int shown = _display(read.text);
    _fle.value(QStringLiteral("out_txt"))->setText(path);
    status->showMessage(i18n::tr("status_res_loaded", {{"file", base_name(path)}, {"n", shown}}));
}

// Resets what _display sets: the rows, the label, the stored count and the entries the tournament
// follows, which become an empty list. The columns and their headers stay for the next ranking.
void RereRIR::_clear_results()
{
    table->setRowCount(0);
    _clear_console();
    lbl_count->setText(QStringLiteral("—"));
    _last_n_results = 0;
    _tournament_follow({});
    status->showMessage(i18n::tr("status_cleared"));
}
