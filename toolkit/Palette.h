#pragma once

#include <QColor>
#include <QPalette>

// The toolkit's default colours: what a control shows where its screen's layout sets none. They
// are the light colours the screens were designed with, written out here once, so that no
// desktop theme, light or dark, reaches a screen, a control or a message box.
namespace toolkit {

// A label's opaque background and a push button's face.
inline constexpr QRgb kButtonFace = qRgb(0xef, 0xef, 0xef);
// The text of labels, push buttons and option buttons.
inline constexpr QRgb kButtonText = qRgb(0x00, 0x00, 0x00);
// Lines, and text drawn straight onto a window.
inline constexpr QRgb kWindowText = qRgb(0x00, 0x00, 0x00);

// Every role of every colour group. A widget given this palette passes all of it on to its
// children, whatever palettes a theme sets for Qt's widget classes.
QPalette designPalette();
// The same, on a window's own background.
QPalette designPalette(const QColor &windowBackground);

} // namespace toolkit
