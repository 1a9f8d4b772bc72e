// What can be done with a shown ranking: take an engine as an anchor, copy
// its name, save the table.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "app/chooser_start.h"
#include "text/path_rules.h"
#include "i18n/catalogue.h"
#include "results/data_csv.h"
#include "results/publish_html.h"
#include "results/publish_markdown.h"
#include "results/results_export.h"
#include "results/save_form.h"
#include "results/table_headers.h"
#include "text/number_text.h"
#include "text/text_file.h"
#include "theme/palette.h"
#include "tournament/chart_svg.h"
#include "tournament/tournament_export.h"
#include "tournament/tournament_hub.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

void RereRIR::_table_context_menu(const QPoint &pos)
{
    const QTableWidgetItem *cell = table->itemAt(pos);
    if (!cell)
        return;
    const int row = cell->row();
    const QString name = table->item(row, ranking_column::Name) ? table->item(row, ranking_column::Name)->text() : QString();
    const QString elo_text = table->item(row, ranking_column::Elo) ? table->item(row, ranking_column::Elo)->text() : QString();

    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; }"
                                      "QMenu::item:selected { background: %3; color: %4; }")
                           .arg(QLatin1String(palette::BGSEC), QLatin1String(palette::FG),
                                QLatin1String(palette::ACC), QLatin1String(palette::BLACK)));
    QAction *add = menu.addAction(i18n::tr("ctx_add_anchor", {{"name", name}}));
    QAction *copy = menu.addAction(i18n::tr("ctx_copy_name"));
    // The engine under another name: it joins that engine in the aliases file.
    QAction *same = menu.addAction(i18n::tr("ctx_same_engine"));
    QAction *chosen = dialogs().exec_menu(menu, table->viewport()->mapToGlobal(pos));
    if (chosen == add)
        _add_as_anchor(name, elo_text);
    else if (chosen == copy)
        QApplication::clipboard()->setText(name);
    else if (chosen == same)
        _same_engine_as(name);
}

void RereRIR::_add_as_anchor(const QString &name, const QString &elo_text)
{
    const int elo = read_truncated_int(elo_text).value_or(2700);
    _add_slot_engines({name});
    for (AnchorRow *row : anchor_rows) {
        if (!row->chk->isChecked()) {
            row->set_anchor(name, elo);
            status->showMessage(i18n::tr("status_anc_added", {{"name", name}, {"elo", elo}}));
            return;
        }
    }
    status->showMessage(i18n::tr("status_anc_full"));
}

void RereRIR::_save_results()
{
    if (table->rowCount() == 0) {
        dialogs().information(this, i18n::tr("dlg_empty"), i18n::tr("dlg_no_results"));
        return;
    }
    // Named after the mode, so that saving both modes' rankings of one
    // tournament does not offer to overwrite the other.
    const QString proposed =
        join_path(chooser_start_folder(_path_text(QStringLiteral("out_txt")), _first_pgn()),
                  QStringLiteral("results_") + _calc_mode);
    const QString path = dialogs().save_file(this, i18n::tr("dlg_save_results"), proposed,
                                             i18n::tr("filt_save_results"));
    if (path.isEmpty())
        return;

    // The saved forms hold the ranking; the moves belong to this session's
    // comparison, not to the file.
    const int columns = std::min(table->columnCount(), kRankingColumns);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers.append(table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
        rows.append(cells);
    }
    const QByteArray bytes = _results_bytes(save_form_of(path), headers, rows);
    const TextWrite written = write_file_atomically(path, bytes);
    if (!written.ok) {
        dialogs().critical(this, i18n::tr("dlg_save_err"), written.error);
        return;
    }
    status->showMessage(i18n::tr("status_res_saved", {{"file", base_name(path)}}));
}

QByteArray RereRIR::_results_bytes(SaveForm form, const QStringList &headers, const QList<QStringList> &rows) const
{
    // The games of the ranking's event, when the PGN named holds them.
    const std::shared_ptr<const CrossTable> games = _tournament->cross_table();
    switch (form) {
    case SaveForm::Csv:
        return results_csv(headers, rows);
    case SaveForm::Text:
        return results_text_table(headers, rows);
    case SaveForm::Markdown:
        return ranking_markdown(i18n::tr("grp_results"), headers, rows, _count_text());
    case SaveForm::DataCsv: {
        QList<DataRow> data;
        for (const QStringList &row : rows) {
            if (const std::optional<DataRow> d = data_row_from_shown(row))
                data.append(*d);
        }
        if (games)
            add_game_counts(data, *games);
        // The moves since the previous ranking, when the table shows them.
        for (DataRow &d : data) {
            for (const RatingEntry &e : _shown_entries) {
                if (e.name != d.name)
                    continue;
                d.rank_change = e.rank_change;
                d.elo_change = e.elo_change;
                break;
            }
        }
        return data_csv(data);
    }
    case SaveForm::Html:
    case SaveForm::PlainHtml:
        break;
    }
    HtmlPage page;
    page.lang = i18n::current_lang();
    page.title = i18n::tr("grp_results");
    page.ranking = {headers, rows, {}};
    page.errors_note = _count_text();
    page.styled = form == SaveForm::Html;
    if (games) {
        page.cross_title = i18n::tr("tab_cross");
        page.cross = cross_table_html(*games, i18n::tr("col_total"));
    }
    // The chart of what the view draws: the engines with games, or the whole
    // ranking when the games are not at hand.
    const QList<RankedEngine> &charted = games ? _tournament->event_match().shown : _tournament->ranking();
    page.chart_title = i18n::tr("tab_chart");
    page.chart_svg = rating_chart_inline_svg(charted, i18n::tr("lbl_chart_title"));
    return ranking_html(page);
}
