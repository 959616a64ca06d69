/*
 * Builds a reading drill from its record: fromRecord fills DrillData, and the constructor lays out
 * every cell's picture, marker pair and answer box on a grid of 15, 16 or 25 cells, then panels,
 * commands, flags and header. cellPlace and the two marker-name functions map a 1-based cell
 * number to its place and names. The constructor fills m_boxes and m_markers in cell order, so
 * index k-1 is cell k, which checkAnswers and resetAnswers rely on.
 */
#include "screens/drill/ReadingDrill.h"

#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

using namespace toolkit;

namespace {

bool isWideGrid(int cells)
{
    // Only 25 cells take the five-column layout; 15 and 16 use three columns.
    return cells == 25;
}

} // namespace

DrillData DrillData::fromRecord(const QJsonObject &record)
{
    DrillData data;
    data.readCommon(record);
    data.answerKey = screendata::strings(record.value(QStringLiteral("key")));
    // The key's length sets the cell count and so the layout.
    data.cells = int(data.answerKey.size());
    data.picturesOnCellTop = screendata::ints(record.value(QStringLiteral("onCellTop")));
    data.clearOnLeave = record.value(QStringLiteral("clearOnLeave")).toBool();
    const QJsonValue tab = record.value(QStringLiteral("tabOrder"));
    // Only a non-array value builds this default. With 15 cells it gives Text1..Text15 then
    // Command1..Command4. Only the exact string "descending" reverses it.
    if (!tab.isArray()) {
        // "ascending": the boxes in cell order, then the four buttons; "descending" the reverse.
        for (int k = 1; k <= data.cells; ++k) {
            data.tabOrder.append(QStringLiteral("Text%1").arg(k));
        }
        for (int c = 1; c <= 4; ++c) {
            data.tabOrder.append(QStringLiteral("Command%1").arg(c));
        }
        if (tab.toString() == QLatin1String("descending")) {
            std::reverse(data.tabOrder.begin(), data.tabOrder.end());
        }
    }
    return data;
}

QPoint ReadingDrill::cellPlace(int cells, int k)
{
    // Five cells per column: cell 7 gives c = 1, r = 1.
    const int c = (k - 1) / 5;
    const int r = (k - 1) % 5;
    if (isWideGrid(cells)) {
        // Cell 25 gives c = 4, r = 4, so it sits at (5400, 4200).
        return {120 + 1320 * c, 1320 + 720 * r};
    }
    if (cells == 16) {
        // The middle column holds six cells: cell 16 on top, then cells 6 to 10.
        if (k == 16) {
            // 360 above the other columns' first row; cells 6 to 10 shift down by the same 360, so
            // cell 6 sits at (2280, 1680).
            return {2280, 960};
        }
        if (k >= 6 && k <= 10) {
            return {2280, 1680 + 720 * (k - 6)};
        }
    }
    // Cell 11 on a narrow grid gives c = 2, r = 0, so it sits at (3600, 1320).
    return {960 + 1320 * c, 1320 + 720 * r};
}

QString ReadingDrill::rightMarkerName(int cells, int k)
{
    // Cells 1 to 15 map to k+3 (4 to 18). Cell 16 of a 16-cell grid maps to 36. On a 25-cell grid,
    // cells 16 to 20 map to 49 to 53 and cells 21 to 25 count down from 48 to 44. None of these
    // numbers meets a wrong-marker number.
    int number = k + 3;
    if (k == 16 && cells == 16) {
        number = 36;
    } else if (k >= 16 && k <= 20) {
        number = k + 33;
    } else if (k >= 21) {
        number = 69 - k;
    }
    return shape(number);
}

QString ReadingDrill::wrongMarkerName(int cells, int k)
{
    // Cell 1 gives 19 and cell 25 gives 43; cell 16 of a 16-cell grid gives 37.
    return shape((k == 16 && cells == 16) ? 37 : k + 18);
}

ReadingDrill::ReadingDrill(ScreenOperations &screens, const QString &name, DrillData data)
    : ExerciseScreen(screens, name, isWideGrid(data.cells) ? 8580 : 6780)
    , m_data(std::move(data))
{
    const int n = m_data.cells;
    const bool wide = isWideGrid(n);

    // Added front to back: pictures, each cell's green then red marker, panels, then the rest.
    for (int k = 1; k <= n; ++k) {
        const QPoint cell = cellPlace(n, k);
        const int drop = m_data.picturesOnCellTop.contains(k) ? 0 : 120;
        // The answer key also names each cell's picture file under the drill's script folder.
        addImage(image(k + 1), cell.x(), cell.y() + drop,
                 QStringLiteral(":/pictures/%1/%2.gif").arg(m_data.script, m_data.answerKey[k - 1]));
    }
    for (int k = 1; k <= n; ++k) {
        // Pushed in cell order so that m_markers[k-1] belongs to cell k.
        m_markers.push_back(elements::addCellMarkers(*this, rightMarkerName(n, k),
                                                     wrongMarkerName(n, k), cellPlace(n, k)));
    }
    if (wide) {
        for (int c = 0; c < 5; ++c) {
            // The panel x values match cellPlace's column x values for the wide grid.
            static const char *const panels[] = {"Shape1", "Shape2", "Shape3", "Shape54", "Shape55"};
            elements::addColumnPanel(*this, QString::fromLatin1(panels[c]),
                                     QRect(120 + 1320 * c, 1200, 1095, 3615));
        }
    } else if (n == 16) {
        elements::addColumnPanel(*this, QStringLiteral("Shape1"), QRect(960, 1200, 1095, 3615));
        // The middle panel starts at y 960 and is 600 taller, to hold its sixth cell.
        elements::addColumnPanel(*this, QStringLiteral("Shape2"), QRect(2280, 960, 1095, 4215));
        elements::addColumnPanel(*this, QStringLiteral("Shape3"), QRect(3600, 1200, 1095, 3615));
    } else {
        for (int c = 0; c < 3; ++c) {
            elements::addColumnPanel(*this, shape(c + 1),
                                     QRect(960 + 1320 * c, 1200, 1095, 3615));
        }
    }

    for (int k = 1; k <= n; ++k) {
        const QPoint cell = cellPlace(n, k);
        // Each box is offset (600, 120) from its cell: cell 1 of a narrow grid puts it at (1560,
        // 1440).
        m_boxes.push_back(&elements::addAnswerBox(*this, QStringLiteral("Text%1").arg(k),
                                                  cell + QPoint(600, 120)));
    }

    addCommands(wide ? 6840 : 5040);

    const int flagTop = wide ? 840 : 960;
    // The wide and narrow layouts use different flag shapes and tops.
    addShuffleFlags({wide ? QStringLiteral("Shape56") : QStringLiteral("Shape35"), {5520, flagTop},
                     wide ? QStringLiteral("Shape57") : QStringLiteral("Shape34"), {5880, flagTop}});
    elements::addScreenHeader(*this, m_data.title(), QRect(2160, 120, 2655, 615));
    finishLayout();
}

void ReadingDrill::checkAnswers()
{
    // Exact comparison: case counts, nothing is trimmed, and an empty box is never right.
    // Markers are only ever added here, so a cell once right stays green until cleared.
    for (int k = 0; k < m_data.cells; ++k) {
        // Every box is compared, so exactly one marker is set visible per cell on each check.
        if (m_boxes[k]->text() == m_data.answerKey[k]) {
            m_markers[k].right->setVisible(true);
        } else {
            m_markers[k].wrong->setVisible(true);
        }
    }
}

void ReadingDrill::resetAnswers()
{
    // Emptying every box and hiding both markers of every cell lets the next check start unmarked.
    for (TextBox *box : m_boxes) {
        box->clear();
    }
    for (const elements::CellMarkers &markers : m_markers) {
        markers.right->setVisible(false);
        markers.wrong->setVisible(false);
    }
}
