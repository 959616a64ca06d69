/*
 * Builds a romaji-to-kana matching board from its JSON record and lays out its fifteen slots,
 * fifteen tiles and their frames, markers and panels. fromRecords fills BoardData, taking pool,
 * captions and key from a twin record where the board's own record lacks them. The constructor
 * places controls on the slotPlace and tileGridPlace grids and registers slots and tiles with a
 * PickAndPlace in number order, so index 0 is Image2 and Image17; it ends with finishLayout.
 * checkAnswers and resetAnswers work only on marker visibility and on slot and tile pictures, all
 * named by the fixed numbers the constructor uses.
 */
#include "screens/board/MatchingBoard.h"

#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

using namespace toolkit;

BoardData BoardData::fromRecords(const QJsonObject &records, const QString &name)
{
    QJsonObject record = records.value(name).toObject();
    // A twin's record supplies the kana, captions and key; nothing else carries over, since
    // twins differ in their sisters, tab order and stacking.
    const QString twin = record.value(QStringLiteral("twin")).toString();
    // Fields the board's own record already has win over the twin's.
    if (!twin.isEmpty()) {
        const QJsonObject twinRecord = records.value(twin).toObject();
        for (const char *field : {"pool", "captions", "key"}) {
            const QString key = QLatin1String(field);
            if (!record.contains(key)) {
                record.insert(key, twinRecord.value(key));
            }
        }
    }

    BoardData data;
    data.readCommon(record);
    data.pool = screendata::strings(record.value(QStringLiteral("pool")));
    data.captions = screendata::strings(record.value(QStringLiteral("captions")));
    data.answerKey = screendata::ints(record.value(QStringLiteral("key")));
    // Any other check value, or none, gives kind A, where a slot found right keeps any red marker
    // shown earlier.
    data.checkHidesWrong = record.value(QStringLiteral("check")).toString() == QLatin1String("B");
    const QJsonObject tiles = record.value(QStringLiteral("tiles")).toObject();
    for (auto it = tiles.begin(); it != tiles.end(); ++it) {
        // Each key loses its first five characters and the rest is read as the tile number, so a
        // key "Image20" moves tile 20; a rest that is not a number reads as 0.
        data.tilesOffGrid.insert(it.key().mid(5).toInt(), screendata::point(it.value()));
    }
    for (const QJsonValue &v : record.value(QStringLiteral("lines")).toArray()) {
        const QJsonObject line = v.toObject();
        // A line without a width is drawn one pixel wide.
        data.extraLines.push_back({line.value(QStringLiteral("name")).toString(),
                                   screendata::point(line.value(QStringLiteral("from"))),
                                   screendata::point(line.value(QStringLiteral("to"))),
                                   line.value(QStringLiteral("width")).toInt(1)});
    }
    return data;
}

QPoint BoardData::tilePlace(int tile) const
{
    // A tile missing from tilesOffGrid falls back to its grid place.
    return tilesOffGrid.value(tile, MatchingBoard::tileGridPlace(tile));
}

QPoint MatchingBoard::slotPlace(int slot)
{
    // Slots 2..16 fill three columns of five, top to bottom: slot 9 gives c = 1, r = 2, so (120 +
    // 1320, 1320 + 1440) = (1440, 2760).
    const int c = (slot - 2) / 5;
    const int r = (slot - 2) % 5;
    return {120 + 1320 * c, 1320 + 720 * r};
}

QPoint MatchingBoard::tileGridPlace(int tile)
{
    // Tiles 17..31 form three columns of five to the right of the slots, 720 twips apart both
    // ways: tile 24 gives c = 1, r = 2, so (4920, 2760).
    const int c = (tile - 17) / 5;
    const int r = (tile - 17) % 5;
    return {4200 + 720 * c, 1320 + 720 * r};
}

MatchingBoard::MatchingBoard(ScreenOperations &screens, const QString &name, BoardData data)
    : ExerciseScreen(screens, name, 8175)
    , m_data(std::move(data))
{
    // Added front to back: frames, slot pictures and captions, tiles, markers, panels, header and
    // the board's own lines; the record's stacking groups move them from there.
    for (int k = 2; k <= 16; ++k) {
        // Slot frames are shapes 34..48 and tile frames shapes 49..63; checkAnswers and
        // resetAnswers never touch them.
        elements::addSelectFrame(*this, shape(k + 32), slotPlace(k),
                                 QSize(elements::kCellWidth, elements::kCellHeight));
    }
    for (int j = 17; j <= 31; ++j) {
        elements::addSelectFrame(*this, shape(j + 32), tileGridPlace(j), QSize(495, 495));
    }
    const LabelStyle captionStyle = elements::defaultLabelStyle(uiFont(13.5, true), false);
    for (int k = 2; k <= 16; ++k) {
        const QPoint cell = slotPlace(k);
        Image &slot =
            addImage(image(k), cell.x(), cell.y(), QStringLiteral(":/pictures/blank.gif"));
        slot.onClick = [this, k] { slotClick(k); };
        // A slot past the end of the captions list gets a label with no text, because
        // QStringList::value returns a default string there.
        addLabel(QStringLiteral("Label%1").arg(k), cell.x() + 600, cell.y() + 120, 495, 375,
                 m_data.captions.value(k - 2), captionStyle);
    }
    for (int j = 17; j <= 31; ++j) {
        // A tile the record moves off the grid leaves its frame on the grid.
        const QPoint at = m_data.tilePlace(j);
        Image &tile = addImage(image(j), at.x(), at.y(),
                               QStringLiteral(":/pictures/%1/%2.gif")
                                   .arg(m_data.script, m_data.pool.value(j - 17)));
        tile.onClick = [this, j] { tileClick(j); };
    }
    for (int k = 2; k <= 16; ++k) {
        // Registration waits until the images and frames exist and follows number order, so the
        // indices slot - 2 and tile - 17 used by slotClick and tileClick reach the right items.
        m_pickAndPlace.addSlot(get<Image>(image(k)), get<Shape>(shape(k + 32)));
    }
    for (int j = 17; j <= 31; ++j) {
        m_pickAndPlace.addTile(get<Image>(image(j)), get<Shape>(shape(j + 32)));
    }
    for (int k = 2; k <= 16; ++k) {
        // Shapes 4..18 are the green markers and 19..33 the red ones; resetAnswers hides exactly
        // this range.
        elements::addCellMarkers(*this, shape(k + 2), shape(k + 17), slotPlace(k));
    }
    for (int c = 0; c < 3; ++c) {
        elements::addColumnPanel(*this, shape(c + 1), QRect(120 + 1320 * c, 1200, 1095, 3615));
    }
    elements::addTilePanel(*this, shape(64), QRect(4080, 1200, 2175, 3615));
    addLine(QStringLiteral("Line3"), 120, 4920, 6360, 4920, 2);
    addLine(QStringLiteral("Line4"), 6360, 4920, 6360, 1200, 2);
    // The spare blank that clears the slots; never shown.
    addImage(image(100), 6960, 480, QStringLiteral(":/pictures/blank.gif"), false);
    addShuffleFlags({shape(98), {5520, 840}, shape(99), {5880, 840}});
    // The header takes Image1, Label1, Line1 and Line2, so the board's own rules above use Line3
    // and Line4.
    elements::addScreenHeader(*this, m_data.title(), QRect(2160, 120, 2655, 615));
    for (const BoardData::ExtraLine &line : m_data.extraLines) {
        addLine(line.name, line.from.x(), line.from.y(), line.to.x(), line.to.y(), line.widthPx);
    }
    addCommands(6600);
    // Restacking and tab order come last because their lists name controls added above, including
    // the extra lines and the commands.
    finishLayout();
}

void MatchingBoard::checkAnswers()
{
    // A slot is right only when it holds its expected tile's own picture object.
    for (int k = 2; k <= 16; ++k) {
        // For example, slot 5 with key 23 compares Image5 with Image23; after placeTile has put
        // tile 23 there, both hold the same picture object.
        const Image &expected = get<Image>(image(m_data.answerKey.value(k - 2)));
        if (elements::samePicture(get<Image>(image(k)), expected)) {
            get<Shape>(shape(k + 2)).setVisible(true);
            if (m_data.checkHidesWrong) {
                get<Shape>(shape(k + 17)).setVisible(false);
            }
        } else {
            // The green marker is not hidden here, so a slot right at one check and wrong at a
            // later one has both markers shown until resetAnswers.
            get<Shape>(shape(k + 17)).setVisible(true);
        }
    }
}

void MatchingBoard::resetAnswers()
{
    // The selection is left as it is: only the two click families write frames.
    for (int n = 4; n <= 33; ++n) {
        get<Shape>(shape(n)).setVisible(false);
    }
    for (int j = 17; j <= 31; ++j) {
        // Showing every tile also brings back a tile whose slot was later overwritten by another
        // tile.
        get<Image>(image(j)).setVisible(true);
    }
    const Image &spare = get<Image>(image(100));
    for (int k = 2; k <= 16; ++k) {
        // Every slot then shares the spare's picture object instead of the blank it loaded at
        // construction.
        get<Image>(image(k)).setPicture(spare.picture());
    }
}
