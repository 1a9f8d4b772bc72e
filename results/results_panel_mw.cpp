// The results group: the ranking table, its count label, and showing,
// loading and clearing a rating list.
#include "app/main_window.h"

#include "results/rating_list_names.h"
#include "app/panel_layout.h"
#include "app/chooser_start.h"
#include "text/path_rules.h"
#include "i18n/catalogue.h"
#include "results/elided_label.h"
#include "results/error_cell.h"
#include "results/numeric_item.h"
#include "results/ranking_moves.h"
#include "results/rating_list.h"
#include "results/result_file.h"
#include "results/table_headers.h"
#include "results/text_cell_delegate.h"
#include "text/text_file.h"
#include "theme/palette.h"
#include "tournament/model_errors.h"
#include "tournament/tournament_hub.h"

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

#include <cmath>

namespace {

// The name takes the free width; every other column fits its contents.
void set_results_column_modes(QHeaderView *header)
{
    for (int c = 0; c < header->count(); ++c)
        header->setSectionResizeMode(c, c == ranking_column::Name ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

}  // namespace

QGroupBox *RereRIR::_build_results(QWidget *parent)
{
    auto *group = new QGroupBox(parent);
    _worded_texts.add(group, WordedPart::Title, "grp_results");
    auto *layout = view_panel_layout(group);

    auto *bar = new QHBoxLayout();
    lbl_count = new ElidedLabel(QStringLiteral("—"), group);
    lbl_count->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(palette::GOLD)));
    _btn_copy = new QPushButton(group);
    _worded_texts.add(_btn_copy, WordedPart::Text, "btn_copy_cmd");
    _worded_texts.add(_btn_copy, WordedPart::ToolTip, "tip_copy_cmd");
    connect(_btn_copy, &QPushButton::clicked, this, [this] { _copy_cmd(); });
    _btn_save_res = new QPushButton(group);
    _worded_texts.add(_btn_save_res, WordedPart::Text, "btn_save_results");
    connect(_btn_save_res, &QPushButton::clicked, this, [this] { _save_results(); });
    bar->addWidget(lbl_count);
    bar->addStretch();
    bar->addWidget(_btn_copy);
    bar->addWidget(_btn_save_res);

    table = new QTableWidget(0, kRankingColumns, group);
    table->setHorizontalHeaderLabels(results_table_headers(_last_errors));
    set_results_column_modes(table->horizontalHeader());
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(false);
    table->setSortingEnabled(true);
    table->setItemDelegate(new TextCellDelegate(table));
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    // One Tab stop: the arrow keys move inside the table, Tab leaves it.
    table->setTabKeyNavigation(false);
    connect(table, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { _table_context_menu(pos); });

    bar->addWidget(_build_tournament(group));
    layout->addLayout(bar);
    layout->addWidget(table);
    return group;
}

QString RereRIR::_count_text() const
{
    if (_last_n_results <= 0)
        return QStringLiteral("—");
    if (_results_earlier)
        return i18n::tr("lbl_previous", {{"n", _last_n_results}});
    const char *key = _tournament->model_pending() ? "lbl_classified_pending" : "lbl_classified_score";
    if (_last_errors == ErrorSource::Simulation)
        key = "lbl_classified_sim";
    else if (_last_errors == ErrorSource::Margins)
        key = "lbl_classified_margins";
    else if (_last_errors == ErrorSource::Model)
        key = "lbl_classified_model";
    return i18n::tr(QLatin1String(key), {{"n", _last_n_results}});
}

void RereRIR::_reword_error_cells()
{
    const QString anchor = error_cell_text(ErrorCell{ErrorCell::Anchor});
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem *cell = table->item(r, ranking_column::Error);
        if (cell && cell->text() != anchor && read_error_cell(cell->text()).kind == ErrorCell::Anchor)
            cell->setText(anchor);
    }
}

void RereRIR::_mark_results_earlier()
{
    if (_last_n_results <= 0)
        return;
    _results_earlier = true;
    lbl_count->setText(_count_text());
}

int RereRIR::_display(const QString &text, std::optional<ErrorSource> saved_source)
{
    RatingTable parsed = read_rating_table(text);
    // A saved table of the model's errors reads back as an ERROR column.
    if (saved_source == ErrorSource::Model && parsed.errors == ErrorSource::Simulation)
        parsed.errors = ErrorSource::Model;
    const QList<RatingEntry> &entries = parsed.entries;
    if (entries.isEmpty()) {
        _on_log(i18n::tr("console_no_result"));
        _mark_results_earlier();
        return 0;
    }

    // One brush per colour, shared by every cell that uses it.
    const QBrush gold{QColor{QLatin1String(palette::GOLD)}};
    const QBrush fg{QColor{QLatin1String(palette::FG)}};
    const QBrush dim{QColor{QLatin1String(palette::FGDIM)}};
    const QBrush top_bg{QColor{QLatin1String(palette::ROWTOP)}};
    const QBrush even_bg{QColor{QLatin1String(palette::ROWEVEN)}};
    const QBrush odd_bg{QColor{QLatin1String(palette::ROWODD)}};

    // The Elo cells' tooltips are worked out only when shown.
    const std::shared_ptr<const CellTips> elo_tips = _elo_tips();

    // Switching sorting off and on re-measures every column sized to its
    // contents at once; with the columns held at their widths, they are
    // measured once, when the new rows are laid out.
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    table->setSortingEnabled(false);
    table->setRowCount(0);
    // A ranking shows no moves until a run compares it with the one before.
    table->setColumnCount(kRankingColumns);
    table->setRowCount(int(entries.size()));
    // Rows go in in the order the sort gives them, so that the sort moves
    // nothing and the cells lie in memory in the order they are shown.
    const QList<int> order = rating_order(entries);
    for (int row = 0; row < entries.size(); ++row) {
        const int r = order.at(row);
        const RatingEntry &e = entries.at(r);
        const bool top = e.rank <= 3;
        const QBrush &bg = top ? top_bg : (r % 2 == 0 ? even_bg : odd_bg);
        const QBrush &text_colour = top ? gold : fg;

        const ErrorCell error = entry_error_cell(e, parsed.errors);
        const QString error_text = error_cell_text(error);
        const double error_sort = error_cell_sort_value(error);

        struct Cell {
            QString text;
            double sort;
            bool real;
        };
        // In the order of ranking_column.
        const Cell cells[kRankingColumns] = {
            {QString::number(e.rank), double(e.rank), false},
            {e.name, 0.0, false},
            {QString::number(e.elo, 'f', 1), e.elo, true},
            {error_text, error_sort, true},
            {QString::number(e.pts, 'f', 1), e.pts, true},
            {QString::number(e.played), double(e.played), false},
            {QString::number(e.pct) + QLatin1Char('%'), double(e.pct), false},
        };
        for (int c = 0; c < kRankingColumns; ++c) {
            const Cell &cell = cells[c];
            // Only a missing figure is dimmed: no estimate, or an anchor's word.
            // A rating or a score of zero or below is a value like any other
            // (BayesElo's ratings sit around 0).
            const bool dimmed = c == ranking_column::Error && (cell.sort <= 0.0 || std::isinf(cell.sort));
            const QBrush &colour = dimmed ? dim : text_colour;
            auto *item = c == ranking_column::Name ? new NumericItem(cell.text, e.name, Qt::AlignLeft | Qt::AlignVCenter, bg, colour)
                                : new NumericItem(cell.text, cell.sort, Qt::AlignCenter, bg, colour);
            if (c == ranking_column::Elo)
                item->set_tips(elo_tips, e.name);
            table->setItem(row, c, item);
        }
    }
    // Enabling sorting sorts once, by the indicator: Elo, highest first.
    header->setSortIndicator(ranking_column::Elo, Qt::DescendingOrder);
    table->setSortingEnabled(true);
    set_results_column_modes(header);

    _last_n_results = int(entries.size());
    _shown_entries = entries;
    _left_engines.clear();
    lbl_count->set_tip_note(QString());
    _last_errors = parsed.errors;
    _results_earlier = false;
    table->setHorizontalHeaderLabels(results_table_headers(parsed.errors));
    // Without errors of its own, the ranking gets the model's from its games.
    _tournament_follow(entries, parsed.errors == ErrorSource::None ? text : QString());
    lbl_count->setText(_count_text());
    return _last_n_results;
}

void RereRIR::_show_model_errors()
{
    const std::shared_ptr<const ModelErrors> model = _tournament->model_errors();
    if (model && model->ok && _last_errors == ErrorSource::None && _last_n_results > 0) {
        // Cells change in place: the rows keep the order the user sorted them in.
        const bool sorting = table->isSortingEnabled();
        table->setSortingEnabled(false);
        for (int r = 0; r < table->rowCount(); ++r) {
            const QTableWidgetItem *name = table->item(r, ranking_column::Name);
            QTableWidgetItem *error = table->item(r, ranking_column::Error);
            if (!name || !error)
                continue;
            ErrorCell cell{ErrorCell::None};
            if (model->anchors.contains(name->text())) {
                cell.kind = ErrorCell::Anchor;
            } else if (const auto margin = model->margins.constFind(name->text()); margin != model->margins.cend()) {
                cell.kind = ErrorCell::Symmetric;
                cell.plus = cell.minus = *margin;
            } else {
                continue;
            }
            const double sort = error_cell_sort_value(cell);
            error->setText(error_cell_text(cell));
            error->setData(Qt::UserRole, sort);
            // Coloured as the row's rank, unless no number is shown.
            const bool dimmed = sort <= 0.0 || std::isinf(sort);
            error->setForeground(dimmed ? QBrush{QColor{QLatin1String(palette::FGDIM)}}
                                        : table->item(r, ranking_column::Rank)->foreground());
        }
        table->setSortingEnabled(sorting);
        _last_errors = ErrorSource::Model;
        table->setHorizontalHeaderLabels(results_table_headers(ErrorSource::Model));
    }
    if (_last_n_results > 0)
        lbl_count->setText(_count_text());
}

void RereRIR::_load_result_file()
{
    // A result is looked for where runs write theirs.
    const QString start =
        chooser_start_folder(_path_text(QStringLiteral("out_txt")), _first_pgn());
    const QString path =
        dialogs().open_file(this, i18n::tr("dlg_load_result"), start, i18n::tr("filt_result"));
    if (path.isEmpty())
        return;
    const TextRead read = read_text_file(path);
    if (!read.ok) {
        dialogs().critical(this, i18n::tr("dlg_read_err"), read.error);
        return;
    }
    // Saved results and Ordo's CSV become a rating list text first, so that
    // every form is shown the same way.
    const QString text = result_file_as_rating_list(read.text);
    const std::optional<ErrorSource> saved_source = saved_error_source(read.text);
    if (read_rating_table(text).entries.isEmpty()) {
        // Nothing to show: the table and its count label stay as they were.
        dialogs().information(this, i18n::tr("dlg_load_empty"),
                              i18n::tr("dlg_load_empty_d", {{"file", base_name(path)}}));
        return;
    }
    // Names as the file's rows give them, whatever its form.
    if (_engines.isEmpty()) {
        const QStringList names = rating_list_names(text);
        if (!names.isEmpty())
            _set_engines(names);
    }
    // Shown only: the output stays where the PGN or the user put it, so that
    // the next run never writes over the file just loaded. A file carries no
    // calculator's matrix.
    _shown_los.reset();
    const int shown = _display(text, saved_source);
    status->showMessage(i18n::tr("status_res_loaded", {{"file", base_name(path)}, {"n", shown}}));
}

void RereRIR::_clear_results()
{
    table->setRowCount(0);
    table->setColumnCount(kRankingColumns);
    _shown_entries.clear();
    _left_engines.clear();
    lbl_count->set_tip_note(QString());
    _forget_previous_ranking();
    _clear_console();
    _last_n_results = 0;
    _last_errors = ErrorSource::None;
    _results_earlier = false;
    lbl_count->setText(_count_text());
    _shown_los.reset();
    _tournament_follow({});
    table->setHorizontalHeaderLabels(results_table_headers());
    status->showMessage(i18n::tr("status_cleared"));
}
