#pragma once

#include <QString>

namespace i18n {

// The same status line in another language. `text` is matched against the
// status texts of language `from`; the matching text of language `to` is
// filled with the values read out of `text`. A {msg} value that is itself an
// error text of the catalogue is put into `to` as well. Text that no catalogue
// status text produced (fixed texts, empty text) comes back unchanged.
QString reword_status(const QString &text, const QString &from, const QString &to);

}  // namespace i18n
