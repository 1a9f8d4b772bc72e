#pragma once

#include <QString>

// The forms "save results" writes, told by the chosen file's name.
enum class SaveForm {
    Text,       // the fixed-width table: any name not listed below
    Csv,        // "*.csv", exact case: the shown texts
    DataCsv,    // "*.data.csv", exact case: plain numbers for scripts
    Markdown,   // "*.md", "*.markdown", any case
    Html,       // "*.html", "*.htm", any case: styled like the window
    PlainHtml,  // "*.plain.html", "*.plain.htm", any case: without the window's colours
};

SaveForm save_form_of(const QString &path);
