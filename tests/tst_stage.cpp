#include "screens/common/ScreenData.h"
#include "screens/test/TestEndScreen.h"
#include "screens/test/TestStage.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QtTest>

namespace {

const QString kMenu = QStringLiteral("Form2");
const QString kWarning = QStringLiteral("You have to be fast to complete this test.");

QString box(int row)
{
    return QStringLiteral("Text%1").arg(row);
}

QString timer(int k)
{
    return QStringLiteral("Timer%1").arg(k);
}

TestStage &stageOf(ScreenDriver &driver, const QString &name)
{
    return dynamic_cast<TestStage &>(driver.screen(name));
}

toolkit::Image &imageOf(ScreenDriver &driver, const QString &form, int n)
{
    return driver.get<toolkit::Image>(form, image(n));
}

quint32 handleOf(ScreenDriver &driver, const QString &form, int n)
{
    return imageOf(driver, form, n).picture()->handle();
}

// The frames shown on a stage: tile frames Shape13..18, slot frames Shape34..36.
QStringList shownFrames(ScreenDriver &driver, const QString &stage)
{
    QStringList shown;
    for (int n : {13, 14, 15, 16, 17, 18, 34, 35, 36}) {
        if (driver.isShown(stage, shape(n))) {
            shown << shape(n);
        }
    }
    return shown;
}

// Per slot row, the number of the tile whose picture it holds, or 0 for the blank.
QList<int> slotContents(ScreenDriver &driver, const QString &stage)
{
    QList<int> contents;
    for (int row = 1; row <= 3; ++row) {
        int held = 0;
        for (int j = 25; j <= 30; ++j) {
            if (handleOf(driver, stage, 18 + row) == handleOf(driver, stage, j)) {
                held = j;
            }
        }
        contents << held;
    }
    return contents;
}

// Clicks written "s2" (the slot of row 2) and "t27" (tile Image27).
void clickAll(ScreenDriver &driver, const QString &stage, const QStringList &clicks)
{
    for (const QString &c : clicks) {
        const int n = c.mid(1).toInt();
        driver.click(stage, image(c.startsWith(QLatin1Char('s')) ? 18 + n : n));
    }
}

// Types the right readings and places the right tiles.
void answerRight(ScreenDriver &driver, const QString &stage)
{
    const StageData &data = stageOf(driver, stage).data();
    for (int row = 1; row <= 3; ++row) {
        driver.type(stage, box(row), data.readings[row - 1]);
        driver.click(stage, image(18 + row));
        driver.click(stage, image(data.answerKey[row - 1]));
    }
}

// Lets the sixteen seconds run out, tick by tick.
void runOut(ScreenDriver &driver, const QString &stage)
{
    for (int k = 1; k <= 16; ++k) {
        driver.fireTimer(stage, timer(k));
    }
}

void startTest(ScreenDriver &driver, const QString &script)
{
    const bool katakana = script == QLatin1String("katakana");
    driver.moveTo(kMenu, QStringLiteral("Image3"));
    driver.moveTo(kMenu, katakana ? QStringLiteral("Image14") : QStringLiteral("Image12"));
    driver.click(kMenu, katakana ? QStringLiteral("Image15") : QStringLiteral("Image13"));
}

// The menu as it is built: both submenus closed, no highlight.
bool menuIsFresh(ScreenDriver &driver)
{
    for (int n = 4; n <= 15; ++n) {
        if (driver.isShown(kMenu, image(n))) {
            return false;
        }
    }
    return driver.isShown(kMenu, QStringLiteral("Image2"))
           && driver.isShown(kMenu, QStringLiteral("Image3"))
           && !driver.isShown(kMenu, QStringLiteral("Shape2"))
           && !driver.isShown(kMenu, QStringLiteral("Shape3"));
}

QStringList stagesOf(const QString &script)
{
    QStringList names;
    for (const QString &name : recordNames(QStringLiteral("stages"))) {
        if (screendata::record(QStringLiteral("stages"), name).value(QStringLiteral("script"))
            == script) {
            names << name;
        }
    }
    return names;
}

} // namespace

class TstStage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
    }

    // A handler may discard its own screen and go on, also through a message box's event loop.
    void aHandlerOutlivesTheDiscardOfItsOwnScreen()
    {
        QPointer<Screen> self;
        bool aliveAfterMessage = false;
        ScreenDriver driver([&](ScreenRegistry &registry) {
            registry.declare(QStringLiteral("Stand-in"), [&](ScreenOperations &ops) {
                auto *screen = new Screen(ops, QStringLiteral("Stand-in"), 3000, 1500, 0x00E0E0E0);
                screen->addButton(QStringLiteral("Command1"), 0, 0, 1500, 375, QStringLiteral("go"),
                                  toolkit::uiFont(9.75))
                    .onClick = [&ops, screen, &aliveAfterMessage, &self] {
                    ops.hideScreen(screen->formName());
                    ops.discardScreen(screen->formName());
                    ops.showMessage(QStringLiteral("bye"));
                    aliveAfterMessage = !self.isNull()
                                        && screen->control(QStringLiteral("Command1"));
                    ops.showScreen(QStringLiteral("Form2"));
                };
                self = screen;
                return screen;
            });
        });
        driver.registry().showScreen(QStringLiteral("Stand-in"));
        driver.click(QStringLiteral("Stand-in"), QStringLiteral("Command1"));
        QVERIFY(aliveAfterMessage);
        QVERIFY(self.isNull()); // gone once the click has been handled
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
    }

    void stageData_data()
    {
        addRecordRows(QStringLiteral("stages"));
    }

    // Catches slips in the stages' data and the layout built from it.
    void stageData()
    {
        QFETCH(QString, name);
        ScreenDriver driver;
        driver.registry().showScreen(name);
        const StageData &data = stageOf(driver, name).data();
        const toolkit::Window &window = driver.screen(name);
        QCOMPARE(window.size(), QSize(459, 266));

        // Nine different kana; each caption names the kana of its expected tile.
        QCOMPARE(data.pool.size(), 6);
        QCOMPARE(QSet<QString>(data.pool.begin(), data.pool.end())
                     .unite(QSet<QString>(data.readings.begin(), data.readings.end()))
                     .size(),
                 9);
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(data.captions[row - 1], data.pool[data.answerKey[row - 1] - 25]);
            QCOMPARE(driver.get<toolkit::Label>(name, QStringLiteral("Label%1").arg(row + 1))
                         .caption(),
                     data.captions[row - 1]);
            const toolkit::Image &reading = imageOf(driver, name, 100 - row);
            QCOMPARE(reading.picture()->source(), QStringLiteral(":/pictures/%1/%2.gif")
                                                      .arg(data.script, data.readings[row - 1]));
            QCOMPARE(reading.rect().topLeft() * 15, QPoint(480, data.readingTops[row - 1]));
            QVERIFY(QList<int>({1320, 1440}).contains(data.readingTops[row - 1] - 720 * (row - 1)));
            QCOMPARE(imageOf(driver, name, 18 + row).picture()->source(),
                     QStringLiteral(":/pictures/blank.gif"));
        }
        for (int j = 25; j <= 30; ++j) {
            const toolkit::Image &tile = imageOf(driver, name, j);
            QCOMPARE(tile.picture()->source(),
                     QStringLiteral(":/pictures/%1/%2.gif").arg(data.script, data.pool[j - 25]));
            QCOMPARE(tile.rect().topLeft() * 15, TestStage::tilePlace(j));
            QVERIFY(!tile.picture()->image().isNull());
        }
        // The chain: the next stage of the same test, or its end screen.
        const int n = formNumber(name);
        QCOMPARE(data.next, form(n + 1));
        QCOMPARE(data.position, n - (n >= 91 ? 90 : 84));
        QCOMPARE(data.passMessage.isEmpty(), data.position == 5);

        // Nothing selected, every tile in the pool, empty boxes, an empty display.
        QVERIFY(shownFrames(driver, name).isEmpty());
        QVERIFY(!imageOf(driver, name, 18).picture());
        for (int number = 2; number <= 17; ++number) {
            QVERIFY(!driver.isShown(name, image(number)));
        }
        // The first focus is the first answer box of the stage's own tab order.
        QCOMPARE(window.focusWidget(),
                 driver.get<toolkit::TextBox>(name, data.tabOrder[0]).lineEdit());
    }

    // The two tests ask for their own kana: stages at one position share at most one.
    void theTestsAskForDifferentKana()
    {
        const QStringList hiragana = stagesOf(QStringLiteral("hiragana"));
        const QStringList katakana = stagesOf(QStringLiteral("katakana"));
        QCOMPARE(hiragana.size(), 5);
        QCOMPARE(katakana.size(), 5);
        for (int p = 0; p < 5; ++p) {
            auto kana = [](const QString &name) {
                const StageData data = StageData::fromRecord(
                    screendata::record(QStringLiteral("stages"), name));
                return QSet<QString>(data.pool.begin(), data.pool.end())
                    .unite(QSet<QString>(data.readings.begin(), data.readings.end()));
            };
            QVERIFY2(kana(hiragana[p]).intersect(kana(katakana[p])).size() <= 1,
                     qPrintable(hiragana[p] + QLatin1Char('/') + katakana[p]));
        }
    }

    void countdown()
    {
        ScreenDriver driver;
        driver.start();
        startTest(driver, QStringLiteral("hiragana"));
        const QString stage = QStringLiteral("Form85");
        const toolkit::Image &display = imageOf(driver, stage, 18);
        // Empty during the first second: nothing drawn, its designed 375 x 375 twips.
        QCOMPARE(display.rect(), QRect(400, 16, 25, 25));
        QCOMPARE(driver.screen(stage).grab().toImage().pixel(410, 26), qRgb(0xE0, 0xE0, 0xE0));

        for (int k = 1; k <= 15; ++k) {
            driver.fireTimer(stage, timer(k));
            // Tick K shows 16 - K as the very picture object of its number image, 600 x 600 twips.
            QCOMPARE(display.picture()->handle(), handleOf(driver, stage, 18 - k));
            QCOMPARE(display.picture()->source(),
                     QStringLiteral(":/pictures/number_%1.gif").arg(16 - k));
            QCOMPARE(display.rect(), QRect(400, 16, 40, 40));
            QVERIFY(!driver.screen(stage).timer(timer(k))->isEnabled());
        }
        // A timer ticks once: firing one again changes nothing.
        driver.fireTimer(stage, timer(3));
        QCOMPARE(display.picture()->handle(), handleOf(driver, stage, 3));
        for (int n = 2; n <= 17; ++n) {
            QVERIFY(!driver.isShown(stage, image(n)));
        }
        // Reading and placing never touched the countdown, nor it them.
        QVERIFY(driver.screen(stage).timer(timer(16))->isEnabled());
    }

    // Real time, briefly: ticks come in order and never early, also when the thread was held up
    // past several due times, and none comes from a stage once it is discarded.
    void countdownInRealTime()
    {
        ScreenDriver driver;
        QElapsedTimer clock;
        clock.start();
        driver.registry().showScreen(QStringLiteral("Form91"));
        QList<QPair<int, qint64>> ticks;
        for (int k = 1; k <= 16; ++k) {
            toolkit::Timer *t = driver.screen(QStringLiteral("Form91")).timer(timer(k));
            t->onTimer = [&ticks, &clock, k, tick = t->onTimer] {
                ticks.append({k, clock.elapsed()});
                tick();
            };
        }
        QThread::msleep(2300); // ticks 1 and 2 fall due while the thread is busy
        QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 3, 5000);
        for (int i = 0; i < ticks.size(); ++i) {
            QCOMPARE(ticks[i].first, i + 1);
            QVERIFY2(ticks[i].second >= 1000 * (i + 1),
                     qPrintable(QString::number(ticks[i].second)));
        }
        driver.deliver([&] { driver.registry().discardScreen(QStringLiteral("Form91")); });
        QVERIFY(!driver.exists(QStringLiteral("Form91")));
        QTest::qWait(1500); // past tick 4's due time
        QCOMPARE(ticks.size(), 3);
    }

    void pickAndPlace_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<QList<int>>("slots");  // per row, the tile it holds, 0 for the blank
        QTest::addColumn<QList<int>>("placed"); // tiles gone from the pool
        const QList<int> none;
        QTest::addRow("a slot selects") << QStringList{"s2"} << QStringList{"Shape35"}
                                        << QList<int>{0, 0, 0} << none;
        QTest::addRow("the selected slot again") << QStringList{"s2", "s2"}
                                                 << QStringList{"Shape35"}
                                                 << QList<int>{0, 0, 0} << none;
        QTest::addRow("another slot moves it") << QStringList{"s2", "s3"} << QStringList{"Shape36"}
                                               << QList<int>{0, 0, 0} << none;
        QTest::addRow("a tile selects") << QStringList{"t27"} << QStringList{"Shape15"}
                                        << QList<int>{0, 0, 0} << none;
        QTest::addRow("another tile moves it") << QStringList{"t25", "t30"}
                                               << QStringList{"Shape18"}
                                               << QList<int>{0, 0, 0} << none;
        QTest::addRow("slot then tile") << QStringList{"s2", "t28"} << QStringList{}
                                        << QList<int>{0, 28, 0} << QList<int>{28};
        QTest::addRow("tile then slot") << QStringList{"t28", "s2"} << QStringList{}
                                        << QList<int>{0, 28, 0} << QList<int>{28};
        QTest::addRow("a filled slot refilled") << QStringList{"s1", "t25", "t26", "s1"}
                                                << QStringList{} << QList<int>{26, 0, 0}
                                                << QList<int>{25, 26};
        QTest::addRow("a filled slot selects") << QStringList{"t25", "s1", "s1"}
                                               << QStringList{"Shape34"} << QList<int>{25, 0, 0}
                                               << QList<int>{25};
        // A placed tile has left the pool: its place takes no click.
        QTest::addRow("a placed tile's place") << QStringList{"t25", "s1", "t25", "s2"}
                                               << QStringList{"Shape35"} << QList<int>{25, 0, 0}
                                               << QList<int>{25};
    }

    void pickAndPlace()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, placed);
        const QString stage = QStringLiteral("Form86");
        ScreenDriver driver;
        driver.registry().showScreen(stage);
        clickAll(driver, stage, clicks);
        QTEST(shownFrames(driver, stage), "frames");
        QTEST(slotContents(driver, stage), "slots");
        for (int j = 25; j <= 30; ++j) {
            QCOMPARE(driver.isShown(stage, image(j)), !placed.contains(j));
        }
    }

    // However the learner clicks, at most one frame shows, slots and tiles counted together, and a
    // slot holds the blank or the picture of a tile that has left the pool.
    void atMostOneFrameShows()
    {
        const QString stage = QStringLiteral("Form93");
        ScreenDriver driver;
        driver.registry().showScreen(stage);
        const QList<quint32> blanks{handleOf(driver, stage, 19), handleOf(driver, stage, 20),
                                    handleOf(driver, stage, 21)};
        QRandomGenerator random(93);
        for (int i = 0; i < 400; ++i) {
            const int pick = int(random.bounded(9));
            driver.click(stage, image(pick < 3 ? 19 + pick : 25 + pick - 3));
            QVERIFY2(shownFrames(driver, stage).size() <= 1, qPrintable(QString::number(i)));
            for (int row = 1; row <= 3; ++row) {
                const quint32 held = handleOf(driver, stage, 18 + row);
                bool fromAPlacedTile = false;
                for (int j = 25; j <= 30; ++j) {
                    fromAPlacedTile |= held == handleOf(driver, stage, j)
                                       && !driver.isShown(stage, image(j));
                }
                QVERIFY(held == blanks[row - 1] || fromAPlacedTile);
            }
        }
    }

    // Clicks that reach nothing with a handler: labels, readings, display, logo, panels and the
    // background.
    void otherClicksChangeNothing()
    {
        const QString stage = QStringLiteral("Form87");
        ScreenDriver driver;
        driver.registry().showScreen(stage);
        driver.click(stage, image(19));
        for (const QString &place : {"Label2", "Label3", "Image99", "Image18", "Image1", "Label1",
                                     "Shape1", "Shape100", "Shape7"}) {
            driver.click(stage, place);
        }
        driver.clickAt(stage, QPoint(440, 250));
        // Inside a tile's frame but beside its picture there is nothing to click.
        const QRect tile = imageOf(driver, stage, 28).rect();
        QVERIFY(tile.width() < 33);
        driver.clickAt(stage, QPoint(tile.left() + 32, tile.top() + 5));
        QCOMPARE(shownFrames(driver, stage), QStringList{"Shape34"});
        QCOMPARE(slotContents(driver, stage), (QList<int>{0, 0, 0}));
        // A click on a shown frame over its picture is a click on the picture.
        driver.clickAt(stage, imageOf(driver, stage, 19).rect().topLeft() + QPoint(1, 1));
        QCOMPARE(shownFrames(driver, stage), QStringList{"Shape34"});
        driver.click(stage, image(28));
        QCOMPARE(slotContents(driver, stage), (QList<int>{28, 0, 0}));
    }

    void stageCheck_data()
    {
        // Form85 expects "wo", "ge", "sa" and the tiles 29, 25, 30; Form88 expects "a" in row 3.
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("passed");
        const QStringList right{"s1", "t29", "s2", "t25", "s3", "t30"};
        const QStringList readings{"wo", "ge", "sa"};
        QTest::addRow("all right") << "Form85" << readings << right << true;
        QTest::addRow("reading 1 wrong")
            << "Form85" << QStringList{"o", "ge", "sa"} << right << false;
        QTest::addRow("reading 2 wrong")
            << "Form85" << QStringList{"wo", "ke", "sa"} << right << false;
        QTest::addRow("reading 3 wrong")
            << "Form85" << QStringList{"wo", "ge", "za"} << right << false;
        QTest::addRow("slot 1 wrong")
            << "Form85" << readings << QStringList{"s1", "t25", "s2", "t29", "s3", "t30"} << false;
        QTest::addRow("slot 3 wrong")
            << "Form85" << readings << QStringList{"s1", "t29", "s2", "t25", "s3", "t26"} << false;
        QTest::addRow("a blank slot")
            << "Form85" << readings << QStringList{"s1", "t29", "s2", "t25"} << false;
        QTest::addRow("a distractor")
            << "Form85" << readings << QStringList{"s1", "t29", "s2", "t25", "t27", "s3"} << false;
        QTest::addRow("refilled wrong then right")
            << "Form85" << readings
            << QStringList{"s1", "t26", "s1", "t29", "s2", "t25", "s3", "t30"} << true;
        QTest::addRow("refilled right then wrong")
            << "Form85" << readings
            << QStringList{"s1", "t29", "s2", "t25", "s3", "t30", "s3", "t28"} << false;
        QTest::addRow("a capital letter") << "Form85" << QStringList{"Wo", "ge", "sa"} << right
                                          << false;
        QTest::addRow("an empty box") << "Form85" << QStringList{"wo", "", "sa"} << right << false;
        const QStringList right88{"s1", "t30", "s2", "t27", "s3", "t26"};
        QTest::addRow("one letter alone") << "Form88" << QStringList{"de", "me", "a"} << right88
                                          << true;
        QTest::addRow("a trailing blank") << "Form88" << QStringList{"de", "me", "a "} << right88
                                          << false;
        QTest::addRow("a leading blank") << "Form88" << QStringList{"de", "me", " a"} << right88
                                         << false;
    }

    void stageCheck()
    {
        QFETCH(QString, stage);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, clicks);
        QFETCH(bool, passed);
        ScreenDriver driver;
        driver.registry().showScreen(stage);
        for (int row = 1; row <= 3; ++row) {
            driver.type(stage, box(row), texts[row - 1]);
        }
        clickAll(driver, stage, clicks);
        QCOMPARE(stageOf(driver, stage).stageCheck(), passed);
        // The end of the stage says so and leads on, or back to a fresh menu.
        const StageData data = stageOf(driver, stage).data();
        runOut(driver, stage);
        QCOMPARE(driver.messages, QStringList{passed ? data.passMessage : data.failMessage});
        QCOMPARE(driver.visibleScreens(), QStringList{passed ? data.next : kMenu});
        QVERIFY(!driver.exists(stage));
    }

    // The hiragana test passed from the menu to its end screen, and back to a fresh menu.
    void hiraganaTestPassed()
    {
        ScreenDriver driver;
        driver.start();
        startTest(driver, QStringLiteral("hiragana"));
        // Each message comes over its stage, still on view with 0 in its display, alone.
        QStringList seen;
        QString current;
        driver.onMessage = [&] {
            QCOMPARE(driver.visibleScreens(), QStringList{current});
            QCOMPARE(imageOf(driver, current, 18).picture()->handle(),
                     handleOf(driver, current, 2));
            seen << current;
        };
        for (const QString &stage : stagesOf(QStringLiteral("hiragana"))) {
            current = stage;
            QCOMPARE(driver.visibleScreens(), QStringList{stage});
            QCOMPARE(driver.registry().liveScreens(), QStringList{stage});
            // Every stage starts afresh with an empty display.
            QVERIFY(!imageOf(driver, stage, 18).picture());
            answerRight(driver, stage);
            runOut(driver, stage);
        }
        QCOMPARE(driver.messages,
                 (QStringList{kWarning, "Only 4 to go!", "Just 3 more!",
                              "Looks like you're in good shape! Only 2 left!",
                              "You just made it into the FINAL !"}));
        QCOMPARE(seen, (QStringList{"Form85", "Form86", "Form87", "Form88"}));
        QCOMPARE(driver.registry().liveScreens(), QStringList{"Form90"});
        QCOMPARE(driver.visibleScreens(), QStringList{"Form90"});

        driver.click(QStringLiteral("Form90"), QStringLiteral("Image4"));
        QCOMPARE(driver.registry().liveScreens(), QStringList{kMenu});
        QVERIFY(menuIsFresh(driver));
    }

    void katakanaTestFailed_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message");
        QTest::addRow("at 1") << 1 << "Oh, what a pity. It must have been too hard for you.";
        QTest::addRow("at 2") << 2 << "I'm sorry, but you have to try again.";
        QTest::addRow("at 3") << 3 << "Never mind. Just try again and concentrate some more.";
        QTest::addRow("at 4") << 4 << "Oh dear, that was close. But keep on !";
        QTest::addRow("at 5") << 5 << "It's hard to fail right here.";
    }

    // Passed up to a stage, which is left untouched: its message, then a fresh menu; starting
    // again begins at stage 1.
    void katakanaTestFailed()
    {
        QFETCH(int, position);
        QFETCH(QString, message);
        const QStringList stages = stagesOf(QStringLiteral("katakana"));
        ScreenDriver driver;
        driver.start();
        startTest(driver, QStringLiteral("katakana"));
        QStringList expected{kWarning};
        for (int p = 1; p < position; ++p) {
            expected << stageOf(driver, stages[p - 1]).data().passMessage;
            answerRight(driver, stages[p - 1]);
            runOut(driver, stages[p - 1]);
        }
        runOut(driver, stages[position - 1]);
        QCOMPARE(driver.messages, expected << message);
        QCOMPARE(driver.registry().liveScreens(), QStringList{kMenu});
        QVERIFY(menuIsFresh(driver));

        startTest(driver, QStringLiteral("katakana"));
        QCOMPARE(driver.visibleScreens(), QStringList{stages.first()});
    }

    // The close box ends the run at once: no message, no further screen, no tick after it.
    void closingAStage()
    {
        ScreenDriver driver;
        driver.start();
        startTest(driver, QStringLiteral("hiragana"));
        for (int k = 1; k <= 10; ++k) {
            driver.fireTimer(QStringLiteral("Form85"), timer(k));
        }
        QPointer<toolkit::Window> stage = &driver.screen(QStringLiteral("Form85"));
        driver.closeWindow(QStringLiteral("Form85"));
        QVERIFY(driver.quitRequested);
        QVERIFY(stage.isNull());
        QCOMPARE(driver.messages, QStringList{kWarning});
        QVERIFY(driver.registry().liveScreens().isEmpty());
    }

    void endScreens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codeword");
        QTest::addColumn<QString>("illustration");
        QTest::addRow("hiragana") << "Form90" << "boathouse" << "end_hiragana.gif";
        QTest::addRow("katakana") << "Form96" << "fern" << "end_katakana.gif";
    }

    void endScreens()
    {
        QFETCH(QString, name);
        QFETCH(QString, codeword);
        QFETCH(QString, illustration);
        ScreenDriver driver;
        driver.registry().showScreen(name);
        const toolkit::Window &window = driver.screen(name);
        QCOMPARE(window.size(), QSize(409, 260));
        QCOMPARE(imageOf(driver, name, 2).picture()->source(), ":/pictures/" + illustration);
        QCOMPARE(imageOf(driver, name, 3).picture()->source(), ":/pictures/" + illustration);
        const auto &text = driver.get<toolkit::Label>(name, QStringLiteral("Label2"));
        QCOMPARE(text.caption(), TestEndScreen::codewordText(codeword));
        QVERIFY(text.caption().contains(QLatin1Char('"') + codeword + QLatin1Char('"')));
        // The whole text fits its label, line by line, as the label draws it.
        QFont font = toolkit::uiFont(9.75);
        const QRect needed = QFontMetrics(font).boundingRect(
            text.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text.caption());
        QVERIFY2(text.rect().contains(needed),
                 qPrintable(QStringLiteral("the text needs %1 px of the label's %2")
                                .arg(needed.height())
                                .arg(text.rect().height())));

        // Clicks anywhere but on back to main change nothing.
        for (const QString &place : {"Image1", "Image2", "Image3", "Label1", "Label2"}) {
            driver.click(name, place);
        }
        driver.clickAt(name, QPoint(5, 250));
        QCOMPARE(driver.visibleScreens(), QStringList{name});
        driver.click(name, QStringLiteral("Image4"));
        QVERIFY(!driver.exists(name));
        QCOMPARE(driver.visibleScreens(), QStringList{kMenu});
        QVERIFY(menuIsFresh(driver));
    }
};

QTEST_MAIN(TstStage)
#include "tst_stage.moc"
