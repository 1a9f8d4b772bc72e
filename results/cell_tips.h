#pragma once

#include <QString>

// Tooltips worked out when the pointer rests on a cell, not when the table is
// filled: a ranking of thousands of rows pays nothing for the ones nobody
// looks at, and they always speak the current language.
class CellTips
{
public:
    virtual ~CellTips() = default;
    // The tooltip of the cell known by `key`; empty for none.
    virtual QString tip(const QString &key) const = 0;
};
