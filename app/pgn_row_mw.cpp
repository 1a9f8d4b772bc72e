// The PGN row holding one file or several: choosing a folder, editing the
// list, and which files the row names.
#include "app/main_window.h"

#include "text/path_rules.h"
#include "app/pgn_files.h"
#include "i18n/catalogue.h"

#include <QLineEdit>
#include <QPushButton>

// Reads a field text back into paths. The summary stands for the stored list only while the text
// equals it exactly; any other text is one path, trimmed, and blank text is no path.
QStringList RereRIR::_pgn_paths_for(const QString &text) const
{
    if (_pgn_files.size() >= 2 && text == _pgn_summary)
        return _pgn_files;
    const QString path = text.trimmed();
    return path.isEmpty() ? QStringList() : QStringList{path};
}

QStringList RereRIR::_pgn_paths() const
{
    return _pgn_paths_for(_fle.value(QStringLiteral("pgn"))->text());
}

QString RereRIR::_first_pgn() const
{
    return _pgn_paths().value(0);
}

// Takes the chosen paths as the row's content, in their order: blanks are dropped, and paths equal
// after trimming count once, so "a.pgn" and " a.pgn" make one file.
void RereRIR::_set_pgn_files(const QStringList &chosen)
{
    QStringList files;
    for (const QString &f : chosen) {
        if (!f.trimmed().isEmpty() && !files.contains(f.trimmed()))
            files.append(f.trimmed());
    }
    // Nothing usable leaves the row as it was.
    if (files.isEmpty())
        return;
    QLineEdit *field = _fle.value(QStringLiteral("pgn"));
    // One file makes the row editable again; the list and summary are cleared before the path is
    // chosen, so that no stale summary can match.
    if (files.size() == 1) {
        _pgn_files.clear();
        _pgn_summary.clear();
        field->setReadOnly(false);
        field->setToolTip(QString());
        _choose_pgn(files.first());
        return;
    }
    _pgn_files = files;
    const QString summary = pgn_files_summary(files);
    field->setReadOnly(true);
    field->setToolTip(pgn_files_tooltip(files));
    if (field->text() == summary) {
        // The same count and first names: the text emits no change.
        _auto_detect_ordo(summary);
        return;
    }
    // Set before the text, so that code run by the text change already resolves the summary to
    // these files.
    _pgn_summary = summary;
    field->setText(summary);
}

void RereRIR::_browse_pgn_folder()
{
    const QString folder = dialogs().open_folder(this, i18n::tr("tip_pgn_folder"), folder_part(_first_pgn()));
    if (folder.isEmpty())
        return;
    const QStringList files = pgn_files_in_folder(folder);
    if (files.isEmpty()) {
        dialogs().information(this, i18n::tr("dlg_no_pgn_in_folder"),
                              i18n::tr("dlg_no_pgn_in_folder_d", {{"path", folder}}));
        return;
    }
    _set_pgn_files(files);
}

void RereRIR::_edit_pgn_list()
{
    const std::optional<QStringList> lines
        = dialogs().edit_lines(this, i18n::tr("tip_pgn_edit"), i18n::tr("lbl_pgn_list_edit"), _pgn_paths());
    if (!lines)
        return;
    // A returned empty list clears the row, which _set_pgn_files would leave untouched.
    if (lines->isEmpty()) {
        _pgn_files.clear();
        _pgn_summary.clear();
        QLineEdit *field = _fle.value(QStringLiteral("pgn"));
        field->setReadOnly(false);
        field->setToolTip(QString());
        field->clear();
        return;
    }
    _set_pgn_files(*lines);
}

void RereRIR::_reword_pgn_files()
{
    QLineEdit *field = _fle.value(QStringLiteral("pgn"));
    // A single path holds no translated words, so it stays.
    if (_pgn_files.size() < 2 || field->text() != _pgn_summary)
        return;
    // The new words name the same files: set before the text changes, so
    // that the change still reads as these files.
    _pgn_summary = pgn_files_summary(_pgn_files);
    field->setText(_pgn_summary);
}
