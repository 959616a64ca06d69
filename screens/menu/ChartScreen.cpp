/*
 * Builds the printable chart screen from a picture, two buttons, a label and a header, wiring the
 * clicks in the constructor. "Print Chart" prints the screen's client area and reports a failed
 * print as a message. "back" tears this screen down and builds a fresh main menu.
 */
#include "screens/menu/ChartScreen.h"

#include "screens/common/Elements.h"
#include "toolkit/Application.h"
#include "toolkit/Printing.h"

using namespace toolkit;

ChartScreen::ChartScreen(ScreenOperations &screens)
    : Screen(screens, form(97), 7500, 11340, elements::kWhite)
{
    const QColor buttonFace = colour(0x00C0C0C0);
    addButton(QStringLiteral("Command2"), 2040, 10800, 1215, 375, QStringLiteral("back"),
              uiFont(12, true), buttonFace)
        .onClick = [this] { Command2_Click(); };
    addButton(QStringLiteral("Command1"), 240, 10800, 1575, 375, QStringLiteral("Print Chart"),
              uiFont(12, true), buttonFace)
        .onClick = [this] { Command1_Click(); };
    addLabel(QStringLiteral("Label2"), 5640, 10800, 1455, 255, QStringLiteral("Quillora chart"),
             elements::defaultLabelStyle(uiFont(9.75), true));
    addImage(QStringLiteral("Image2"), 120, 840, QStringLiteral(":/pictures/kana_chart.jpg"));
    elements::addScreenHeader(*this, QStringLiteral("Chart"), QRect(2520, 120, 1335, 615));
    setTabOrder({QStringLiteral("Label1"), QStringLiteral("Command1"), QStringLiteral("Command2"),
                 QStringLiteral("Label2")});
}

void ChartScreen::Command1_Click()
{
    // A print that cannot be made is told to the learner; the chart stays shown and usable.
    const PrintResult result = printClientArea(*this);
    if (!result.ok) {
        screens().showMessage(result.problem);
    }
}

void ChartScreen::Command2_Click()
{
    // The chart is hidden and discarded before the menu is created, so the next visit constructs a
    // new ChartScreen.
    screens().hideScreen(form(97));
    screens().discardScreen(form(97));
    screens().createScreen(form(2));
    screens().showScreen(form(2));
}
