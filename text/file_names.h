#pragma once

#include <QByteArrayView>
#include <QString>

// Small rules about paths, names and raw bytes that several readers and
// runners share.
namespace text {

// Eight characters of [a-z0-9] for a temporary file's name: no blank, no
// capital, nothing a calculator's command line or a file system would alter.
QString random_name_part();

// `path` made absolute against the working folder, "." and ".." resolved
// in the text (links are left as they are).
QString clean_absolute_path(const QString &path);

// True when `path` names a folder as well as a file ('/' or '\\' in it), so
// that it is not looked up on the search path.
bool has_folder_part(const QString &path);

// Bytes at the end of `bytes` that open a UTF-8 sequence which they do not
// complete (0 to 3). Bytes that can never open a sequence count as complete.
int incomplete_utf8_tail(QByteArrayView bytes);

} // namespace text
