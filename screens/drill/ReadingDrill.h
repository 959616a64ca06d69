#pragma once

#include "screens/common/ExerciseScreen.h"

#include <QJsonObject>

#include <vector>

// The instance data of one reading drill, as its record in drills.json gives it.
struct DrillData : ExerciseData
{
    int cells = 15;               // 15, 16 or 25
    QStringList answerKey;        // expected reading of cell 1..N
    QList<int> picturesOnCellTop; // cells whose picture lies at the cell's top, not 120 lower
    bool clearOnLeave = false;

    static DrillData fromRecord(const QJsonObject &record);
};

// The kana-to-romaji exercise: a grid of kana pictures, each with a two-letter answer box.
// "Check" marks every cell green or red; "try again" empties the drill and stays or gives way to a
// sister; "back" and "back to main" leave it, clearing it first where its data says so.
class ReadingDrill : public ExerciseScreen
{
    Q_OBJECT

public:
    ReadingDrill(ScreenOperations &screens, const QString &name, DrillData data);

    const DrillData &data() const { return m_data; }

    // The designed place of cell K (1-based) on a grid of N cells, in twips.
    static QPoint cellPlace(int cells, int k);
    // The names of cell K's markers on a grid of N cells.
    static QString rightMarkerName(int cells, int k);
    static QString wrongMarkerName(int cells, int k);

protected:
    const ExerciseData &exercise() const override { return m_data; }
    void checkAnswers() override;
    void resetAnswers() override;
    bool clearsOnLeave() const override { return m_data.clearOnLeave; }

private:
    DrillData m_data;
    std::vector<toolkit::TextBox *> m_boxes;
    std::vector<elements::CellMarkers> m_markers;
};
