// What can be done with a shown ranking: take an engine as an anchor, copy
// its name, save the table.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "app/path_rules.h"
#include "i18n/catalogue.h"
#include "results/results_export.h"
#include "text/number_text.h"
#include "text/text_file.h"
#include "theme/palette.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>

// Works on the text of the table's cells, so what gets anchored, copied or saved is what the table
// shows. The context menu turns a position into a row and hands that row's name, with its rating
// text for an anchor, to the chosen action. Saving instead reads the whole table, builds the bytes
// in one of two forms and then writes them. Menus and dialogs go through dialogs(), while a new
// anchor or a finished save is reported in the status bar.
void RereRIR::_table_context_menu(const QPoint &pos)
{
    const QTableWidgetItem *cell = table->itemAt(pos);
    if (!cell)
        return;
    const int row = cell->row();
    // A cell without an item reads as empty text, since item() returns null there.
    const QString name = table->item(row, 1) ? table->item(row, 1)->text() : QString();
    const QString elo_text = table->item(row, 2) ? table->item(row, 2)->text() : QString();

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
    // Rating text that does not read as a number gives 2700, so the anchor still gets a value.
    const int elo = read_truncated_int(elo_text).value_or(2700);
    // This comes before the search for a free row, so the name is handed over even when every
    // anchor row is taken.
    _add_slot_engines({name});
    for (AnchorRow *row : anchor_rows) {
        // An unticked row counts as free, and the first one is overwritten with this engine.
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
    const QString proposed = join_path(folder_part(_path_text(QStringLiteral("out_txt"))),
                                       QStringLiteral("results_ordo"));
    const QString path = dialogs().save_file(this, i18n::tr("dlg_save_results"), proposed,
                                             QStringLiteral("CSV (*.csv);;Texte (*.txt)"));
    if (path.isEmpty())
        return;

    QStringList headers;
    // A column without a header item still adds an empty title, which keeps titles and cells
    // aligned.
    for (int c = 0; c < table->columnCount(); ++c)
        headers.append(table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells.append(table->item(r, c) ? table->item(r, c)->text() : QString());
        rows.append(cells);
    }
    // The path's ending alone picks the form, not the filter chosen in the dialog: "list.csv"
    // gives CSV, "list.txt" or a bare "list" the text table.
    const QByteArray bytes = path.endsWith(QLatin1String(".csv")) ? results_csv(headers, rows)
                                                                   : results_text_table(headers, rows);
    const TextWrite written = write_file_atomically(path, bytes);
    if (!written.ok) {
        dialogs().critical(this, i18n::tr("dlg_save_err"), written.error);
        return;
    }
    status->showMessage(i18n::tr("status_res_saved", {{"file", base_name(path)}}));
}
