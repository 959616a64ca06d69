/*
 * Drives the menu screen through ScreenDriver and checks what it shows and where its entries lead.
 * Each test builds its own driver and, except everyRecordIsDeclared, calls start() so the menu is
 * the one visible screen. It then moves the pointer or clicks by control name and compares the
 * visible screens, the registry's live screens and the menu's shown pictures and panels.
 * shownOnMenu turns the menu's state into one list, so the hover cases are tables of expected
 * lists. Comparing window addresses tells whether going back reused the menu or built a fresh one.
 */
#include "screens/common/ScreenData.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QtTest>

namespace {

// The menu's screen name, used both for the driver's lookups and for the registry's lists of live
// screens.
const QString kMenu = QStringLiteral("Form2");

// The menu's pictures and panels that are shown, in a fixed order.
QStringList shownOnMenu(const ScreenDriver &driver)
{
    // Image1 to Image16 come first, then Shape1 to Shape3, so every expected list must keep that
    // order: kDesigned puts Image16 before Shape1. Controls outside these two families, such as
    // Label2, never appear and are checked on their own.
    QStringList shown;
    for (int i = 1; i <= 16; ++i) {
        if (driver.isShown(kMenu, QStringLiteral("Image%1").arg(i))) {
            shown << QStringLiteral("Image%1").arg(i);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        if (driver.isShown(kMenu, QStringLiteral("Shape%1").arg(i))) {
            shown << QStringLiteral("Shape%1").arg(i);
        }
    }
    return shown;
}

// What shownOnMenu returns right after start(). It is checked again after a fresh menu is built or
// the chart is left, to show the menu came back unhighlighted.
const QStringList kDesigned = {"Image1", "Image2", "Image3", "Image16", "Shape1"};

} // namespace

class TstMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
    }

    void startsInItsDesignedState()
    {
        ScreenDriver driver;
        driver.start();
        // After start() the menu is both the only visible screen and the only live one: nothing
        // else is built in advance.
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
        QCOMPARE(driver.registry().liveScreens(), QStringList{kMenu});
        QCOMPARE(shownOnMenu(driver), kDesigned);
        QVERIFY(driver.isShown(kMenu, QStringLiteral("Label2")));
        QCOMPARE(driver.screen(kMenu).size(), QSize(414, 237));
        QCOMPARE(driver.screen(kMenu).windowTitle(), QStringLiteral("Quillora"));
    }

    // Every record of a data file is a screen that stands.
    void everyRecordIsDeclared_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"drills", "boards", "stages", "endscreens"}) {
            QTest::newRow(file) << QString::fromLatin1(file);
        }
    }

    void everyRecordIsDeclared()
    {
        QFETCH(QString, file);
        // An empty list fails here first, so a data file that yields no names cannot pass by
        // checking nothing.
        const QStringList names = screendata::names(file);
        QVERIFY(!names.isEmpty());
        ScreenDriver driver;
        for (const QString &name : names) {
            QVERIFY2(driver.registry().stands(name), qPrintable(name));
        }
    }

    void hoverHighlight_data()
    {
        // The moves are made in order and only the state after the last one is compared.
        QTest::addColumn<QStringList>("moves"); // controls, or "panel2" for the Kana submenu panel
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("onto Kana") << QStringList{"Image2"}
                                   << QStringList{"Image1", "Image3", "Image4", "Image6", "Image8",
                                                  "Image10", "Image16", "Shape1", "Shape2"};
        QTest::addRow("onto Test") << QStringList{"Image3"}
                                   << QStringList{"Image1", "Image2", "Image5", "Image12",
                                                  "Image14", "Image16", "Shape1", "Shape3"};
        // Moving from Test straight onto Kana gives the same list as "onto Kana" alone, so Test's
        // submenu leaves nothing shown behind.
        QTest::addRow("Test straight to Kana")
            << QStringList{"Image3", "Image2"}
            << QStringList{"Image1", "Image3", "Image4", "Image6", "Image8", "Image10", "Image16",
                           "Shape1", "Shape2"};
        // Compared with "onto Kana", the list has Image9 in place of Image8: resting on the entry
        // swaps its picture for the hover picture.
        QTest::addRow("Kana > Katakana")
            << QStringList{"Image2", "Image8"}
            << QStringList{"Image1", "Image3", "Image4", "Image6", "Image9", "Image10", "Image16",
                           "Shape1", "Shape2"};
        QTest::addRow("Katakana then Chart")
            << QStringList{"Image2", "Image8", "Image10"}
            << QStringList{"Image1", "Image3", "Image4", "Image6", "Image8", "Image11", "Image16",
                           "Shape1", "Shape2"};
        // The highlight stays while the pointer rests on the hover picture, which has no handler.
        QTest::addRow("resting on the highlight")
            << QStringList{"Image2", "Image6", "Image7"}
            << QStringList{"Image1", "Image3", "Image4", "Image7", "Image8", "Image10", "Image16",
                           "Shape1", "Shape2"};
        QTest::addRow("Test > Katakana")
            << QStringList{"Image3", "Image14"}
            << QStringList{"Image1", "Image2", "Image5", "Image12", "Image15", "Image16", "Shape1",
                           "Shape3"};
        QTest::addRow("Test > Hiragana")
            << QStringList{"Image3", "Image14", "Image12"}
            << QStringList{"Image1", "Image2", "Image5", "Image13", "Image14", "Image16", "Shape1",
                           "Shape3"};
        // Onto the panel: both top entries normal, the submenu and its highlight stay.
        QTest::addRow("entry then panel")
            << QStringList{"Image2", "Image8", "panel2"}
            << QStringList{"Image1", "Image2", "Image3", "Image6", "Image9", "Image10", "Image16",
                           "Shape1", "Shape2"};
        QTest::addRow("background") << QStringList{"Image3", "background"}
                                    << QStringList{"Image1", "Image2", "Image3", "Image12",
                                                   "Image14", "Image16", "Shape1", "Shape3"};
    }

    void hoverHighlight()
    {
        QFETCH(QStringList, moves);
        ScreenDriver driver;
        driver.start();
        for (const QString &move : moves) {
            if (move == QLatin1String("panel2")) {
                // Integer division, so the point is (106, 90) on the menu.
                driver.moveToPoint(kMenu, QPoint(1600 / 15, 1350 / 15));
            } else if (move == QLatin1String("background")) {
                // A point near the corner that lies over no control; the row expects Test's
                // submenu to stay open, with Image3 back to normal.
                driver.moveToPoint(kMenu, QPoint(2, 2));
            } else {
                driver.moveTo(kMenu, move);
            }
        }
        QTEST(shownOnMenu(driver), "shown");
    }

    void clicksOffTheEntriesDoNothing()
    {
        ScreenDriver driver;
        driver.start();
        driver.moveTo(kMenu, QStringLiteral("Image2"));
        const QStringList before = shownOnMenu(driver);
        // None of these is an entry that opens a screen, so the menu must stay on view and the
        // highlight set by the hover above must be unchanged.
        for (const char *name : {"Image1", "Image16", "Label2", "Image3", "Image6", "Image8"}) {
            driver.click(kMenu, QString::fromLatin1(name));
        }
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
        QCOMPARE(shownOnMenu(driver), before);
    }

    void hiraganaHubAsFirstAction()
    {
        ScreenDriver driver;
        driver.start();
        // Kept only for its address, to tell below whether the menu on view later is the same
        // object.
        const toolkit::Window *first = &driver.screen(kMenu);
        driver.moveTo(kMenu, QStringLiteral("Image2"));
        driver.moveTo(kMenu, QStringLiteral("Image6"));
        driver.click(kMenu, QStringLiteral("Image7"));
        // The run goes on although for a moment no screen existed; a fresh menu waits hidden.
        QVERIFY(!driver.quitRequested);
        QCOMPARE(driver.visibleScreens(), QStringList{"Form3"});
        QVERIFY(driver.exists(kMenu));
        // A different address means the menu was discarded and rebuilt rather than hidden.
        QVERIFY(&driver.screen(kMenu) != first);
        QCOMPARE(shownOnMenu(driver), kDesigned);

        // Command2 on the hub returns to the menu built while the hub was shown, still in its
        // designed state.
        driver.click(QStringLiteral("Form3"), QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
        QCOMPARE(shownOnMenu(driver), kDesigned);
    }

    void katakanaHubKeepsTheMenuAsLeft()
    {
        ScreenDriver driver;
        driver.start();
        const toolkit::Window *menu = &driver.screen(kMenu);
        driver.moveTo(kMenu, QStringLiteral("Image2"));
        driver.moveTo(kMenu, QStringLiteral("Image8"));
        const QStringList highlighted = shownOnMenu(driver);
        driver.click(kMenu, QStringLiteral("Image9"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form44"});

        driver.click(QStringLiteral("Form44"), QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
        // Same address: going to this hub hid the menu instead of discarding it, so its highlight
        // survives.
        QCOMPARE(&driver.screen(kMenu), menu);
        QCOMPARE(shownOnMenu(driver), highlighted);
        // The entry is still highlighted, and a click on it opens the hub again.
        driver.click(kMenu, QStringLiteral("Image9"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form44"});
    }

    void chartAndBack()
    {
        ScreenDriver driver;
        driver.start();
        driver.moveTo(kMenu, QStringLiteral("Image2"));
        driver.moveTo(kMenu, QStringLiteral("Image10"));
        driver.click(kMenu, QStringLiteral("Image11"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form97"});
        // The chart replaces the menu: the menu is discarded while the chart is on view, not
        // hidden.
        QVERIFY(!driver.exists(kMenu));
        QCOMPARE(driver.screen(QStringLiteral("Form97")).size(), QSize(500, 756));

        driver.click(QStringLiteral("Form97"), QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
        // Going back discards the chart in turn, and the menu shown is a fresh one in its designed
        // state.
        QVERIFY(!driver.exists(QStringLiteral("Form97")));
        QCOMPARE(shownOnMenu(driver), kDesigned);

        // Every visit builds the chart afresh.
        driver.moveTo(kMenu, QStringLiteral("Image2"));
        driver.moveTo(kMenu, QStringLiteral("Image10"));
        driver.click(kMenu, QStringLiteral("Image11"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form97"});
    }

    void timedTestStartsOnlyAfterTheMessage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("stage");
        QTest::addRow("hiragana") << "Image12" << "Image13" << "Form85";
        QTest::addRow("katakana") << "Image14" << "Image15" << "Form91";
    }

    void timedTestStartsOnlyAfterTheMessage()
    {
        QFETCH(QString, entry);
        QFETCH(QString, hover);
        QFETCH(QString, stage);
        ScreenDriver driver;
        driver.start();
        driver.moveTo(kMenu, QStringLiteral("Image3"));
        driver.moveTo(kMenu, entry);
        // While the warning is open the menu is on view and the stage not yet built.
        QStringList whileOpen;
        // Runs while the message is open, so whileOpen records the live screens at that moment; it
        // stays empty if no message is shown.
        driver.onMessage = [&] {
            whileOpen = driver.registry().liveScreens();
        };
        driver.click(kMenu, hover);
        QCOMPARE(driver.messages,
                 QStringList{QStringLiteral("You have to be fast to complete this test.")});
        QCOMPARE(whileOpen, QStringList{kMenu});
        // Then the stage is all there is: the menu was discarded.
        QCOMPARE(driver.visibleScreens(), QStringList{stage});
        QCOMPARE(driver.registry().liveScreens(), QStringList{stage});
    }

    void closingTheVisibleWindowEndsTheRun()
    {
        ScreenDriver driver;
        driver.start();
        driver.moveTo(kMenu, QStringLiteral("Image2"));
        driver.moveTo(kMenu, QStringLiteral("Image6"));
        driver.click(kMenu, QStringLiteral("Image7"));
        driver.click(QStringLiteral("Form3"), QStringLiteral("Command2"));
        QVERIFY(driver.exists(QStringLiteral("Form3")));
        QVERIFY(!driver.quitRequested);

        // Closing the visible menu requests a quit although the hub built earlier still exists,
        // and every live screen must be gone afterwards.
        driver.closeWindow(kMenu);
        QVERIFY(driver.quitRequested);
        QVERIFY(driver.registry().liveScreens().isEmpty());
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
