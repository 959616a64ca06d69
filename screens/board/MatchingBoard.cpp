#include "screens/board/MatchingBoard.h"

#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

using namespace toolkit;

namespace {

QString image(int n)
{
    return QStringLiteral("Image%1").arg(n);
}

QString shape(int n)
{
    return QStringLiteral("Shape%1").arg(n);
}

} // namespace

BoardData BoardData::fromRecords(const QJsonObject &records, const QString &name)
{
    const QJsonObject own = records.value(name).toObject();
    // A twin's record supplies what this one does not say itself.
    QJsonObject record = own;
    const QString twin = own.value(QStringLiteral("twin")).toString();
    if (!twin.isEmpty()) {
        record = records.value(twin).toObject();
        for (auto it = own.begin(); it != own.end(); ++it) {
            record.insert(it.key(), it.value());
        }
    }

    BoardData data;
    data.script = record.value(QStringLiteral("script")).toString();
    data.pool = screendata::strings(record.value(QStringLiteral("pool")));
    data.captions = screendata::strings(record.value(QStringLiteral("captions")));
    for (const QJsonValue &v : record.value(QStringLiteral("key")).toArray()) {
        data.answerKey.append(v.toInt());
    }
    data.checkHidesWrong = record.value(QStringLiteral("check")).toString() == QLatin1String("B");
    data.tryAgain = elements::parseTryAgain(screendata::strings(record.value(QStringLiteral("tryAgain"))));
    data.tabOrder = screendata::strings(record.value(QStringLiteral("tabOrder")));
    data.stackingDepartures = screendata::stackingGroups(record.value(QStringLiteral("stacking")));
    return data;
}

QString BoardData::hub() const
{
    return form(script == QLatin1String("katakana") ? 44 : 3);
}

QPoint MatchingBoard::slotPlace(int slot)
{
    const int c = (slot - 2) / 5;
    const int r = (slot - 2) % 5;
    return {120 + 1320 * c, 1320 + 720 * r};
}

QPoint MatchingBoard::tilePlace(int tile)
{
    const int c = (tile - 17) / 5;
    const int r = (tile - 17) % 5;
    return {4200 + 720 * c, 1320 + 720 * r};
}

MatchingBoard::MatchingBoard(ScreenOperations &screens, const QString &name, BoardData data)
    : Screen(screens, name, 8175, 5340, elements::kWindowGrey)
    , m_data(std::move(data))
{
    // Added front to back: frames, slot pictures and captions, tiles, markers, panels.
    for (int k = 2; k <= 16; ++k) {
        elements::addSelectFrame(*this, shape(k + 32), slotPlace(k),
                                 QSize(elements::kCellWidth, elements::kCellHeight));
    }
    for (int j = 17; j <= 31; ++j) {
        elements::addSelectFrame(*this, shape(j + 32), tilePlace(j), QSize(495, 495));
    }
    const LabelStyle captionStyle = elements::defaultLabelStyle(uiFont(13.5, true), false);
    for (int k = 2; k <= 16; ++k) {
        const QPoint cell = slotPlace(k);
        Image &slot = addImage(image(k), cell.x(), cell.y(), QStringLiteral(":/pictures/blank.gif"));
        slot.onClick = [this, k] { slotClick(k); };
        addLabel(QStringLiteral("Label%1").arg(k), cell.x() + 600, cell.y() + 120, 495, 375,
                 m_data.captions.value(k - 2), captionStyle);
    }
    for (int j = 17; j <= 31; ++j) {
        const QPoint at = tilePlace(j);
        Image &tile = addImage(image(j), at.x(), at.y(),
                               QStringLiteral(":/pictures/%1/%2.gif")
                                   .arg(m_data.script, m_data.pool.value(j - 17)));
        tile.onClick = [this, j] { tileClick(j); };
    }
    for (int k = 2; k <= 16; ++k) {
        m_pickAndPlace.addSlot(get<Image>(image(k)), get<Shape>(shape(k + 32)));
    }
    for (int j = 17; j <= 31; ++j) {
        m_pickAndPlace.addTile(get<Image>(image(j)), get<Shape>(shape(j + 32)));
    }
    // Every green marker in front of every red one.
    for (int k = 2; k <= 16; ++k) {
        const ShapeStyle green{ShapeKind::Rectangle, colour(elements::kGreen), std::nullopt, 1};
        const QPoint cell = slotPlace(k);
        addShape(shape(k + 2), cell.x(), cell.y(), elements::kCellWidth, elements::kCellHeight,
                 green, false);
    }
    for (int k = 2; k <= 16; ++k) {
        const ShapeStyle red{ShapeKind::Rectangle, colour(elements::kRed), std::nullopt, 1};
        const QPoint cell = slotPlace(k);
        addShape(shape(k + 17), cell.x(), cell.y(), elements::kCellWidth, elements::kCellHeight,
                 red, false);
    }
    for (int c = 0; c < 3; ++c) {
        elements::addColumnPanel(*this, shape(c + 1), QRect(120 + 1320 * c, 1200, 1095, 3615));
    }
    elements::addTilePanel(*this, shape(64), QRect(4080, 1200, 2175, 3615));
    addLine(QStringLiteral("Line3"), 120, 4920, 6360, 4920, 2);
    addLine(QStringLiteral("Line4"), 6360, 4920, 6360, 1200, 2);
    // The spare blank that clears the slots; never shown.
    addImage(image(100), 6960, 480, QStringLiteral(":/pictures/blank.gif"), false);
    m_flags = std::make_unique<elements::ShuffleFlags>(
        *this, elements::ShuffleFlagSpec{shape(98), {5520, 840}, shape(99), {5880, 840}});
    elements::addScreenHeader(*this,
                              m_data.script == QLatin1String("katakana") ? QStringLiteral("Katakana")
                                                                         : QStringLiteral("Hiragana"),
                              QRect(2160, 120, 2655, 615));

    struct Command
    {
        const char *caption;
        int top;
        double points;
        void (MatchingBoard::*handler)();
    };
    const Command commands[] = {
        {"Check", 1560, 13.5, &MatchingBoard::Command1_Click},
        {"try again", 2400, 9.75, &MatchingBoard::Command2_Click},
        {"back", 3240, 9.75, &MatchingBoard::Command3_Click},
        {"back to main", 4080, 8.25, &MatchingBoard::Command4_Click},
    };
    for (int i = 0; i < 4; ++i) {
        const Command &c = commands[i];
        addButton(QStringLiteral("Command%1").arg(i + 1), 6600, c.top, 1335, 375,
                  QString::fromLatin1(c.caption), uiFont(c.points, true))
            .onClick = [this, handler = c.handler] { (this->*handler)(); };
    }

    for (const QStringList &group : std::as_const(m_data.stackingDepartures)) {
        restack(group);
    }
    setTabOrder(m_data.tabOrder);
}

void MatchingBoard::Command1_Click()
{
    // A slot is right only when it holds its expected tile's own picture object.
    for (int k = 2; k <= 16; ++k) {
        const Image &expected = get<Image>(image(m_data.answerKey.value(k - 2)));
        if (elements::samePicture(get<Image>(image(k)), expected)) {
            get<Shape>(shape(k + 2)).setVisible(true);
            if (m_data.checkHidesWrong) {
                get<Shape>(shape(k + 17)).setVisible(false);
            }
        } else {
            get<Shape>(shape(k + 17)).setVisible(true);
        }
    }
}

void MatchingBoard::Command2_Click()
{
    for (const elements::TryAgainRow &row : m_data.tryAgain) {
        const bool first = m_flags->first();
        const bool second = m_flags->second();
        if (first == row.firstFlag && second == row.secondFlag) {
            resetAnswers();
            if (!row.target.isEmpty()) {
                screens().hideScreen(formName());
                screens().showScreen(row.target);
            }
        }
    }
}

void MatchingBoard::Command3_Click()
{
    leaveFor(m_data.hub());
}

void MatchingBoard::Command4_Click()
{
    leaveFor(form(2));
}

void MatchingBoard::leaveFor(const QString &target)
{
    screens().hideScreen(formName());
    screens().showScreen(target);
    resetAnswers();
}

void MatchingBoard::resetAnswers()
{
    // The selection is left as it is: only the two click families write frames.
    for (int n = 4; n <= 33; ++n) {
        get<Shape>(shape(n)).setVisible(false);
    }
    for (int j = 17; j <= 31; ++j) {
        get<Image>(image(j)).setVisible(true);
    }
    const Image &spare = get<Image>(image(100));
    for (int k = 2; k <= 16; ++k) {
        get<Image>(image(k)).setPicture(spare.picture());
    }
}
