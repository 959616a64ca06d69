#pragma once

#include "screens/common/Elements.h"
#include "screens/common/Screen.h"

#include <QJsonObject>

// The instance data of one stage of a timed test, as its record in stages.json gives it. Rows are
// numbered 1 to 3 from the top.
struct StageData
{
    QString script;            // "hiragana" or "katakana"
    int position = 1;          // 1 to 5 within its test
    QString next;              // the screen a pass leads to
    QStringList readings;      // per row: the kana its picture shows, the text its box expects
    QList<int> readingTops;    // per row: the top of its reading picture, in twips
    QStringList captions;      // per row: the romaji beside its slot
    QList<int> answerKey;      // per row: the number (25..30) of the tile its slot expects
    QStringList pool;          // the kana of tiles Image25..Image30
    QStringList tabOrder;
    QString passMessage;       // empty: a pass goes on without a message
    QString failMessage;

    static StageData fromRecord(const QJsonObject &record);
};

// One stage of a timed test: three kana to read, three slots to fill from a pool of six tiles, and
// sixteen seconds to do it in. A countdown of independent one-second timers shows the seconds left;
// the sixteenth judges the stage, tells the learner and gives way to the next screen of the test.
class TestStage : public Screen
{
    Q_OBJECT

public:
    TestStage(ScreenOperations &screens, const QString &name, StageData data);

    const StageData &data() const { return m_data; }

    void slotClick(int row) { m_pickAndPlace.slotClick(size_t(row - 1)); } // Image19_Click..
    void tileClick(int tile) { m_pickAndPlace.tileClick(size_t(tile - 25)); } // Image25_Click..
    void countdownStep(int k); // Timer1_Timer .. Timer15_Timer
    void Timer16_Timer();      // the end of the stage
    // Whether all six answers are right; reads everything and changes nothing.
    bool stageCheck() const;

    static QPoint slotPlace(int row);  // twips
    static QPoint tilePlace(int tile); // twips, tiles 25..30

private:
    StageData m_data;
    elements::PickAndPlace m_pickAndPlace;
};
