#pragma once

#include "screens/common/Screen.h"

#include <initializer_list>

// The picture menu shown at the start of every run: Kana and Test entries that open a row of
// submenu entries under the pointer, and the entries that lead to the hubs, the chart and the
// timed tests. Highlighting is done by swapping pictures; the menu keeps no other state.
class MainMenu : public Screen
{
    Q_OBJECT

public:
    explicit MainMenu(ScreenOperations &screens);

    // Mouse moves over the background and over the normal pictures of the entries.
    void Form_MouseMove();
    void Image2_MouseMove();
    void Image3_MouseMove();
    void Image6_MouseMove();
    void Image8_MouseMove();
    void Image10_MouseMove();
    void Image12_MouseMove();
    void Image14_MouseMove();

    // Clicks on the highlighted submenu entries.
    void Image7_Click();
    void Image9_Click();
    void Image11_Click();
    void Image13_Click();
    void Image15_Click();

private:
    struct Step
    {
        const char *control;
        bool shown;
    };
    void apply(std::initializer_list<Step> steps);
    void openHiraganaHub();
    void openKatakanaHub();
    void openChart();
    void startTimedTest(const QString &firstStage);
};
