// The engine list of the main window and its three readers.
#include "app/main_window.h"

#include "anchors/engine_list_model.h"
#include "anchors/pgn_engines.h"
#include "i18n/catalogue.h"
#include "results/name_order.h"
#include "text/text_file.h"
#include "theme/label_styles.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

// Replaces the whole engine list and passes it to both models, the slots' and the Bayes one, then
// updates the count and its label.
void RereRIR::_set_engines(const QStringList &names)
{
    _engines = names;
    _slot_engine_list->set_names(_engines);
    _bayes_engine_list->set_names(_engines);
    _last_n_engines = int(_engines.size());
    lbl_engines->setText(i18n::tr("status_available", {{"n", _last_n_engines}}));
    lbl_engines->setStyleSheet(theme::gold_label_style());
}

// Merges names into the list without dropping any. Only the slots' model is refreshed; the Bayes
// list, the label and _last_n_engines stay as the last _set_engines left them.
void RereRIR::_add_slot_engines(const QStringList &names)
{
    bool appended = false;
    for (const QString &name : names) {
        // Appended names count at once, so a name repeated in the input is added only once.
        if (!_engines.contains(name)) {
            _engines.append(name);
            appended = true;
        }
    }
    if (!appended)
        return;
    // New names were put at the end, so the order is restored before the slots show the list.
    sort_by_code_point(_engines);
    _slot_engine_list->set_names(_engines);
}

// A failed scan or one without names leaves the current list alone and shows no message.
void RereRIR::_parse_engines_silent(const QString &pgn_path)
{
    const PgnScan scan = scan_pgn_engines(pgn_path, true);
    if (scan.ok && !scan.names.isEmpty())
        _set_engines(scan.names);
}

void RereRIR::_load_engines_pgn()
{
    const QString path = _path_text(QStringLiteral("pgn"));
    // The isFile test also turns away a folder, not just a path that does not exist.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        dialogs().warning(this, i18n::tr("dlg_pgn_missing"), i18n::tr("dlg_pgn_missing_d"));
        return;
    }
    const PgnScan scan = scan_pgn_engines(path, false);
    if (!scan.ok) {
        dialogs().critical(this, i18n::tr("dlg_pgn_err"), scan.error);
        return;
    }
    // Unlike the silent reader, a successful scan replaces the list even when it found no names.
    _set_engines(scan.names);
    status->showMessage(i18n::tr("status_engines", {{"n", int(scan.names.size())}}));
}

// Reports nothing: an unreadable file or one without names keeps the present list.
void RereRIR::_load_from_rating_file(const QString &path)
{
    const TextRead read = read_text_file(path);
    if (!read.ok)
        return;
    const QStringList names = rating_list_names(read.text);
    if (!names.isEmpty())
        _set_engines(names);
}
