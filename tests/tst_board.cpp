#include "screens/board/MatchingBoard.h"
#include "screens/common/ScreenData.h"
#include "screens/menu/CourseHub.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Palette.h"

#include <QApplication>
#include <QJsonDocument>
#include <QtTest>

namespace {

toolkit::Image &imageOf(ScreenDriver &driver, const QString &board, int n)
{
    return dynamic_cast<toolkit::Image &>(driver.control(board, image(n)));
}

// The frames shown on the board, slot frames Shape34..48 and tile frames Shape49..63.
QStringList shownFrames(ScreenDriver &driver, const QString &board)
{
    QStringList shown;
    for (int n = 34; n <= 63; ++n) {
        if (driver.isShown(board, shape(n))) {
            shown << shape(n);
        }
    }
    return shown;
}

// Per slot: "G" green marker shown, "R" red only, "-" none; lower case where both are shown.
QString slotColours(ScreenDriver &driver, const QString &board)
{
    QString colours;
    for (int k = 2; k <= 16; ++k) {
        const bool right = driver.isShown(board, shape(k + 2));
        const bool wrong = driver.isShown(board, shape(k + 17));
        colours += right ? (wrong ? QLatin1Char('g') : QLatin1Char('G'))
                         : (wrong ? QLatin1Char('R') : QLatin1Char('-'));
    }
    return colours;
}

const BoardData &dataOf(ScreenDriver &driver, const QString &board)
{
    return dynamic_cast<MatchingBoard &>(driver.screen(board)).data();
}

// Whether the windowless control A lies in front of B.
bool inFront(const toolkit::Window &window, const QString &a, const QString &b)
{
    const auto &stacking = window.stacking();
    const auto at = [&](const QString &name) {
        return std::find(stacking.begin(), stacking.end(), window.control(name)) - stacking.begin();
    };
    return at(a) < at(b);
}

// Shown frames, the tile each slot shows and the tiles gone from the pool: what a learner sees.
QStringList boardState(ScreenDriver &driver, const QString &board)
{
    QStringList state = shownFrames(driver, board);
    for (int j = 17; j <= 31; ++j) {
        const quint32 tile = imageOf(driver, board, j).picture()->handle();
        for (int k = 2; k <= 16; ++k) {
            if (imageOf(driver, board, k).picture()->handle() == tile) {
                state << image(k) + QStringLiteral(" shows ") + image(j);
            }
        }
        if (!driver.isShown(board, image(j))) {
            state << image(j) + QStringLiteral(" placed");
        }
    }
    return state;
}

// Counts the runs of a control's click handler; the handler itself still runs.
void countClicks(toolkit::Control &control, int &count)
{
    toolkit::Handler *handler = nullptr;
    if (auto *windowless = dynamic_cast<toolkit::WindowlessControl *>(&control)) {
        handler = &windowless->onClick;
    } else if (auto *button = dynamic_cast<toolkit::CommandButton *>(&control)) {
        handler = &button->onClick;
    }
    QVERIFY(handler && *handler);
    *handler = [&count, original = *handler] {
        ++count;
        original();
    };
}

void fillAllRight(ScreenDriver &driver, const QString &board)
{
    const BoardData &data = dataOf(driver, board);
    for (int k = 2; k <= 16; ++k) {
        driver.click(board, image(k));
        driver.click(board, image(data.answerKey[k - 2]));
    }
}

} // namespace

class TstBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
    }

    void instanceData_data()
    {
        addRecordRows(QStringLiteral("boards"));
    }

    // Catches slips in the boards' data: captions, key, pictures, sisters and check kind.
    void instanceData()
    {
        QFETCH(QString, name);
        const int n = formNumber(name);
        const bool katakana = n >= 65;
        ScreenDriver driver;
        driver.registry().createScreen(name);
        const BoardData &data = dataOf(driver, name);

        QCOMPARE(data.script, katakana ? QStringLiteral("katakana") : QStringLiteral("hiragana"));
        QCOMPARE(data.captions.size(), 15);
        QCOMPARE(data.pool.size(), 15);
        QCOMPARE(QSet<QString>(data.pool.begin(), data.pool.end()).size(), 15);
        // Every tile is expected once, and every caption names its expected tile's kana.
        QCOMPARE(QSet<int>(data.answerKey.begin(), data.answerKey.end()).size(), 15);
        for (int k = 2; k <= 16; ++k) {
            const int expected = data.answerKey[k - 2];
            QVERIFY(expected >= 17 && expected <= 31);
            QCOMPARE(data.captions[k - 2], data.pool[expected - 17]);
        }
        // Tiles show their kana in the board's script at the picture's size; slots the blank.
        for (int j = 17; j <= 31; ++j) {
            const toolkit::Image &tile = imageOf(driver, name, j);
            QCOMPARE(tile.picture()->source(),
                     QStringLiteral(":/pictures/%1/%2.gif").arg(data.script, data.pool[j - 17]));
            QVERIFY(!tile.picture()->image().isNull());
            QCOMPARE(tile.rect().topLeft() * 15, data.tilePlace(j));
        }
        for (int k = 2; k <= 16; ++k) {
            QCOMPARE(imageOf(driver, name, k).rect().size(), QSize(34, 34));
        }
        // Check kind A on the first two tilesets, B on the others.
        const int tileset = (n - (katakana ? 65 : 24)) / 4 + 1;
        QCOMPARE(data.checkHidesWrong, tileset >= 3);
        // Sisters: the other three boards of the set in ascending order, (T,T) staying.
        const int firstOfSet = n - (n - (katakana ? 65 : 24)) % 4;
        QStringList sisters;
        for (int v = 0; v < 4; ++v) {
            if (firstOfSet + v != n) {
                sisters << form(firstOfSet + v);
            }
        }
        QCOMPARE(data.tryAgain.size(), size_t(4));
        const bool states[4][2] = {{true, true}, {true, false}, {false, true}, {false, false}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(data.tryAgain[i].firstFlag, states[i][0]);
            QCOMPARE(data.tryAgain[i].secondFlag, states[i][1]);
            QCOMPARE(data.tryAgain[i].target, i == 0 ? QString() : sisters[i - 1]);
        }
        // The title lies in front of the header's lines, except on these boards.
        const QSet<int> linesOverTitle{25, 26, 27, 29, 30, 31, 40, 41, 42, 43,
                                       65, 69, 73, 74, 75, 76, 77, 78, 79, 80};
        const toolkit::Window &window = driver.screen(name);
        for (const char *line : {"Line1", "Line2"}) {
            QCOMPARE(inFront(window, QLatin1String(line), QStringLiteral("Label1")),
                     linesOverTitle.contains(n));
        }
        QCOMPARE(window.get<toolkit::Label>(QStringLiteral("Label1")).caption(),
                 katakana ? QStringLiteral("Katakana") : QStringLiteral("Hiragana"));
        if (katakana) {
            // A katakana board asks for the same kana as its hiragana twin, 41 boards lower.
            const BoardData twin = BoardData::fromRecords(screendata::records(QStringLiteral("boards")),
                                                          form(n - 41));
            QCOMPARE(data.captions, twin.captions);
            QCOMPARE(data.answerKey, twin.answerKey);
            QCOMPARE(data.pool, twin.pool);
            QCOMPARE(data.checkHidesWrong, twin.checkHidesWrong);
        }
    }

    // A twin lends its kana, captions and key and nothing else: a board that gives no sisters, tab
    // order, stacking or departures of its own has none.
    void aTwinLendsOnlyItsKanaCaptionsAndKey()
    {
        const QJsonObject records = QJsonDocument::fromJson(R"({
            "FormA": {"script": "hiragana", "pool": ["a", "i"], "captions": ["i", "a"],
                      "key": [18, 17], "check": "B", "tryAgain": ["TT:stay", "TF:FormC"],
                      "tabOrder": ["Command4"], "stacking": [["Image4", "Label4", "Shape36"]],
                      "tiles": {"Image18": [4320, 2040]},
                      "lines": [{"name": "Line5", "from": [0, 0], "to": [15, 0]}]},
            "FormB": {"script": "katakana", "twin": "FormA"},
            "FormC": {"script": "katakana", "twin": "FormA",
                      "captions": ["a", "i"], "key": [17, 18]}
        })").object();
        const BoardData b = BoardData::fromRecords(records, QStringLiteral("FormB"));
        QCOMPARE(b.script, QStringLiteral("katakana"));
        QCOMPARE(b.pool, (QStringList{"a", "i"}));
        QCOMPARE(b.captions, (QStringList{"i", "a"}));
        QCOMPARE(b.answerKey, (QList<int>{18, 17}));
        QVERIFY(!b.checkHidesWrong);
        QVERIFY(b.tryAgain.empty());
        QVERIFY(b.tabOrder.isEmpty());
        QVERIFY(b.stackingDepartures.isEmpty());
        QVERIFY(b.tilesOffGrid.isEmpty());
        QVERIFY(b.extraLines.empty());
        QCOMPARE(b.tilePlace(18), MatchingBoard::tileGridPlace(18));
        // What a board gives itself wins over its twin's.
        const BoardData c = BoardData::fromRecords(records, QStringLiteral("FormC"));
        QCOMPARE(c.pool, (QStringList{"a", "i"}));
        QCOMPARE(c.captions, (QStringList{"a", "i"}));
        QCOMPARE(c.answerKey, (QList<int>{17, 18}));
        // The twin itself reads its departures.
        const BoardData a = BoardData::fromRecords(records, QStringLiteral("FormA"));
        QCOMPARE(a.tilePlace(18), QPoint(4320, 2040));
        QCOMPARE(a.tilePlace(17), MatchingBoard::tileGridPlace(17));
        QCOMPARE(a.extraLines.size(), size_t(1));
        QCOMPARE(a.extraLines[0].name, QStringLiteral("Line5"));
        QCOMPARE(a.extraLines[0].to, QPoint(15, 0));
        QCOMPARE(a.extraLines[0].widthPx, 1);
    }

    void openedFromItsHub_data()
    {
        addRecordRows(QStringLiteral("boards"));
    }

    // Each board opens from its hub as the learner gets there: tileset, "Romaji-Kana", "Start" in
    // the flag state that the hub's table names for it.
    void openedFromItsHub()
    {
        QFETCH(QString, name);
        const bool katakana = formNumber(name) >= 65;
        const QString hub = katakana ? QStringLiteral("Form44") : QStringLiteral("Form3");
        const std::vector<CourseRow> table = katakana ? courseTable(45, 65) : courseTable(4, 24);
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&](const CourseRow &r) { return r.target == name; });
        QVERIFY(row != table.end());
        QCOMPARE(row->direction, 2);
        ScreenDriver driver;
        driver.start();
        // Kana, then the script's entry of the submenu.
        driver.moveTo(QStringLiteral("Form2"), QStringLiteral("Image2"));
        driver.moveTo(QStringLiteral("Form2"), image(katakana ? 8 : 6));
        driver.click(QStringLiteral("Form2"), image(katakana ? 9 : 7));
        QCOMPARE(driver.visibleScreens(), QStringList{hub});
        driver.click(hub, QStringLiteral("Option%1").arg(row->tileset));
        driver.click(hub, QStringLiteral("Label4"));
        driver.raiseFlags(hub, row->firstFlag, row->secondFlag);
        driver.click(hub, QStringLiteral("Command1"));
        QCOMPARE(driver.visibleScreens(), QStringList{name});
        QVERIFY(dynamic_cast<MatchingBoard *>(&driver.screen(name)));
        // "back" returns to the hub it came from.
        driver.click(name, QStringLiteral("Command3"));
        QCOMPARE(driver.visibleScreens(), QStringList{hub});
    }

    // Every slot with every tile, in both click orders, on a board cleared in between.
    void everySlotWithEveryTile()
    {
        const QString board = QStringLiteral("Form24");
        ScreenDriver driver;
        driver.start();
        driver.registry().showScreen(board);
        driver.registry().hideScreen(QStringLiteral("Form2"));
        const BoardData data = dataOf(driver, board);
        for (int order = 0; order < 2; ++order) {
            for (int k = 2; k <= 16; ++k) {
                for (int j = 17; j <= 31; ++j) {
                    const quint32 tilePicture = imageOf(driver, board, j).picture()->handle();
                    if (order == 0) {
                        driver.click(board, image(k));
                        QCOMPARE(shownFrames(driver, board), QStringList{shape(k + 32)});
                        driver.click(board, image(j));
                    } else {
                        driver.click(board, image(j));
                        QCOMPARE(shownFrames(driver, board), QStringList{shape(j + 32)});
                        driver.click(board, image(k));
                    }
                    QCOMPARE(imageOf(driver, board, k).picture()->handle(), tilePicture);
                    QCOMPARE(imageOf(driver, board, k).rect().size(),
                             imageOf(driver, board, j).picture()->size());
                    for (int t = 17; t <= 31; ++t) {
                        QCOMPARE(driver.isShown(board, image(t)), t != j);
                    }
                    QCOMPARE(shownFrames(driver, board), QStringList());
                    driver.click(board, QStringLiteral("Command1"));
                    QString expected(15, QLatin1Char('R'));
                    if (data.answerKey[k - 2] == j) {
                        expected[k - 2] = QLatin1Char('G');
                    }
                    QCOMPARE(slotColours(driver, board), expected);
                    // "back" clears the board; show it again for the next pair.
                    driver.click(board, QStringLiteral("Command3"));
                    driver.registry().hideScreen(data.hub());
                    driver.registry().showScreen(board);
                }
            }
        }
    }

    void checkOnAFreshAndAFullBoard()
    {
        const QString board = recordNames(QStringLiteral("boards")).first();
        ScreenDriver driver;
        driver.registry().showScreen(board);
        driver.click(board, QStringLiteral("Command1"));
        QCOMPARE(slotColours(driver, board), QString(15, QLatin1Char('R')));
        driver.click(board, QStringLiteral("Command1"));
        QCOMPARE(slotColours(driver, board), QString(15, QLatin1Char('R')));
        fillAllRight(driver, board);
        driver.click(board, QStringLiteral("Command1"));
        // Green over red everywhere; check B also hides the red ones.
        const QChar shown = dataOf(driver, board).checkHidesWrong ? QLatin1Char('G') : QLatin1Char('g');
        QCOMPARE(slotColours(driver, board), QString(15, shown));
    }

    void wrongThenRight_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QChar>("after");
        // One board of each check kind that stands.
        QSet<bool> kinds;
        for (const QString &name : recordNames(QStringLiteral("boards"))) {
            const BoardData data =
                BoardData::fromRecords(screendata::records(QStringLiteral("boards")), name);
            if (!kinds.contains(data.checkHidesWrong)) {
                kinds.insert(data.checkHidesWrong);
                QTest::newRow(qPrintable(name))
                    << name << (data.checkHidesWrong ? QChar('G') : QChar('g'));
            }
        }
    }

    void wrongThenRight()
    {
        QFETCH(QString, board);
        QFETCH(QChar, after);
        ScreenDriver driver;
        driver.registry().showScreen(board);
        const BoardData data = dataOf(driver, board);
        const int expected = data.answerKey[0];
        const int other = expected == 17 ? 18 : 17;
        driver.click(board, image(2));
        driver.click(board, image(other));
        driver.click(board, QStringLiteral("Command1"));
        QCOMPARE(slotColours(driver, board).at(0), QChar('R'));

        // The right tile over the wrong one: green; the wrong tile stays out of the pool.
        driver.click(board, image(expected));
        driver.click(board, image(2));
        driver.click(board, QStringLiteral("Command1"));
        QCOMPARE(slotColours(driver, board).at(0), after);
        QVERIFY(!driver.isShown(board, image(other)));

        // Another tile over a green slot: it stays green until cleared.
        int third = 17;
        while (third == expected || third == other) {
            ++third;
        }
        driver.click(board, image(2));
        driver.click(board, image(third));
        driver.click(board, QStringLiteral("Command1"));
        QVERIFY(driver.isShown(board, shape(4)));
    }

    void clickFamilies()
    {
        const QString board = QStringLiteral("Form24");
        ScreenDriver driver;
        driver.registry().showScreen(board);
        // Two slots in a row: only the second is selected; a click on it again keeps it.
        driver.click(board, image(2));
        driver.click(board, image(9));
        driver.click(board, image(9));
        QCOMPARE(shownFrames(driver, board), QStringList{shape(41)});
        // A tile then another tile: the second is selected, the first stays in the pool.
        ScreenDriver other;
        other.registry().showScreen(board);
        other.click(board, image(20));
        other.click(board, image(25));
        QCOMPARE(shownFrames(other, board), QStringList{shape(57)});
        QVERIFY(other.isShown(board, image(20)));
        // Clicks on a caption, the pool's panel or a frame's edge off the pictures do nothing.
        other.click(board, QStringLiteral("Label3"));
        other.clickAt(board, QPoint(6200 / 15, 4800 / 15));
        QCOMPARE(shownFrames(other, board), QStringList{shape(57)});
        // The shown frame lies over the tile, yet the click reaches the tile under it.
        other.click(board, image(25));
        QCOMPARE(shownFrames(other, board), QStringList{shape(57)});
    }

    // Many learners double-click by habit. On a picture that is one click: a slot double-clicked
    // with a tile selected takes the tile once and is not selected after it, so the next tile
    // clicked is selected, not dropped over the first. A push button takes it as two clicks.
    void aDoubleClick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("tileSelectedFirst");
        QTest::addColumn<int>("clicks");
        QTest::addRow("slot with a tile selected") << image(2) << true << 1;
        QTest::addRow("tile") << image(17) << false << 1;
        QTest::addRow("try again") << QStringLiteral("Command2") << false << 2;
    }

    void aDoubleClick()
    {
        QFETCH(QString, control);
        QFETCH(bool, tileSelectedFirst);
        QFETCH(int, clicks);
        const QString board = QStringLiteral("Form24");
        // The same board twice: one double-clicked, the other clicked as often as that counts.
        // The flags stand at (True, True), where "try again" stays; the clock is held, so that
        // they do not move.
        toolkit::Timer::holdClock(true);
        const auto release = qScopeGuard([] { toolkit::Timer::holdClock(false); });
        auto play = [&](bool doubleClick, int &handled) {
            ScreenDriver driver;
            driver.registry().showScreen(board);
            driver.raiseFlags(board, true, true);
            countClicks(driver.control(board, control), handled);
            if (tileSelectedFirst) {
                driver.click(board, image(17));
            }
            if (doubleClick) {
                driver.doubleClick(board, control);
            } else {
                for (int i = 0; i < clicks; ++i) {
                    driver.click(board, control);
                }
            }
            driver.click(board, image(18));
            return boardState(driver, board);
        };
        int doubleClicked = 0;
        int clicked = 0;
        const QStringList afterDoubleClick = play(true, doubleClicked);
        QCOMPARE(doubleClicked, clicks);
        QCOMPARE(afterDoubleClick, play(false, clicked));
    }

    void aFilledSlotGrowsToItsTile()
    {
        const QString board = QStringLiteral("Form24");
        ScreenDriver driver;
        driver.registry().showScreen(board);
        // Tile Image17 ("e", 28 x 35 pixels) into slot Image2, 34 x 34 before.
        driver.click(board, image(17));
        driver.click(board, image(2));
        const QRect slot = imageOf(driver, board, 2).rect();
        QCOMPARE(slot.size(), QSize(28, 35));
        // The last row of the grown picture takes clicks: the slot is selected.
        driver.clickAt(board, QPoint(slot.left() + 2, slot.bottom()));
        QCOMPARE(shownFrames(driver, board), QStringList{shape(34)});
    }

    void aTilePlacedOverAnotherStaysHiddenUntilCleared()
    {
        const QString board = QStringLiteral("Form24");
        ScreenDriver driver;
        driver.registry().showScreen(board);
        driver.click(board, image(2));
        driver.click(board, image(27));
        driver.click(board, image(2));
        driver.click(board, image(28));
        QCOMPARE(imageOf(driver, board, 2).picture()->handle(),
                 imageOf(driver, board, 28).picture()->handle());
        QVERIFY(!driver.isShown(board, image(27)));
        QVERIFY(!driver.isShown(board, image(28)));

        // "try again" that stays clears it: every tile back, every slot the one spare blank.
        driver.raiseFlags(board, true, true);
        driver.click(board, QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{board});
        for (int j = 17; j <= 31; ++j) {
            QVERIFY(driver.isShown(board, image(j)));
        }
        const quint32 spare = imageOf(driver, board, 100).picture()->handle();
        for (int k = 2; k <= 16; ++k) {
            QCOMPARE(imageOf(driver, board, k).picture()->handle(), spare);
        }
        driver.click(board, QStringLiteral("Command1"));
        QCOMPARE(slotColours(driver, board), QString(15, QLatin1Char('R')));
    }

    void leavingClearsAndKeepsTheSelection_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("shown");
        QTest::addRow("try again, staying") << "Form24" << "Command2" << true << true << "Form24";
        QTest::addRow("back") << "Form24" << "Command3" << false << false << "Form3";
        QTest::addRow("back to main") << "Form24" << "Command4" << false << false << "Form2";
        // Moving on to a sister, in the states each board's own table names.
        QTest::addRow("Form27, (F, F)") << "Form27" << "Command2" << false << false << "Form26";
        QTest::addRow("Form30, (F, T)") << "Form30" << "Command2" << false << true << "Form29";
        QTest::addRow("Form33, (T, F)") << "Form33" << "Command2" << true << false << "Form32";
        QTest::addRow("Form35, (F, F)") << "Form35" << "Command2" << false << false << "Form34";
        QTest::addRow("Form66, (T, F)") << "Form66" << "Command2" << true << false << "Form65";
        QTest::addRow("Form84, (F, T)") << "Form84" << "Command2" << false << true << "Form82";
        QTest::addRow("katakana, back") << "Form77" << "Command3" << false << false << "Form44";
    }

    void leavingClearsAndKeepsTheSelection()
    {
        QFETCH(QString, board);
        QFETCH(QString, command);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QString, shown);
        ScreenDriver driver;
        driver.start();
        driver.registry().showScreen(board);
        driver.registry().hideScreen(QStringLiteral("Form2"));
        driver.click(board, image(5));
        driver.click(board, image(19));
        driver.click(board, QStringLiteral("Command1"));
        driver.click(board, image(8)); // slot Image8 selected when leaving
        driver.raiseFlags(board, first, second);
        driver.click(board, command);
        QCOMPARE(driver.visibleScreens(), QStringList{shown});
        if (shown != board) {
            driver.registry().hideScreen(shown);
            driver.registry().showScreen(board);
        }
        QCOMPARE(slotColours(driver, board), QString(15, QLatin1Char('-')));
        QVERIFY(driver.isShown(board, image(19)));
        QCOMPARE(shownFrames(driver, board), QStringList{shape(40)});
        // The selection carries over: the next tile goes into the selected slot.
        driver.click(board, image(31));
        QCOMPARE(imageOf(driver, board, 8).picture()->handle(),
                 imageOf(driver, board, 31).picture()->handle());
    }

    void aFrameBehindItsSlot_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("behind");
        QTest::newRow("Form34") << "Form34" << true;
        // Its katakana twin keeps the frame in front, like every other frame.
        QTest::newRow("Form75") << "Form75" << false;
    }

    // On Form34 the frame of slot Image4 lies behind the slot's picture and caption: it shows
    // only where they leave it free, and a click on the picture still selects the slot. Its
    // katakana twin does not take that over.
    void aFrameBehindItsSlot()
    {
        QFETCH(QString, board);
        QFETCH(bool, behind);
        ScreenDriver driver;
        driver.registry().showScreen(board);
        const QColor frame(0x40, 0x40, 0x40);
        const auto colourAt = [&](QPoint p) {
            return QColor(driver.screen(board).grab().toImage().pixel(p));
        };
        // The corner of the picture lies on the frame's corner.
        const toolkit::Image &slot = imageOf(driver, board, 4);
        driver.clickAt(board, slot.rect().topLeft());
        QCOMPARE(shownFrames(driver, board), QStringList{shape(36)});
        QCOMPARE(colourAt(slot.rect().topLeft()),
                 behind ? QColor(slot.picture()->image().pixel(0, 0)) : frame);
        // The right edge runs under the caption; the bottom edge lies free.
        const QRect cell = driver.control(board, shape(36)).rect();
        const QRect caption = driver.control(board, QStringLiteral("Label4")).rect();
        QCOMPARE(colourAt({cell.right(), caption.center().y()}) != frame, behind);
        QCOMPARE(colourAt({cell.left() + 20, cell.bottom()}), frame);
        // Every other slot's frame lies over its picture.
        const QPoint corner = imageOf(driver, board, 3).rect().topLeft();
        driver.clickAt(board, corner);
        QCOMPARE(shownFrames(driver, board), QStringList{shape(35)});
        QCOMPARE(colourAt(corner), frame);
    }

    // Form65's tile Image18 stands 120 twips right of its grid place while its frame stays there:
    // the picture is drawn at its own place, the strip of frame left of it takes no click, and a
    // placed Image18 lies at the slot's corner like any tile.
    void aTileOffItsGrid()
    {
        const QString board = QStringLiteral("Form65");
        ScreenDriver driver;
        driver.registry().showScreen(board);
        const toolkit::Image &tile = imageOf(driver, board, 18);
        QCOMPARE(tile.rect().topLeft(), QPoint(4320 / 15, 2040 / 15));
        QCOMPARE(driver.control(board, shape(50)).rect().topLeft(), QPoint(4200 / 15, 2040 / 15));

        const QImage shot = driver.screen(board).grab().toImage();
        const QImage picture = tile.picture()->image();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                QCOMPARE(shot.pixel(tile.rect().topLeft() + QPoint(x, y)), picture.pixel(x, y));
            }
            // Between the grid place and the tile the pool's panel shows.
            QCOMPARE(shot.pixel(4200 / 15 + 4, tile.rect().top() + y), qRgb(0xFF, 0xFF, 0xFF));
        }

        const QPoint strip(4260 / 15, tile.rect().center().y());
        driver.clickAt(board, strip);
        QCOMPARE(shownFrames(driver, board), QStringList());
        driver.click(board, image(18));
        QCOMPARE(shownFrames(driver, board), QStringList{shape(50)});
        // Its twin's tile, on the grid, takes the same click.
        ScreenDriver twin;
        twin.registry().showScreen(QStringLiteral("Form24"));
        twin.clickAt(QStringLiteral("Form24"), strip);
        QCOMPARE(shownFrames(twin, QStringLiteral("Form24")), QStringList{shape(50)});

        driver.click(board, image(7));
        QVERIFY(!driver.isShown(board, image(18)));
        QCOMPARE(imageOf(driver, board, 7).rect(),
                 QRect(MatchingBoard::slotPlace(7) / 15, picture.size()));
        QCOMPARE(imageOf(driver, board, 7).picture()->handle(), tile.picture()->handle());
    }

    void anExtraLine_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("Form66") << "Form66" << true;
        QTest::newRow("its twin Form25") << "Form25" << false;
        QTest::newRow("its sister Form67") << "Form67" << false;
    }

    // Form66 alone draws a fifth line, 2 pixels wide along the top edge from x 2280 to 6480 twips.
    void anExtraLine()
    {
        QFETCH(QString, board);
        QFETCH(bool, drawn);
        ScreenDriver driver;
        driver.registry().showScreen(board);
        QCOMPARE(driver.screen(board).control(QStringLiteral("Line5")) != nullptr, drawn);
        const QImage shot = driver.screen(board).grab().toImage();
        const QRgb line = toolkit::kWindowText;
        const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
        for (int x = 2280 / 15; x < 6480 / 15; ++x) {
            QCOMPARE(shot.pixel(x, 0), drawn ? line : grey);
            QCOMPARE(shot.pixel(x, 1), grey);
        }
        QCOMPARE(shot.pixel(2280 / 15 - 1, 0), grey);
        QCOMPARE(shot.pixel(6480 / 15, 0), grey);
    }

    void firstFocusAndTabOrder_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QStringList>("buttons"); // in the order Tab visits them
        const QStringList up{"Command1", "Command2", "Command3", "Command4"};
        const QStringList down{"Command4", "Command3", "Command2", "Command1"};
        // The boards whose tab order starts at "back to main"; the others start at "Check". Twins
        // do not share it.
        const QSet<int> startAtBackToMain{25, 26, 27, 29, 30, 31, 40, 41, 42, 43,
                                          65, 69, 73, 74, 75, 76, 77, 78, 79, 80};
        for (const QString &name : recordNames(QStringLiteral("boards"))) {
            QTest::newRow(qPrintable(name))
                << name << (startAtBackToMain.contains(formNumber(name)) ? down : up);
        }
    }

    // The first button in a board's tab order holds the focus when its window first opens.
    void firstFocusAndTabOrder()
    {
        QFETCH(QString, board);
        QFETCH(QStringList, buttons);
        ScreenDriver driver;
        driver.registry().showScreen(board);
        toolkit::Window &window = driver.screen(board);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList visited;
        for (int i = 0; i <= buttons.size(); ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, buttons + QStringList{buttons.first()});
    }
};

QTEST_MAIN(TstBoard)
#include "tst_board.moc"
