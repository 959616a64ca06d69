/*
 * Builds the toolkit's fixed palette from a table with one row per colour role. Each row holds one
 * colour for the active and inactive groups and another for the disabled group. designPalette()
 * starts from a default QPalette and overwrites every listed role in all three groups, so none of
 * those roles depends on the desktop theme. The second overload changes only the window background
 * on top of that palette.
 */
#include "toolkit/Palette.h"

#include <array>

namespace toolkit {
namespace {

// One row of the design table; colours are stored as QRgb so the whole table can be a compile-time
// constant.
struct RoleColours
{
    QPalette::ColorRole role;
    QRgb normal;   // the active and inactive groups
    QRgb disabled;
};

// The light palette the screens were drawn with. It is not asked of the style at run time: a
// style's standard palette may itself follow the desktop's colour scheme.
constexpr std::array<RoleColours, 20> kDesign{{
    {QPalette::WindowText, kWindowText, qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::Button, kButtonFace, kButtonFace},
    {QPalette::Light, qRgb(0xff, 0xff, 0xff), qRgb(0xff, 0xff, 0xff)},
    {QPalette::Midlight, qRgb(0xca, 0xca, 0xca), qRgb(0xca, 0xca, 0xca)},
    {QPalette::Dark, qRgb(0x9f, 0x9f, 0x9f), qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::Mid, qRgb(0xb8, 0xb8, 0xb8), qRgb(0xb8, 0xb8, 0xb8)},
    {QPalette::Text, qRgb(0x00, 0x00, 0x00), qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::BrightText, qRgb(0xff, 0xff, 0xff), qRgb(0xff, 0xff, 0xff)},
    {QPalette::ButtonText, kButtonText, qRgb(0xbe, 0xbe, 0xbe)},
    {QPalette::Base, qRgb(0xff, 0xff, 0xff), kButtonFace},
    {QPalette::Window, kButtonFace, kButtonFace},
    {QPalette::Shadow, qRgb(0x76, 0x76, 0x76), qRgb(0xb1, 0xb1, 0xb1)},
    {QPalette::Highlight, qRgb(0x30, 0x8c, 0xc6), qRgb(0x91, 0x91, 0x91)},
    {QPalette::HighlightedText, qRgb(0xff, 0xff, 0xff), qRgb(0xff, 0xff, 0xff)},
    {QPalette::Link, qRgb(0x00, 0x00, 0xff), qRgb(0x00, 0x00, 0xff)},
    {QPalette::LinkVisited, qRgb(0xff, 0x00, 0xff), qRgb(0xff, 0x00, 0xff)},
    {QPalette::AlternateBase, qRgb(0xf7, 0xf7, 0xf7), qRgb(0xf7, 0xf7, 0xf7)},
    {QPalette::ToolTipBase, qRgb(0xff, 0xff, 0xdc), qRgb(0xff, 0xff, 0xdc)},
    {QPalette::ToolTipText, qRgb(0x00, 0x00, 0x00), qRgb(0x00, 0x00, 0x00)},
    {QPalette::PlaceholderText, qRgba(0x00, 0x00, 0x00, 0x80), qRgba(0x00, 0x00, 0x00, 0x80)},
}};

} // namespace

QPalette designPalette()
{
    // Roles that are missing from the table keep this default palette's values.
    QPalette palette;
    for (const RoleColours &entry : kDesign) {
        const QColor normal = QColor::fromRgba(entry.normal);
        palette.setColor(QPalette::Active, entry.role, normal);
        palette.setColor(QPalette::Inactive, entry.role, normal);
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.disabled));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Accent exists only from Qt 6.6 on; in every group it takes the design's highlight colour, so
    // controls drawn with the accent colour match the highlight.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
    }
#endif
    return palette;
}

QPalette designPalette(const QColor &windowBackground)
{
    QPalette palette = designPalette();
    // Setting a colour without naming a group sets it for the active, inactive and disabled groups
    // alike.
    palette.setColor(QPalette::Window, windowBackground);
    return palette;
}

} // namespace toolkit
