// The engine list of the main window and its three readers.
#include "app/main_window.h"

#include "anchors/engine_list_model.h"
#include "anchors/pgn_engines.h"
#include "results/rating_list_names.h"
#include "calc/game_rules.h"
#include "i18n/catalogue.h"
#include "text/name_order.h"
#include "text/text_file.h"
#include "theme/label_styles.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStatusBar>

#include <algorithm>

void RereRIR::_set_engines(const QStringList &names)
{
    // The names are taken in the order given, so callers pass them already ordered. _engines is
    // the copy that _add_slot_engines later extends.
    _engines = names;
    _slot_engine_list->set_names(_engines);
    _bayes_engine_list->set_names(_engines);
    _last_n_engines = int(_engines.size());
    lbl_engines->setText(i18n::tr("status_available", {{"n", _last_n_engines}}));
    lbl_engines->setStyleSheet(theme::gold_label_style());
}

void RereRIR::_add_slot_engines(const QStringList &names)
{
    // Only the slot list is refilled here; _bayes_engine_list and the shown count keep what the
    // last _set_engines gave them. When every name is already known, the early return spares the
    // model a reset.
    bool appended = false;
    for (const QString &name : names) {
        if (!_engines.contains(name)) {
            _engines.append(name);
            appended = true;
        }
    }
    if (!appended)
        return;
    sort_by_code_point(_engines);
    _slot_engine_list->set_names(_engines);
}

namespace {

// The names of every file, an alias under its main name, in code-point
// order. Not ok when a file cannot be read.
PgnScan scan_all(const QStringList &paths, bool drop_unknown, const AliasMap &aliases)
{
    PgnScan all;
    all.ok = true;
    QSet<QString> seen;
    for (const QString &path : paths) {
        PgnScan scan = scan_pgn_engines(path, drop_unknown);
        // The first unreadable file ends the whole scan. Its own result goes back, carrying the
        // error text, and the names gathered so far are dropped.
        if (!scan.ok)
            return scan;
        for (const QString &name : std::as_const(scan.names)) {
            // Duplicates are judged after the alias is resolved: if "A 1" is an alias of "A",
            // files holding both give a single "A".
            const QString main = main_name(aliases, name);
            if (!seen.contains(main)) {
                seen.insert(main);
                all.names.append(main);
            }
        }
    }
    // Each scan comes sorted, but joining files and replacing aliases breaks that order.
    sort_by_code_point(all.names);
    return all;
}

// The aliases file of the field, when it reads; the engine list is still
// read without it.
AliasMap field_aliases(const QLineEdit *field)
{
    const QString path = field ? field->text().trimmed() : QString();
    if (path.isEmpty())
        return {};
    const TextRead read = read_text_file(path);
    return read.ok ? read_aliases(read.text) : AliasMap();
}

}  // namespace

void RereRIR::_parse_engines_silent(const QString &pgn_path)
{
    _parse_engines_silent(QStringList{pgn_path});
}

void RereRIR::_parse_engines_silent(const QStringList &pgn_paths)
{
    // No paths, an unreadable file or a scan without names leaves the current list as it was.
    if (pgn_paths.isEmpty())
        return;
    const PgnScan scan = scan_all(pgn_paths, true, field_aliases(_aliases_field));
    if (scan.ok && !scan.names.isEmpty())
        _set_engines(scan.names);
}

void RereRIR::_load_engines_pgn()
{
    const QStringList paths = _pgn_paths();
    if (paths.isEmpty() || !std::all_of(paths.cbegin(), paths.cend(), [](const QString &p) { return QFileInfo(p).isFile(); })) {
        dialogs().warning(this, i18n::tr("dlg_pgn_missing"), i18n::tr("dlg_pgn_missing_d"));
        return;
    }
    // Unlike the silent scan, this keeps names such as "?", and an empty result still replaces the
    // list and shows a count of 0.
    const PgnScan scan = scan_all(paths, false, field_aliases(_aliases_field));
    if (!scan.ok) {
        dialogs().critical(this, i18n::tr("dlg_pgn_err"), scan.error);
        return;
    }
    _set_engines(scan.names);
    status->showMessage(i18n::tr("status_engines", {{"n", int(scan.names.size())}}));
}

void RereRIR::_load_from_rating_file(const QString &path)
{
    const TextRead read = read_text_file(path);
    if (!read.ok)
        return;
    const QStringList names = rating_list_names(read.text);
    // A file that reads but yields no names must not wipe the engines already listed.
    if (!names.isEmpty())
        _set_engines(names);
}
