#pragma once

#include "screens/common/Elements.h"
#include "screens/common/Screen.h"

#include <QJsonObject>

#include <memory>
#include <vector>

// What every exercise screen's record gives, whatever its design.
struct ExerciseData
{
    QString script;                    // "hiragana" or "katakana"
    std::vector<elements::TryAgainRow> tryAgain;
    QStringList tabOrder;
    QList<QStringList> stackingDepartures; // groups restacked front to back

    void readCommon(const QJsonObject &record);
    QString hub() const;   // the course hub of the script
    QString title() const; // "Hiragana" or "Katakana"
};

// A reading drill or matching board: its four commands "Check", "try again", "back" and "back to
// main" in a column, and the two shuffle flags that "try again" reads to stay or give way to a
// sister. The design says how to check and how to clear; leaving and trying again are the same
// for every exercise.
class ExerciseScreen : public Screen
{
    Q_OBJECT

public:
    void Command1_Click() { checkAnswers(); } // "Check"
    void Command2_Click();                    // "try again"
    void Command3_Click();                    // "back"
    void Command4_Click();                    // "back to main"

protected:
    ExerciseScreen(ScreenOperations &screens, const QString &name, int clientWidthTwips);

    // Places the commands at the given left edge and the flags; called by the design while it
    // lays out its controls, so that they stack where the design wants them.
    void addCommands(int leftTwips);
    void addShuffleFlags(const elements::ShuffleFlagPlaces &places);
    // The departures from the design's stacking and the tab order, once every control is there.
    void finishLayout();

    virtual const ExerciseData &exercise() const = 0;
    virtual void checkAnswers() = 0;
    virtual void resetAnswers() = 0;
    // Whether "back" and "back to main" end by clearing the screen.
    virtual bool clearsOnLeave() const = 0;

private:
    void leaveFor(const QString &target);

    std::unique_ptr<elements::ShuffleFlags> m_flags;
};
