#include "text/name_order.h"

#include <algorithm>

namespace {

// Moves the surrogates above U+E000..U+FFFF, keeping every other unit's
// order: UTF-16 units then compare as the code points they encode.
char16_t code_point_rank(char16_t u)
{
    if (u >= 0xE000)
        return char16_t(u - 0x800);
    if (u >= 0xD800)
        return char16_t(u + 0x2000);
    return u;
}

}  // namespace

bool code_point_less(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return code_point_rank(x) < code_point_rank(y);
    }
    return a.size() < b.size();
}

void sort_by_code_point(QStringList &names)
{
    std::sort(names.begin(), names.end(), code_point_less);
}
