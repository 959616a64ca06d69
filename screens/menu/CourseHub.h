#pragma once

#include "screens/common/Elements.h"
#include "screens/common/Screen.h"

#include <vector>

// One row of the table by which "Start" picks the exercise screen: a tileset, a direction and a
// state of the shuffle flags, and the screen they open.
struct CourseRow
{
    int tileset;   // 1 to 5: Option1 to Option5
    int direction; // 1: kana to romaji (Shape1, drills), 2: romaji to kana (Shape2, boards)
    bool firstFlag;
    bool secondFlag;
    QString target;
};

// The forty rows, by direction, then tileset, then flag state (True, True) first: the flag state
// picks the variant, the screens of one tileset being numbered in a row from the first drill or
// board of the hub's script.
std::vector<CourseRow> courseTable(int firstDrill, int firstBoard);

// The screen on which the learner chooses a tileset and a direction in one script, then opens a
// reading drill or matching board of that choice. Its whole state is in its widgets, kept while
// it is hidden; it is never cleared.
class CourseHub : public Screen
{
    Q_OBJECT

public:
    CourseHub(ScreenOperations &screens, const QString &name);

    void Option1_Click() { selectTileset(1); }
    void Option2_Click() { selectTileset(2); }
    void Option3_Click() { selectTileset(3); }
    void Option4_Click() { selectTileset(4); }
    void Option5_Click() { selectTileset(5); }
    void Label3_Click();
    void Label4_Click();
    void Command1_Click(); // "Start"
    void Command2_Click(); // "Back"

    const std::vector<CourseRow> &table() const { return m_table; }

private:
    void selectTileset(int tileset);

    std::vector<CourseRow> m_table;
    std::unique_ptr<elements::ShuffleFlags> m_flags;
};
