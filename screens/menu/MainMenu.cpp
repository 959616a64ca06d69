#include "screens/menu/MainMenu.h"

#include "screens/common/Elements.h"
#include "toolkit/Application.h"

using namespace toolkit;

namespace {

constexpr quint32 kMenuCyan = 0x00FFFF80;

struct MenuButton
{
    const char *normal;
    const char *hover;
    const char *word;
    int x;
    int y;
};

// Listed back to front, so that each hover picture lies in front of its normal picture.
constexpr MenuButton kButtons[] = {
    {"Image2", "Image4", "kana", 480, 1440},
    {"Image3", "Image5", "test", 480, 2640},
    {"Image6", "Image7", "hiragana", 2040, 1440},
    {"Image8", "Image9", "katakana", 3480, 1440},
    {"Image10", "Image11", "chart", 4920, 1440},
    {"Image12", "Image13", "hiragana", 2040, 2640},
    {"Image14", "Image15", "katakana", 3480, 2640},
};

const QString kMessageBeforeTest = QStringLiteral("You have to be fast to complete this test.");

} // namespace

MainMenu::MainMenu(ScreenOperations &screens)
    : Screen(screens, form(2), 6210, 3555, elements::kWindowGrey)
{
    const ShapeStyle panel{ShapeKind::Rectangle, colour(kMenuCyan), std::nullopt, 1};
    // The caption ("Quillora — learn to read hiragana and katakana", set as a label would set
    // it) is a picture of the label's size: with no text to draw, the menu's first paint needs no
    // fonts, and setting them up (the font configuration read, every installed font listed) waits
    // until the menu is on screen.
    addImage(QStringLiteral("Label2"), 240, 3240, QStringLiteral(":/pictures/menu_caption.gif"));
    addImage(QStringLiteral("Image16"), 1920, 120, QStringLiteral(":/pictures/title_banner.jpg"));
    for (auto it = std::rbegin(kButtons); it != std::rend(kButtons); ++it) {
        const QString word = QString::fromLatin1(it->word);
        const bool topLevel = it->x == 480;
        addImage(QString::fromLatin1(it->hover), it->x, it->y,
                 QStringLiteral(":/pictures/menu_%1_hover.jpg").arg(word), false);
        addImage(QString::fromLatin1(it->normal), it->x, it->y,
                 QStringLiteral(":/pictures/menu_%1.jpg").arg(word), topLevel);
    }
    addImage(QStringLiteral("Image1"), 360, 240, QStringLiteral(":/pictures/logo_large.gif"));
    addShape(QStringLiteral("Shape1"), 240, 120, 1335, 3135, panel);
    addShape(QStringLiteral("Shape2"), 1560, 1320, 4455, 735, panel, false);
    addShape(QStringLiteral("Shape3"), 1560, 2520, 3015, 735, panel, false);
    // The stacking is the design's, front-most first.
    setStacking({QStringLiteral("Label2"), QStringLiteral("Image16"), QStringLiteral("Image15"),
                 QStringLiteral("Image14"), QStringLiteral("Image13"), QStringLiteral("Image12"),
                 QStringLiteral("Image11"), QStringLiteral("Image10"), QStringLiteral("Image9"),
                 QStringLiteral("Image8"), QStringLiteral("Image7"), QStringLiteral("Image6"),
                 QStringLiteral("Image5"), QStringLiteral("Image4"), QStringLiteral("Image3"),
                 QStringLiteral("Image2"), QStringLiteral("Image1"), QStringLiteral("Shape1"),
                 QStringLiteral("Shape2"), QStringLiteral("Shape3")});

    onBackgroundMouseMove = [this] { Form_MouseMove(); };
    get<Image>(QStringLiteral("Image2")).onMouseMove = [this] { Image2_MouseMove(); };
    get<Image>(QStringLiteral("Image3")).onMouseMove = [this] { Image3_MouseMove(); };
    get<Image>(QStringLiteral("Image6")).onMouseMove = [this] { Image6_MouseMove(); };
    get<Image>(QStringLiteral("Image8")).onMouseMove = [this] { Image8_MouseMove(); };
    get<Image>(QStringLiteral("Image10")).onMouseMove = [this] { Image10_MouseMove(); };
    get<Image>(QStringLiteral("Image12")).onMouseMove = [this] { Image12_MouseMove(); };
    get<Image>(QStringLiteral("Image14")).onMouseMove = [this] { Image14_MouseMove(); };
    get<Image>(QStringLiteral("Image7")).onClick = [this] { Image7_Click(); };
    get<Image>(QStringLiteral("Image9")).onClick = [this] { Image9_Click(); };
    get<Image>(QStringLiteral("Image11")).onClick = [this] { Image11_Click(); };
    get<Image>(QStringLiteral("Image13")).onClick = [this] { Image13_Click(); };
    get<Image>(QStringLiteral("Image15")).onClick = [this] { Image15_Click(); };
}

void MainMenu::apply(std::initializer_list<Step> steps)
{
    for (const Step &step : steps) {
        control(QString::fromLatin1(step.control))->setVisible(step.shown);
    }
}

void MainMenu::Form_MouseMove()
{
    apply({{"Image2", true}, {"Image3", true}, {"Image4", false}, {"Image5", false}});
}

void MainMenu::Image2_MouseMove()
{
    apply({{"Image2", false}, {"Image4", true}, {"Image3", true}, {"Image5", false},
           {"Image6", true}, {"Image8", true}, {"Image10", true}, {"Image7", false},
           {"Image9", false}, {"Image11", false}, {"Image12", false}, {"Image13", false},
           {"Image14", false}, {"Image15", false}, {"Shape2", true}, {"Shape3", false}});
}

void MainMenu::Image3_MouseMove()
{
    apply({{"Image3", false}, {"Image5", true}, {"Image2", true}, {"Image4", false},
           {"Image6", false}, {"Image7", false}, {"Image8", false}, {"Image9", false},
           {"Image10", false}, {"Image11", false}, {"Shape2", false}, {"Shape3", true},
           {"Image12", true}, {"Image14", true}, {"Image13", false}, {"Image15", false}});
}

void MainMenu::Image6_MouseMove()
{
    apply({{"Image6", false}, {"Image7", true}, {"Image8", true}, {"Image9", false},
           {"Image10", true}, {"Image11", false}});
}

void MainMenu::Image8_MouseMove()
{
    apply({{"Image8", false}, {"Image9", true}, {"Image7", false}, {"Image11", false},
           {"Image6", true}, {"Image10", true}});
}

void MainMenu::Image10_MouseMove()
{
    apply({{"Image10", false}, {"Image11", true}, {"Image9", false}, {"Image7", false},
           {"Image8", true}, {"Image6", true}});
}

void MainMenu::Image12_MouseMove()
{
    apply({{"Image12", false}, {"Image13", true}, {"Image14", true}, {"Image15", false}});
}

void MainMenu::Image14_MouseMove()
{
    apply({{"Image12", true}, {"Image13", false}, {"Image14", false}, {"Image15", true}});
}

void MainMenu::Image7_Click()
{
    openHiraganaHub();
}

void MainMenu::Image9_Click()
{
    openKatakanaHub();
}

void MainMenu::Image11_Click()
{
    openChart();
}

void MainMenu::Image13_Click()
{
    startTimedTest(form(85));
}

void MainMenu::Image15_Click()
{
    startTimedTest(form(91));
}

void MainMenu::openHiraganaHub()
{
    // The menu is replaced by a fresh one, kept hidden, so that it comes back in its designed
    // state. The run does not end while for a moment no screen exists.
    screens().discardScreen(form(2));
    screens().hideScreen(form(2));
    screens().showScreen(form(3));
    screens().createScreen(form(3));
}

void MainMenu::openKatakanaHub()
{
    // Only hidden: the menu comes back as it was left, its Katakana entry still highlighted.
    screens().showScreen(form(44));
    screens().hideScreen(form(2));
}

void MainMenu::openChart()
{
    screens().hideScreen(form(2));
    screens().discardScreen(form(2));
    screens().createScreen(form(97));
    screens().showScreen(form(97));
}

void MainMenu::startTimedTest(const QString &firstStage)
{
    screens().showMessage(kMessageBeforeTest);
    // The stage is built only now, after OK, so its countdown starts from here.
    screens().createScreen(firstStage);
    screens().showScreen(firstStage);
    screens().hideScreen(form(2));
    screens().discardScreen(form(2));
}
