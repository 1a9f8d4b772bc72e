// Loading anchors files into the slots and saving the active anchors.
#include "app/main_window.h"

#include "anchors/anchor_row.h"
#include "anchors/anchors_file.h"
#include "app/chooser_start.h"
#include "text/path_rules.h"
#include "i18n/catalogue.h"
#include "text/text_file.h"

#include <QLineEdit>
#include <QStatusBar>

#include <algorithm>

// The chosen path is kept before the file is read, so it serves as the starting hint for the next
// chooser even when the load fails.
void RereRIR::_load_anchors_csv()
{
    const QString start = chooser_start_folder(_anchors_file, _first_pgn());
    const QString path = dialogs().open_file(this, i18n::tr("dlg_load_csv"), start,
                                             QStringLiteral("CSV (*.csv);;Tous (*.*)"));
    if (path.isEmpty())
        return;
    _anchors_file = path;
    _parse_load_anchors(path);
}

// A file that cannot be read, does not parse or holds no anchors returns before any slot is
// touched, so the slots keep what they had.
void RereRIR::_parse_load_anchors(const QString &path)
{
    const TextRead file = read_text_file(path);
    if (!file.ok) {
        dialogs().critical(this, i18n::tr("dlg_anchor_csv_err"), file.error);
        return;
    }
    const AnchorsRead read = read_anchors_text(file.text);
    if (!read.ok) {
        dialogs().critical(this, i18n::tr("dlg_anchor_csv_err"), read.error);
        return;
    }
    if (read.anchors.isEmpty()) {
        dialogs().information(this, i18n::tr("dlg_empty"), i18n::tr("dlg_no_anchors"));
        return;
    }

    QStringList names;
    for (const Anchor &anchor : read.anchors)
        names.append(anchor.name);
    // The names must be in the slots' list before set_anchor runs: it looks each name up there and
    // leaves the combo box as it is when the name is missing.
    _add_slot_engines(names);

    // Clearing every slot first means that a file with 3 anchors leaves slots 4 to 10 empty
    // instead of mixed with earlier anchors.
    for (AnchorRow *row : anchor_rows)
        row->clear();
    // A file may hold more anchors than there are slots: of 12 read, the first 10 in file order
    // are placed.
    const int placed = std::min(int(read.anchors.size()), MAX_ANCHORS);
    for (int i = 0; i < placed; ++i)
        anchor_rows.at(i)->set_anchor(read.anchors.at(i).name, read.anchors.at(i).elo);

    status->showMessage(i18n::tr("status_anc_loaded",
                                 {{"n", int(read.anchors.size())}, {"file", base_name(path)}}));
}

// Saves what get_anchor accepts: an unticked slot, one without an engine or one whose Elo does not
// read adds no line.
void RereRIR::_save_anchors()
{
    const QList<Anchor> anchors = _get_anchors();
    if (anchors.isEmpty()) {
        dialogs().information(this, i18n::tr("dlg_no_anchor_save"), i18n::tr("dlg_no_anchor_save_d"));
        return;
    }
    const QString proposed = join_path(chooser_start_folder(_anchors_file, _first_pgn()),
                                       QStringLiteral("anchors.csv"));
    const QString path = dialogs().save_file(this, i18n::tr("dlg_save_anchors"), proposed,
                                             QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    _anchors_file = path;
    const TextWrite written = write_file_atomically(path, anchors_file_text(anchors));
    if (!written.ok) {
        dialogs().critical(this, i18n::tr("dlg_save_err"), written.error);
        return;
    }
    status->showMessage(i18n::tr("status_anc_saved", {{"n", int(anchors.size())}, {"file", base_name(path)}}));

    // Users hand this file to Ordo's -m as it is: say which names it will not find.
    QStringList unreadable;
    for (const Anchor &anchor : anchors) {
        // Two slots may hold the same engine, so a name already listed is skipped. The file is
        // written by now; the warning does not undo the save.
        if (!ordo_reads_anchor_name(anchor.name) && !unreadable.contains(anchor.name))
            unreadable.append(anchor.name);
    }
    if (!unreadable.isEmpty())
        dialogs().warning(this, i18n::tr("dlg_anchor_ordo"),
                          i18n::tr("dlg_anchor_ordo_d", {{"names", unreadable.join(QLatin1Char('\n'))}}));
}
