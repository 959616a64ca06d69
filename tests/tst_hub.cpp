/*
 * Checks the two course hubs, Form3 for hiragana and Form44 for katakana, which the helpers at the
 * top reach from Form2. The tests pick a tileset option and a direction label, set the two flags,
 * and expect Command1 to open exactly one target. They also check that incomplete choices do
 * nothing, that choices replace only their own kind and survive leaving, and that the keyboard can
 * choose. The remaining tests check that the flag timers run while the hub is hidden and that the
 * course table maps forty choices to forty screens.
 */
#include "screens/menu/CourseHub.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QtTest>

namespace {

QString hubOf(const QString &script)
{
    // Any script other than "hiragana" maps to Form44.
    return script == QLatin1String("hiragana") ? QStringLiteral("Form3") : QStringLiteral("Form44");
}

// Opens a hub from the menu, as the learner does.
void openHub(ScreenDriver &driver, const QString &hub)
{
    // Image2 is hovered first; then the script's own image is hovered and its partner clicked:
    // Image6 and Image7 for Form3, Image8 and Image9 otherwise.
    driver.moveTo(QStringLiteral("Form2"), QStringLiteral("Image2"));
    const bool hiragana = hub == QLatin1String("Form3");
    driver.moveTo(QStringLiteral("Form2"), hiragana ? QStringLiteral("Image6") : QStringLiteral("Image8"));
    driver.click(QStringLiteral("Form2"), hiragana ? QStringLiteral("Image7") : QStringLiteral("Image9"));
}

// Brings the hub's flags from (False, False) to the wanted pair by their own timers' ticks.
QStringList shownPreviews(const ScreenDriver &driver, const QString &hub)
{
    // Collects, in order from Image2 to Image6, the names of the preview images the hub shows; the
    // tests compare the result with one name or with none.
    QStringList shown;
    for (int i = 2; i <= 6; ++i) {
        if (driver.isShown(hub, QStringLiteral("Image%1").arg(i))) {
            shown << QStringLiteral("Image%1").arg(i);
        }
    }
    return shown;
}

} // namespace

// Each slot uses its own started driver, so hub choices and flags never carry from one slot to the
// next.
class TstHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
    }

    void startOpensTheChosenScreen_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("tileset");
        QTest::addColumn<QString>("direction"); // the direction label clicked
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("target");
        // Rows give script, tileset option, direction label, flag pair and the one screen Command1
        // must show; e.g. hiragana tileset 2 with (False, True) opens Form10, four past Form6 for
        // tileset 1.
        QTest::addRow("a-so reading, TT") << "hiragana" << 1 << "Label3" << true << true << "Form4";
        QTest::addRow("a-so reading, TF") << "hiragana" << 1 << "Label3" << true << false << "Form5";
        QTest::addRow("a-so reading, FT") << "hiragana" << 1 << "Label3" << false << true << "Form6";
        QTest::addRow("a-so reading, FF") << "hiragana" << 1 << "Label3" << false << false << "Form7";
        QTest::addRow("ta-ho reading, FT") << "hiragana" << 2 << "Label3" << false << true << "Form10";
        QTest::addRow("ga-po reading, TF") << "hiragana" << 4 << "Label3" << true << false << "Form17";
        QTest::addRow("all reading, FF") << "hiragana" << 5 << "Label3" << false << false << "Form23";
        QTest::addRow("a-so matching, TT") << "hiragana" << 1 << "Label4" << true << true << "Form24";
        QTest::addRow("ma-wo matching, FT") << "hiragana" << 3 << "Label4" << false << true << "Form34";
        QTest::addRow("all matching, FF") << "hiragana" << 5 << "Label4" << false << false << "Form43";
        QTest::addRow("katakana a-so reading, TT")
            << "katakana" << 1 << "Label3" << true << true << "Form45";
        QTest::addRow("katakana ga-po reading, TF")
            << "katakana" << 4 << "Label3" << true << false << "Form58";
        QTest::addRow("katakana ta-ho matching, FF")
            << "katakana" << 2 << "Label4" << false << false << "Form72";
        QTest::addRow("katakana all matching, TT")
            << "katakana" << 5 << "Label4" << true << true << "Form81";
        QTest::addRow("katakana all matching, FF")
            << "katakana" << 5 << "Label4" << false << false << "Form84";
    }

    void startOpensTheChosenScreen()
    {
        QFETCH(QString, script);
        QFETCH(int, tileset);
        QFETCH(QString, direction);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QString, target);
        ScreenDriver driver;
        driver.start();
        const QString hub = hubOf(script);
        openHub(driver, hub);
        // Option1 to Option5 pick tilesets 1 to 5.
        driver.click(hub, QStringLiteral("Option%1").arg(tileset));
        driver.click(hub, direction);
        // The flags are set last, so Command1 reads exactly the row's pair.
        driver.raiseFlags(hub, first, second);
        driver.click(hub, QStringLiteral("Command1"));
        QCOMPARE(driver.visibleScreens(), QStringList{target});
        // After the target opens, the hub is hidden but still exists.
        QVERIFY(driver.exists(hub));
    }

    void startWithoutAWholeChoiceDoesNothing()
    {
        ScreenDriver driver;
        driver.start();
        const QString hub = QStringLiteral("Form3");
        openHub(driver, hub);
        // A newly opened hub shows no preview and neither direction shape.
        QCOMPARE(shownPreviews(driver, hub), QStringList());
        QVERIFY(!driver.isShown(hub, QStringLiteral("Shape1")));
        QVERIFY(!driver.isShown(hub, QStringLiteral("Shape2")));
        driver.click(hub, QStringLiteral("Command1"));
        QCOMPARE(driver.visibleScreens(), QStringList{hub});

        // Choosing a tileset alone is not enough to start.
        driver.click(hub, QStringLiteral("Option2"));
        driver.click(hub, QStringLiteral("Command1"));
        QCOMPARE(driver.visibleScreens(), QStringList{hub});

        // A second driver starts with no tileset chosen, so a direction alone can be tried; the
        // first driver's hub still holds Option2.
        ScreenDriver other;
        other.start();
        openHub(other, hub);
        other.click(hub, QStringLiteral("Label4"));
        other.click(hub, QStringLiteral("Command1"));
        QCOMPARE(other.visibleScreens(), QStringList{hub});
    }

    void choicesReplaceEachOtherOfTheirKindOnly()
    {
        ScreenDriver driver;
        driver.start();
        const QString hub = QStringLiteral("Form44");
        openHub(driver, hub);
        driver.click(hub, QStringLiteral("Label3"));
        driver.click(hub, QStringLiteral("Option2"));
        // Option4 replaces Option2, leaving only its own preview, Image5, since option k shows
        // Image k+1.
        driver.click(hub, QStringLiteral("Option4"));
        QCOMPARE(shownPreviews(driver, hub), QStringList{"Image5"});
        QVERIFY(driver.isShown(hub, QStringLiteral("Shape1")));
        // Switching direction swaps Shape1 for Shape2 but keeps the tileset preview.
        driver.click(hub, QStringLiteral("Label4"));
        QVERIFY(!driver.isShown(hub, QStringLiteral("Shape1")));
        QVERIFY(driver.isShown(hub, QStringLiteral("Shape2")));
        QCOMPARE(shownPreviews(driver, hub), QStringList{"Image5"});
        driver.click(hub, QStringLiteral("Option1"));
        QCOMPARE(shownPreviews(driver, hub), QStringList{"Image2"});
    }

    void choicesSurviveLeavingAndStayOnTheirHub()
    {
        ScreenDriver driver;
        driver.start();
        openHub(driver, QStringLiteral("Form3"));
        driver.click(QStringLiteral("Form3"), QStringLiteral("Option3"));
        driver.click(QStringLiteral("Form3"), QStringLiteral("Label4"));
        driver.click(QStringLiteral("Form3"), QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form2"});

        openHub(driver, QStringLiteral("Form44"));
        // The katakana hub keeps its own choices, none made yet, so the hiragana choices do not
        // show there.
        QCOMPARE(shownPreviews(driver, QStringLiteral("Form44")), QStringList());
        driver.click(QStringLiteral("Form44"), QStringLiteral("Command2"));

        openHub(driver, QStringLiteral("Form3"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form3"});
        // On return, Option3's preview Image4 and Label4's Shape2 are still shown, and the option
        // still reads as set.
        QCOMPARE(shownPreviews(driver, QStringLiteral("Form3")), QStringList{"Image4"});
        QVERIFY(driver.isShown(QStringLiteral("Form3"), QStringLiteral("Shape2")));
        auto &option = dynamic_cast<toolkit::OptionButton &>(
            driver.control(QStringLiteral("Form3"), QStringLiteral("Option3")));
        QVERIFY(option.value());
    }

    void keyboardChoiceShowsItsPreview()
    {
        ScreenDriver driver;
        driver.start();
        openHub(driver, QStringLiteral("Form3"));
        auto &option = dynamic_cast<toolkit::OptionButton &>(
            driver.control(QStringLiteral("Form3"), QStringLiteral("Option1")));
        option.button()->setFocus();
        // Space on the focused button selects the option just as a click does.
        QTest::keyClick(option.button(), Qt::Key_Space);
        QVERIFY(option.value());
        QCOMPARE(shownPreviews(driver, QStringLiteral("Form3")), QStringList{"Image2"});
    }

    void flagsToggleOnTheirTimersAlsoWhileHidden()
    {
        ScreenDriver driver;
        driver.start();
        openHub(driver, QStringLiteral("Form3"));
        toolkit::Window &hub = driver.screen(QStringLiteral("Form3"));
        // The two flag timers run at 300 and 600 ms, and both flags' shapes start hidden.
        QCOMPARE(hub.timer(QStringLiteral("Timer1"))->interval(), 300);
        QCOMPARE(hub.timer(QStringLiteral("Timer2"))->interval(), 600);
        QVERIFY(!driver.isShown(QStringLiteral("Form3"), QStringLiteral("Shape3")));
        QVERIFY(!driver.isShown(QStringLiteral("Form3"), QStringLiteral("Shape4")));

        // Command2 leaves for Form2, but the hub's timers stay enabled.
        driver.click(QStringLiteral("Form3"), QStringLiteral("Command2"));
        QVERIFY(hub.timer(QStringLiteral("Timer1"))->isEnabled());
        QVERIFY(hub.timer(QStringLiteral("Timer2"))->isEnabled());
        // Real ticks arrive while the hub is hidden.
        QTRY_VERIFY_WITH_TIMEOUT(driver.isShown(QStringLiteral("Form3"), QStringLiteral("Shape3")), 2000);
        // Waits up to 3000 ms, five of Timer2's 600 ms periods, for the second shape to appear.
        QTRY_VERIFY_WITH_TIMEOUT(driver.isShown(QStringLiteral("Form3"), QStringLiteral("Shape4")), 3000);
    }

    void theTableCoversEveryChoiceOnce()
    {
        // Forty distinct choices, forty distinct targets, numbered from the script's first screens.
        for (auto [drill, board] : {std::pair{4, 24}, std::pair{45, 65}}) {
            // The arguments are the script's first drill and first board numbers: 4 and 24 for
            // hiragana, 45 and 65 for katakana.
            const std::vector<CourseRow> rows = courseTable(drill, board);
            QCOMPARE(rows.size(), size_t(40));
            QSet<QString> targets;
            QSet<int> choices;
            for (const CourseRow &row : rows) {
                targets.insert(row.target);
                // Packs a choice into one int, e.g. tileset 3, direction 1 and (False, True) give
                // 300 + 10 + 1 = 311; the values stay distinct while direction is below 10.
                choices.insert(row.tileset * 100 + row.direction * 10 + row.firstFlag * 2 + row.secondFlag);
            }
            QCOMPARE(targets.size(), 40);
            QCOMPARE(choices.size(), 40);
            // The table must reach both the first drill and the last board, board + 19, which is
            // Form43 for hiragana and Form84 for katakana.
            QVERIFY(targets.contains(form(drill)) && targets.contains(form(board + 19)));
        }
    }
};

QTEST_MAIN(TstHub)
#include "tst_hub.moc"
