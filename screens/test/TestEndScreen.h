#pragma once

#include "screens/common/Screen.h"

#include <QJsonObject>

// What sets one end screen apart from the other, from its record in endscreens.json.
struct EndScreenData
{
    QString illustration; // picture file under :/pictures/
    QString codeword;
    QStringList stacking; // front-most first
    QStringList tabOrder;

    static EndScreenData fromRecord(const QJsonObject &record);
};

// The screen a timed test ends on once all five stages are passed: congratulations, the test's
// codeword, and the way back to a fresh main menu.
class TestEndScreen : public Screen
{
    Q_OBJECT

public:
    TestEndScreen(ScreenOperations &screens, const QString &name, EndScreenData data);

    void Image4_Click(); // back to main

    // The text that gives the codeword, with the author's addresses as the build sets them.
    static QString codewordText(const QString &codeword);

private:
    EndScreenData m_data;
};
