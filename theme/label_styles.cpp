/*
 * The public functions fill one shared template with a palette colour and a pixel size, so the
 * label styles can differ in nothing but those two values.
 */
#include "theme/label_styles.h"

#include "theme/palette.h"

namespace theme {

namespace {

QString label_style(const char *colour, int pixels)
{
    return QStringLiteral("color: %1; font-size: %2px;").arg(QLatin1String(colour)).arg(pixels);
}

constexpr int kSidePixels = 11;
constexpr int kSlotPixels = 10;

}  // namespace

QString dim_label_style()
{
    return label_style(palette::FGDIM, kSidePixels);
}

QString gold_label_style()
{
    return label_style(palette::GOLD, kSidePixels);
}

QString slot_label_style()
{
    return label_style(palette::FGDIM, kSlotPixels);
}

}  // namespace theme
