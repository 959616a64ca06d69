#pragma once

#include "screens/common/Screen.h"

// The chart of every kana of both scripts, which the learner can print. It keeps no state and is
// discarded when left, so every visit shows it as designed.
class ChartScreen : public Screen
{
    Q_OBJECT

public:
    explicit ChartScreen(ScreenOperations &screens);

    void Command1_Click(); // "Print Chart"
    void Command2_Click(); // "back"
};
