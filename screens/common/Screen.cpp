/*
 * Keeps the screen-switching operations and hands the name, size and background to the window.
 */
#include "screens/common/Screen.h"

Screen::Screen(ScreenOperations &screens, const QString &name, int clientWidthTwips,
               int clientHeightTwips, quint32 background)
    : toolkit::Window(name, clientWidthTwips, clientHeightTwips, background)
    , m_screens(screens)
{
}
