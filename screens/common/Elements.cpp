/*
 * Builds the small controls that exercise screens share and runs the two-click pick and place
 * between slots and tiles. Each add function creates a named control on the given window with
 * fixed colours and sizes; the flags, markers and frames start hidden, while the panels start
 * shown. ShuffleFlags holds only two shape pointers, which its two timers toggle. PickAndPlace
 * keeps the selection only as which frame is visible: select decides whether the clicked item
 * becomes selected, then the click moves a tile for any visible frame on the other side through
 * placeTile.
 */
#include "screens/common/Elements.h"

#include "toolkit/Palette.h"

using namespace toolkit;

namespace elements {

ShuffleFlags::ShuffleFlags(Window &window, const ShuffleFlagPlaces &places)
{
    // The flags' border is the window's own grey, so the learner never sees them.
    const ShapeStyle style{ShapeKind::Rectangle, std::nullopt, colour(kWindowGrey), 1};
    m_first = &window.addShape(places.firstShape, places.firstAt.x(), places.firstAt.y(), 135, 135,
                               style, false);
    m_second = &window.addShape(places.secondShape, places.secondAt.x(), places.secondAt.y(), 135, 135,
                                style, false);
    // The timer lambdas capture the shapes rather than this, so they do not depend on where the
    // ShuffleFlags object lives.
    Shape *first = m_first;
    Shape *second = m_second;
    // The flags stand for a random choice, so their ticks need not be exact. Loose ticks let the
    // event loop wake once for the flags of many screens, where exact ones woke it some two
    // hundred times a second with every exercise screen built.
    window.addTimer(QStringLiteral("Timer1"), 300,
                    [first] { first->setVisible(!first->isVisible()); }, TimerPrecision::Loose);
    // At twice the period, the second flag changes once for every two changes of the first, so
    // from both hidden the pair goes first only, second only, both, neither, and repeats about
    // every 1200 ms.
    window.addTimer(QStringLiteral("Timer2"), 600,
                    [second] { second->setVisible(!second->isVisible()); }, TimerPrecision::Loose);
}

std::vector<TryAgainRow> parseTryAgain(const QStringList &rows)
{
    std::vector<TryAgainRow> parsed;
    for (const QString &row : rows) {
        // section keeps everything after the first colon, so "TF:Form5" gives flags true and false
        // with target "Form5", and "FF:stay" gives both false with no target.
        const QString target = row.section(QLatin1Char(':'), 1);
        parsed.push_back({row.at(0) == QLatin1Char('T'), row.at(1) == QLatin1Char('T'),
                          target == QLatin1String("stay") ? QString() : target});
    }
    return parsed;
}

CellMarkers addCellMarkers(Window &window, const QString &rightName, const QString &wrongName,
                           QPoint cell)
{
    const ShapeStyle green{ShapeKind::Rectangle, colour(kGreen), std::nullopt, 1};
    const ShapeStyle red{ShapeKind::Rectangle, colour(kRed), std::nullopt, 1};
    CellMarkers markers;
    // Both markers share the cell's place and size and start hidden; the green one is added first.
    markers.right = &window.addShape(rightName, cell.x(), cell.y(), kCellWidth, kCellHeight, green,
                                     false);
    markers.wrong = &window.addShape(wrongName, cell.x(), cell.y(), kCellWidth, kCellHeight, red,
                                     false);
    return markers;
}

TextBox &addAnswerBox(Window &window, const QString &name, QPoint topLeft)
{
    // The 2 is the box's limit of two characters.
    TextBox &box = window.addTextBox(name, topLeft.x(), topLeft.y(), 495, 375, 2, uiFont(13.5, true));
    box.setBackground(colour(0x00C0C0C0));
    box.setKeepsSelection(true);
    return box;
}

Shape &addSelectFrame(Window &window, const QString &name, QPoint topLeft, QSize size)
{
    const ShapeStyle style{ShapeKind::Rectangle, std::nullopt, colour(kFrameGrey), 2};
    // The frame has no fill and a two-pixel dark-grey border, and it starts hidden: it shows only
    // while its item is selected.
    return window.addShape(name, topLeft.x(), topLeft.y(), size.width(), size.height(), style,
                           false);
}

void placeTile(Image &slot, Image &tile, Shape &shownFrame)
{
    // The slot takes the tile's picture object itself, which samePicture later compares; if the
    // slot already held a tile, that tile stays hidden until the screen shows it again.
    slot.setPicture(tile.picture());
    tile.setVisible(false);
    shownFrame.setVisible(false);
}

bool samePicture(const Image &a, const Image &b)
{
    // The picture handles are compared, not the pixels.
    return a.picture()->handle() == b.picture()->handle();
}

void addScreenHeader(Window &window, const QString &title, QRect titleTwips)
{
    window.addImage(QStringLiteral("Image1"), 120, 120, QStringLiteral(":/pictures/logo_small.gif"));
    window.addLabel(QStringLiteral("Label1"), titleTwips.x(), titleTwips.y(), titleTwips.width(),
                    titleTwips.height(), title,
                    LabelStyle{uiFont(24), std::nullopt, QColor(kButtonText)});
    window.addLine(QStringLiteral("Line1"), 120, 720, 3840, 720, 2);
    // Because these names are fixed, a window can take only one header.
    window.addLine(QStringLiteral("Line2"), 2400, 120, 6600, 120, 2);
}

Shape &addColumnPanel(Window &window, const QString &name, QRect twips)
{
    const ShapeStyle style{ShapeKind::Rectangle, colour(kPanelYellow), std::nullopt, 1};
    return window.addShape(name, twips.x(), twips.y(), twips.width(), twips.height(), style);
}

Shape &addTilePanel(Window &window, const QString &name, QRect twips)
{
    const ShapeStyle style{ShapeKind::Rectangle, colour(kWhite), std::nullopt, 1};
    return window.addShape(name, twips.x(), twips.y(), twips.width(), twips.height(), style);
}

LabelStyle defaultLabelStyle(const QFont &font, bool transparent)
{
    LabelStyle style{font, std::nullopt, QColor(kButtonText)};
    if (!transparent) {
        // A transparent label has no background colour at all.
        style.background = QColor(kButtonFace);
    }
    return style;
}

} // namespace elements

namespace elements {

void PickAndPlace::select(const std::vector<Item> &side, const std::vector<Item> &other, size_t own)
{
    // Every frame of the other side is read before anything is decided.
    bool noneSelected = true;
    for (const Item &item : other) {
        noneSelected = (item.frame->isVisible() == false) & noneSelected;
    }
    // When the other side has a selection, nothing changes here and the caller's second phase
    // moves it; otherwise the clicked item's frame shows and every other frame on its side hides,
    // so clicking a second slot moves the selection to it.
    if (noneSelected) {
        for (size_t i = 0; i < side.size(); ++i) {
            side[i].frame->setVisible(i == own);
        }
    }
}

void PickAndPlace::slotClick(size_t slot)
{
    select(m_slots, m_tiles, slot);
    // Phase 2: a tile found selected moves into the clicked slot. Each frame is read afresh.
    for (const Item &tile : m_tiles) {
        if (tile.frame->isVisible()) {
            // If a tile was selected, phase 1 changed nothing, so this places that tile and hides
            // its frame, leaving no frame shown; with no tile selected the loop finds none and the
            // slot stays selected.
            placeTile(*m_slots[slot].picture, *tile.picture, *tile.frame);
        }
    }
}

void PickAndPlace::tileClick(size_t tile)
{
    select(m_tiles, m_slots, tile);
    for (const Item &slot : m_slots) {
        if (slot.frame->isVisible()) {
            // This mirrors slotClick: the selected slot takes the clicked tile, and the slot's
            // frame hides.
            placeTile(*slot.picture, *m_tiles[tile].picture, *slot.frame);
        }
    }
}

} // namespace elements
