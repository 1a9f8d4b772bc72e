#pragma once

#include <QStringList>
#include <QStringView>

namespace text {

// One CSV record of one line: fields separated by commas; a field in double
// quotes may hold commas and doubled quotes, which stand for one.
QStringList csv_fields(QStringView line);

}  // namespace text
