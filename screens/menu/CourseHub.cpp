#include "screens/menu/CourseHub.h"

#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

using namespace toolkit;

// Builds the forty-row lookup table that "Start" scans. The constructor reads the hub's record
// from "hubs" by screen name and lays out the widgets. Option clicks swap preview pictures, and
// the labels make the Shape1 or Shape2 marker the visible one. Start matches the option, the
// marker and the two shuffle flags against each row and opens any matching target that stands.
// Back only hides the hub.
std::vector<CourseRow> courseTable(int firstDrill, int firstBoard)
{
    std::vector<CourseRow> rows;
    for (int direction = 1; direction <= 2; ++direction) {
        const int first = direction == 1 ? firstDrill : firstBoard;
        for (int tileset = 1; tileset <= 5; ++tileset) {
            for (int variant = 0; variant < 4; ++variant) {
                // variant 0 to 3 gives the flags (true, true), (true, false), (false, true) and
                // (false, false). With firstDrill 4, tileset 2 variant 3 targets form(4 + 4 + 3) =
                // form(11).
                rows.push_back({tileset, direction, variant < 2, variant % 2 == 0,
                                form(first + 4 * (tileset - 1) + variant)});
            }
        }
    }
    return rows;
}

namespace {

const char *const kTilesetCaptions[] = {"a - so", "ta - ho", "ma - wo", "ga - po", "all"};

QString previewName(int tileset)
{
    // Tileset t's preview is Image(t+1): tileset 1 gives Image2.
    return QStringLiteral("Image%1").arg(tileset + 1);
}

} // namespace

CourseHub::CourseHub(ScreenOperations &screens, const QString &name)
    : Screen(screens, name, 6780, 6045, elements::kWindowGrey)
{
    // A missing record gives an empty object, so script and title read empty and both first
    // numbers read 0.
    const QJsonObject data = screendata::record(QStringLiteral("hubs"), name);
    const QString script = data.value(QStringLiteral("script")).toString();
    const QString title = data.value(QStringLiteral("title")).toString();
    m_table = courseTable(data.value(QStringLiteral("firstDrill")).toInt(),
                          data.value(QStringLiteral("firstBoard")).toInt());

    elements::addScreenHeader(*this, title, QRect(2160, 120, 2655, 615));
    addLabel(QStringLiteral("Label2"), 120, 840, 1935, 615,
             QStringLiteral("Select your tilesets please"),
             elements::defaultLabelStyle(uiFont(12, true), false));
    for (int t = 1; t <= 5; ++t) {
        // The options are 480 apart from y 1680, so Option5 sits at 3600.
        auto &option = addOption(QStringLiteral("Option%1").arg(t), 120, 1680 + 480 * (t - 1), 1215,
                                 375, QString::fromLatin1(kTilesetCaptions[t - 1]),
                                 uiFont(9.75, true));
        option.onClick = [this, t] { selectTileset(t); };
    }
    addLine(QStringLiteral("Line5"), 120, 4080, 2280, 4080, 2);
    auto &kanaToRomaji = addLabel(QStringLiteral("Label3"), 120, 4200, 1215, 255,
                                  title + QStringLiteral("-Romaji"),
                                  elements::defaultLabelStyle(uiFont(8.25), false));
    auto &romajiToKana = addLabel(QStringLiteral("Label4"), 120, 4560, 1215, 255,
                                  QStringLiteral("Romaji-") + title,
                                  elements::defaultLabelStyle(uiFont(8.25), false));
    kanaToRomaji.onClick = [this] { Label3_Click(); };
    romajiToKana.onClick = [this] { Label4_Click(); };
    const ShapeStyle marker{ShapeKind::Circle, colour(elements::kWhite), std::nullopt, 1};
    // Both markers start hidden, so Start matches no row until a direction label has been clicked.
    addShape(QStringLiteral("Shape1"), 1440, 4200, 255, 255, marker, false);
    addShape(QStringLiteral("Shape2"), 1440, 4560, 255, 255, marker, false);
    addButton(QStringLiteral("Command1"), 120, 5040, 1095, 375, QStringLiteral("Start"),
              uiFont(12, true))
        .onClick = [this] { Command1_Click(); };
    addButton(QStringLiteral("Command2"), 120, 5520, 1095, 375, QStringLiteral("Back"),
              uiFont(12, true))
        .onClick = [this] { Command2_Click(); };
    addLine(QStringLiteral("Line3"), 2520, 960, 2520, 5160, 2);
    addLine(QStringLiteral("Line4"), 2520, 5160, 5520, 5160, 2);
    const QJsonArray previews = data.value(QStringLiteral("previews")).toArray();
    for (int t = 1; t <= 5; ++t) {
        // A missing or short "previews" array places the picture at (0, 0). The previews start
        // hidden.
        const QPoint at = screendata::point(previews.at(t - 1));
        addImage(previewName(t), at.x(), at.y(),
                 QStringLiteral(":/pictures/table_%1_%2.gif").arg(script).arg(t), false);
    }
    m_flags = std::make_unique<elements::ShuffleFlags>(
        *this, elements::ShuffleFlagPlaces{QStringLiteral("Shape3"), {5640, 1080},
                                         QStringLiteral("Shape4"), {6000, 1080}});

    // Stacking and tab order come from the record as lists of control names.
    setStacking(screendata::strings(data.value(QStringLiteral("stacking"))));
    setTabOrder(screendata::strings(data.value(QStringLiteral("tabOrder"))));
}

void CourseHub::selectTileset(int tileset)
{
    // The chosen preview first, then the others in the design's order.
    get<Image>(previewName(tileset)).setVisible(true);
    // For tileset 3 this hides Image3, Image2, Image5 and Image6; for tileset 1 it hides Image3 to
    // Image6. Either way all four other previews are hidden.
    for (int other : {2, 3, 4, 5}) {
        get<Image>(previewName(other == tileset ? 1 : other)).setVisible(false);
    }
}

void CourseHub::Label3_Click()
{
    // Showing one marker and hiding the other keeps exactly one direction chosen.
    get<Shape>(QStringLiteral("Shape1")).setVisible(true);
    get<Shape>(QStringLiteral("Shape2")).setVisible(false);
}

void CourseHub::Label4_Click()
{
    get<Shape>(QStringLiteral("Shape2")).setVisible(true);
    get<Shape>(QStringLiteral("Shape1")).setVisible(false);
}

void CourseHub::Command1_Click()
{
    // Every row is read afresh and compared in full; with a whole choice exactly one matches. No
    // screen operation runs pending events, so the flags cannot change on the way.
    for (const CourseRow &row : m_table) {
        const bool option = get<OptionButton>(QStringLiteral("Option%1").arg(row.tileset)).value();
        const bool marker = get<Shape>(QStringLiteral("Shape%1").arg(row.direction)).isVisible();
        const bool first = m_flags->first();
        const bool second = m_flags->second();
        // For example, Option2 set, Shape1 shown and flags (false, true) match the direction 1,
        // tileset 2, variant 2 row: form(firstDrill + 6).
        const bool match = (option == true) & (marker == true) & (first == row.firstFlag)
                           & (second == row.secondFlag);
        // A match whose target does not stand, like no match at all, leaves the hub shown. The
        // target is shown before the hub is hidden.
        if (match && screens().stands(row.target)) {
            screens().showScreen(row.target);
            screens().hideScreen(formName());
        }
    }
}

void CourseHub::Command2_Click()
{
    // Only hidden, so the options, marker and flags are still set when the hub is shown again.
    screens().hideScreen(formName());
    screens().showScreen(form(2));
}
