#pragma once

#include "screens/common/ExerciseScreen.h"

#include <QHash>
#include <QJsonObject>

#include <memory>
#include <vector>

// The instance data of one matching board, from its record in boards.json. A katakana board's
// record names its hiragana twin and takes the twin's kana, captions and key; everything else
// (sisters, check kind, tab order, stacking, where it departs from the design) is its own.
struct BoardData : ExerciseData
{
    // A line that a board draws besides the design's own, in twips.
    struct ExtraLine
    {
        QString name;
        QPoint from;
        QPoint to;
        int widthPx = 1;
    };

    QStringList pool;        // the kana of tiles Image17..Image31
    QStringList captions;    // the romaji beside slots Image2..Image16
    QList<int> answerKey;    // for slot Image2..Image16, the number of its expected tile (17..31)
    bool checkHidesWrong = false; // check kind B: a slot found right hides its red marker
    QHash<int, QPoint> tilesOffGrid; // tile number -> its place in twips, where not on the grid
    std::vector<ExtraLine> extraLines;

    // Where tile J stands in the pool, in twips: its grid place unless the record moves it.
    QPoint tilePlace(int tile) const;

    static BoardData fromRecords(const QJsonObject &records, const QString &name);
};

// The romaji-to-kana exercise: fifteen slots with their romaji, and a pool of fifteen kana tiles
// that the learner moves into the slots with two clicks. "Check" marks each slot by whether it
// holds its expected tile's very picture; every way of leaving clears the board.
class MatchingBoard : public ExerciseScreen
{
    Q_OBJECT

public:
    MatchingBoard(ScreenOperations &screens, const QString &name, BoardData data);

    void slotClick(int slot) { m_pickAndPlace.slotClick(size_t(slot - 2)); } // Image2_Click..
    void tileClick(int tile) { m_pickAndPlace.tileClick(size_t(tile - 17)); } // Image17_Click..

    const BoardData &data() const { return m_data; }

    static QPoint slotPlace(int slot); // twips
    // The grid place of tile J and of its frame, in twips.
    static QPoint tileGridPlace(int tile);

protected:
    const ExerciseData &exercise() const override { return m_data; }
    void checkAnswers() override;
    void resetAnswers() override;
    bool clearsOnLeave() const override { return true; } // every way of leaving clears a board

private:
    BoardData m_data;
    elements::PickAndPlace m_pickAndPlace;
};
