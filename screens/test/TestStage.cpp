#include "screens/test/TestStage.h"

#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

using namespace toolkit;

namespace {

QString timerName(int k)
{
    return QStringLiteral("Timer%1").arg(k);
}

// Rows lie 720 twips apart; a row's slot, tiles and frames have their tops at these.
int rowTop(int row)
{
    return 1320 + 720 * (row - 1);
}

// The reading picture of row 1 is Image99, of row 3 Image97.
int readingPicture(int row)
{
    return 100 - row;
}

constexpr QPoint kDisplay{6000, 240};

} // namespace

StageData StageData::fromRecord(const QJsonObject &record)
{
    StageData data;
    data.script = record.value(QStringLiteral("script")).toString();
    data.position = record.value(QStringLiteral("position")).toInt();
    data.next = record.value(QStringLiteral("next")).toString();
    data.readings = screendata::strings(record.value(QStringLiteral("readings")));
    data.readingTops = screendata::ints(record.value(QStringLiteral("readingTops")));
    data.captions = screendata::strings(record.value(QStringLiteral("captions")));
    data.answerKey = screendata::ints(record.value(QStringLiteral("key")));
    data.pool = screendata::strings(record.value(QStringLiteral("pool")));
    data.tabOrder = screendata::strings(record.value(QStringLiteral("tabOrder")));
    data.passMessage = record.value(QStringLiteral("passMessage")).toString();
    data.failMessage = record.value(QStringLiteral("failMessage")).toString();
    return data;
}

QPoint TestStage::slotPlace(int row)
{
    return {3120, rowTop(row)};
}

QPoint TestStage::tilePlace(int tile)
{
    const int j = tile - 25; // down the left column, then down the right
    return {4560 + 720 * (j / 3), rowTop(j % 3 + 1)};
}

TestStage::TestStage(ScreenOperations &screens, const QString &name, StageData data)
    : Screen(screens, name, 6885, 3990, elements::kWindowGrey)
    , m_data(std::move(data))
{
    const QString kana = QStringLiteral(":/pictures/%1/%2.gif");

    // Added front to back: rules, the pool with its frames, the slots with their frames and
    // captions, the reading pictures, the countdown, the header, the panels.
    addLine(QStringLiteral("Line4"), 2400, 960, 2400, 3360, 2);
    addLine(QStringLiteral("Line3"), 120, 3600, 6600, 3600, 2);
    for (int j = 30; j >= 25; --j) {
        elements::addSelectFrame(*this, shape(j - 12), tilePlace(j), QSize(495, 495));
    }
    for (int j = 30; j >= 25; --j) {
        const QPoint at = tilePlace(j);
        addImage(image(j), at.x(), at.y(), kana.arg(m_data.script, m_data.pool.value(j - 25)))
            .onClick = [this, j] { tileClick(j); };
    }
    for (int row = 3; row >= 1; --row) {
        elements::addSelectFrame(*this, shape(33 + row), slotPlace(row),
                                 QSize(elements::kCellWidth, elements::kCellHeight));
    }
    const LabelStyle captionStyle = elements::defaultLabelStyle(uiFont(13.5, true), false);
    for (int row = 3; row >= 1; --row) {
        const QPoint at = slotPlace(row);
        addLabel(QStringLiteral("Label%1").arg(row + 1), at.x() + 600, at.y() + 120, 495, 375,
                 m_data.captions.value(row - 1), captionStyle);
    }
    for (int row = 3; row >= 1; --row) {
        const QPoint at = slotPlace(row);
        addImage(image(18 + row), at.x(), at.y(), QStringLiteral(":/pictures/blank.gif"))
            .onClick = [this, row] { slotClick(row); };
    }
    for (int row = 1; row <= 3; ++row) {
        addImage(image(readingPicture(row)), 480, m_data.readingTops.value(row - 1),
                 kana.arg(m_data.script, m_data.readings.value(row - 1)));
    }
    addEmptyImage(image(18), kDisplay.x(), kDisplay.y(), 375, 375);
    // The numbers 15 down to 0, never shown themselves: the display shows their pictures.
    for (int n = 17; n >= 2; --n) {
        addImage(image(n), 6240, 2280, QStringLiteral(":/pictures/number_%1.gif").arg(n - 2),
                 false);
    }
    elements::addScreenHeader(*this, QStringLiteral("Test"), QRect(2640, 120, 1455, 615));
    elements::addColumnPanel(*this, shape(1), QRect(480, 1200, 1095, 2295));
    elements::addColumnPanel(*this, shape(100), QRect(3120, 1200, 1095, 2295));
    elements::addTilePanel(*this, shape(7), QRect(4440, 1200, 1575, 2295));

    for (int row = 1; row <= 3; ++row) {
        elements::addAnswerBox(*this, QStringLiteral("Text%1").arg(row), {1080, rowTop(row) + 120});
    }
    setTabOrder(m_data.tabOrder);

    // Slots and tiles in the order their clicks visit them.
    for (int row = 1; row <= 3; ++row) {
        m_pickAndPlace.addSlot(get<Image>(image(18 + row)), get<Shape>(shape(33 + row)));
    }
    for (int j = 25; j <= 30; ++j) {
        m_pickAndPlace.addTile(get<Image>(image(j)), get<Shape>(shape(j - 12)));
    }

    // Sixteen independent timers, all counting from now: timer K comes due after K seconds.
    for (int k = 1; k <= 15; ++k) {
        addTimer(timerName(k), 1000 * k, [this, k] { countdownStep(k); });
    }
    addTimer(timerName(16), 16000, [this] { Timer16_Timer(); });
}

void TestStage::countdownStep(int k)
{
    // Tick K shows the number 16 - K, as the one picture object its number image holds.
    get<Image>(image(18)).setPicture(get<Image>(image(18 - k)).picture());
    timer(timerName(k))->setEnabled(false);
}

void TestStage::Timer16_Timer()
{
    get<Image>(image(18)).setPicture(get<Image>(image(2)).picture());
    timer(timerName(16))->setEnabled(false);
    const bool passed = stageCheck();

    // The message comes while the stage is still on view with 0 in its display; the stage goes
    // only after OK, and the next screen is built and shown at once, so its countdown starts then.
    const QString &message = passed ? m_data.passMessage : m_data.failMessage;
    if (!message.isEmpty()) {
        screens().showMessage(message);
    }
    const QString next = passed ? m_data.next : form(2);
    screens().hideScreen(formName());
    screens().discardScreen(formName());
    screens().createScreen(next);
    screens().showScreen(next);
}

bool TestStage::stageCheck() const
{
    // All six comparisons are made. A slot is right only when it holds its expected tile's own
    // picture object; a box only when its text is the reading exactly: case counts, nothing is
    // trimmed, and an empty box is never right.
    bool passed = true;
    for (int row = 3; row >= 1; --row) {
        const Image &expected = get<Image>(image(m_data.answerKey.value(row - 1)));
        passed = elements::samePicture(get<Image>(image(18 + row)), expected) & passed;
    }
    for (int row = 3; row >= 1; --row) {
        passed = (get<TextBox>(QStringLiteral("Text%1").arg(row)).text()
                  == m_data.readings.value(row - 1))
                 & passed;
    }
    return passed;
}
