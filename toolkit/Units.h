#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

// Layouts are written in twips, colours as &H00BBGGRR& values and font sizes in points, as the
// screen designs give them. These helpers turn them into pixels, QColors and QFonts.
namespace toolkit {

inline constexpr int kTwipsPerPixel = 15;
// Fonts convert at 20 twips a point, so that text sized for its designed box fits it on any
// display, whatever its DPI.
inline constexpr double kTwipsPerPoint = 20.0;

constexpr int px(int twips)
{
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QPoint pxPoint(int xTwips, int yTwips)
{
    return {px(xTwips), px(yTwips)};
}

inline QRect pxRect(int xTwips, int yTwips, int wTwips, int hTwips)
{
    return {px(xTwips), px(yTwips), px(wTwips), px(hTwips)};
}

// A colour written &H00BBGGRR&.
constexpr QRgb bgr(quint32 value)
{
    return qRgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

inline QColor colour(quint32 bgrValue)
{
    return QColor::fromRgb(bgr(bgrValue));
}

// The designs' "MS Sans Serif" at a size in points, drawn with a metric-compatible free face.
QFont uiFont(double points, bool bold = false);

} // namespace toolkit
