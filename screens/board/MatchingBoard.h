#pragma once

#include "screens/common/Elements.h"
#include "screens/common/Screen.h"

#include <QJsonObject>

#include <memory>
#include <vector>

// The instance data of one matching board, from its record in boards.json. A katakana board's
// record names its hiragana twin and takes the twin's kana, captions, key and sisters' pattern,
// adding what is its own.
struct BoardData
{
    QString script;          // "hiragana" or "katakana"
    QStringList pool;        // the kana of tiles Image17..Image31
    QStringList captions;    // the romaji beside slots Image2..Image16
    QList<int> answerKey;    // for slot Image2..Image16, the number of its expected tile (17..31)
    bool checkHidesWrong = false; // check kind B: a slot found right hides its red marker
    std::vector<elements::TryAgainRow> tryAgain;
    QStringList tabOrder;
    // Where the board departs from the design's stacking: groups of controls, each given front
    // to back, that are restacked in that order.
    QList<QStringList> stackingDepartures;

    static BoardData fromRecords(const QJsonObject &records, const QString &name);
    QString hub() const;
};

// The romaji-to-kana exercise: fifteen slots with their romaji, and a pool of fifteen kana tiles
// that the learner moves into the slots with two clicks. "Check" marks each slot by whether it
// holds its expected tile's very picture; every way of leaving clears the board.
class MatchingBoard : public Screen
{
    Q_OBJECT

public:
    MatchingBoard(ScreenOperations &screens, const QString &name, BoardData data);

    void Command1_Click(); // "Check"
    void Command2_Click(); // "try again"
    void Command3_Click(); // "back"
    void Command4_Click(); // "back to main"
    void slotClick(int slot) { m_pickAndPlace.slotClick(size_t(slot - 2)); } // Image2_Click..
    void tileClick(int tile) { m_pickAndPlace.tileClick(size_t(tile - 17)); } // Image17_Click..

    const BoardData &data() const { return m_data; }

    static QPoint slotPlace(int slot); // twips
    static QPoint tilePlace(int tile); // twips

private:
    void resetAnswers();
    void leaveFor(const QString &target);

    BoardData m_data;
    elements::PickAndPlace m_pickAndPlace;
    std::unique_ptr<elements::ShuffleFlags> m_flags;
};
