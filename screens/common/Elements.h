#pragma once

#include "toolkit/Window.h"

#include <vector>

// Small elements that several screen designs are built from. Each looks and behaves the same on
// every screen that has it; the designs only say where it goes and what it is called.
namespace elements {

inline constexpr quint32 kWindowGrey = 0x00E0E0E0;
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kGreen = 0x0000FF00;
inline constexpr quint32 kRed = 0x000000FF;
inline constexpr quint32 kFrameGrey = 0x00404040;
inline constexpr quint32 kPanelYellow = 0x00C0FFFF;

// Two hidden flags that two timers keep toggling, every 300 ms and every 600 ms (loosely, within a
// twentieth) from the screen's creation. Read together at a click they stand for a random choice
// among four.
struct ShuffleFlagPlaces
{
    QString firstShape;
    QPoint firstAt;  // twips
    QString secondShape;
    QPoint secondAt; // twips
};

class ShuffleFlags
{
public:
    ShuffleFlags(toolkit::Window &window, const ShuffleFlagPlaces &places);
    bool first() const { return m_first->isVisible(); }
    bool second() const { return m_second->isVisible(); }

private:
    toolkit::Shape *m_first;
    toolkit::Shape *m_second;
};

// Where "try again" goes in one state of the shuffle flags: stay (empty target) or a sister.
struct TryAgainRow
{
    bool firstFlag;
    bool secondFlag;
    QString target; // empty: the screen stays
};
// Rows are written "TF:Form5": the flag state, then the target ("stay" for none).
std::vector<TryAgainRow> parseTryAgain(const QStringList &rows);

// Green and red rectangles behind an answer cell; the green one covers the red one.
struct CellMarkers
{
    toolkit::Shape *right;
    toolkit::Shape *wrong;
};
inline constexpr int kCellWidth = 1095;
inline constexpr int kCellHeight = 615;
CellMarkers addCellMarkers(toolkit::Window &window, const QString &rightName,
                           const QString &wrongName, QPoint cellTwips);

// The two-letter box in which a reading is typed: grey, bold, at most two characters. Every answer
// box of the program keeps showing its selected text while another control has the focus, and
// takes its place in the tab order.
toolkit::TextBox &addAnswerBox(toolkit::Window &window, const QString &name, QPoint topLeftTwips);

// The dark-grey frame around a selected slot (cell-sized) or pool tile (495 x 495 twips).
toolkit::Shape &addSelectFrame(toolkit::Window &window, const QString &name, QPoint topLeftTwips,
                               QSize sizeTwips);

// Moves a tile into a slot: the slot shares the tile's picture object, the tile hides and so does
// the frame that was found shown.
void placeTile(toolkit::Image &slot, toolkit::Image &tile, toolkit::Shape &shownFrame);

// Two images show the same picture exactly when they hold the one picture object.
bool samePicture(const toolkit::Image &a, const toolkit::Image &b);

// Logo, title and the two rules at the top of a screen.
void addScreenHeader(toolkit::Window &window, const QString &title, QRect titleTwips);

// The light-yellow panel behind a column of cells.
toolkit::Shape &addColumnPanel(toolkit::Window &window, const QString &name, QRect twips);
// The white panel behind a pool of tiles.
toolkit::Shape &addTilePanel(toolkit::Window &window, const QString &name, QRect twips);

// Labels that store no colours take the toolkit's default button-face and button-text colours.
toolkit::LabelStyle defaultLabelStyle(const QFont &font, bool transparent);

} // namespace elements

namespace elements {

// Pick and place by two clicks, in either order: a click on a slot selects it while no tile is
// selected, or moves the selected tile into it; a click on a tile is the mirror. The selection is
// nothing but which frame is shown, so it survives everything but these clicks.
class PickAndPlace
{
public:
    struct Item
    {
        toolkit::Image *picture;
        toolkit::Shape *frame;
    };

    void addSlot(toolkit::Image &picture, toolkit::Shape &frame) { m_slots.push_back({&picture, &frame}); }
    void addTile(toolkit::Image &picture, toolkit::Shape &frame) { m_tiles.push_back({&picture, &frame}); }

    // Index into the slots or tiles, in the order they were added.
    void slotClick(size_t slot);
    void tileClick(size_t tile);

private:
    // Phase 1: when nothing on the other side is selected, select this item and no other of its side.
    static void select(const std::vector<Item> &side, const std::vector<Item> &other, size_t own);

    std::vector<Item> m_slots;
    std::vector<Item> m_tiles;
};

} // namespace elements
