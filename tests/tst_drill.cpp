/*
 * Checks the reading-drill screens through a ScreenDriver that shows, types into, clicks and
 * inspects screens by name. One record-driven test walks the data of every drill: script, tab
 * order, answer key, pictures and try-again table. The other tests exercise behaviour on chosen
 * drills: exact marking of one cell, markers that only accumulate, the try-again jump to a sister
 * drill, leaving with or without clearing, and a katakana drill kept alive while hidden. The
 * helpers at the top split a form number into script, tileset and variant. Each test builds its
 * own driver, so no screen state passes between tests.
 */
#include "screens/common/ScreenData.h"
#include "screens/drill/ReadingDrill.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QtTest>

namespace {

// The readings of each tileset, typed here as the test's own oracle.
const QStringList kTilesetReadings[] = {
    QStringLiteral("a i u e o ka ki ku ke ko sa si su se so").split(' '),
    QStringLiteral("ta ti tu te to na ni nu ne no ha hi hu he ho").split(' '),
    QStringLiteral("ma mi mu me mo ya yu yo ra ri ru re ro wa wo n").split(' '),
    QStringLiteral("ga gi gu ge go za zi zu ze zo da di du de do ba bi bu be bo pa pi pu pe po")
        .split(' '),
};

// The readings held by each review drill of tileset 5, variants 1 to 4; a katakana review drill
// holds those of its hiragana twin.
const QStringList kReviewReadings[] = {
    QStringLiteral("u e ka ki ku ko su ta te na mi me yo ri ro wa n ge zu zo da do ba be pu")
        .split(' '),
    QStringLiteral("a o ka ke sa tu to ni nu no he ma mo ya ru wo ga gu za zi du bi pa pi pe")
        .split(' '),
    QStringLiteral("i u ka ku si se so ti ne hi ho mi mu yu ra re wo gi go ze di de bu bo po")
        .split(' '),
    QStringLiteral("a e ke si su so ta no ha ho ma mi mu ya yu ra re wo n gu za de do be pi")
        .split(' '),
};

// Form numbers from 45 up count as katakana drills here, and smaller ones as hiragana.
bool isKatakana(int n)
{
    return n >= 45;
}

// Subtracts the script's first drill number, then groups by four: 4 gives tileset 1, 23 gives (23
// - 4) / 4 + 1 = 5, and 59 gives (59 - 45) / 4 + 1 = 4.
int tilesetOf(int n)
{
    return (n - (isKatakana(n) ? 45 : 4)) / 4 + 1;
}

// Gives the position within the group of four, counting from 1: 4 gives 1, and 59 gives (59 - 45)
// % 4 + 1 = 3.
int variantOf(int n)
{
    return (n - (isKatakana(n) ? 45 : 4)) % 4 + 1;
}

// The reference dynamic_cast throws std::bad_cast if the named screen is not a ReadingDrill, which
// fails the running test.
ReadingDrill &drill(ScreenDriver &driver, const QString &name)
{
    return dynamic_cast<ReadingDrill &>(driver.screen(name));
}

// Which cells show green, red or nothing: "G", "R" or "-" per cell.
QString cellColours(ScreenDriver &driver, const QString &name)
{
    const int n = drill(driver, name).data().cells;
    QString colours;
    for (int k = 1; k <= n; ++k) {
        // The right marker is looked at first, so a cell showing both markers counts as "G";
        // markersOnlyAccumulate relies on this to see that green is kept.
        if (driver.isShown(name, ReadingDrill::rightMarkerName(n, k))) {
            colours += QLatin1Char('G');
        } else if (driver.isShown(name, ReadingDrill::wrongMarkerName(n, k))) {
            colours += QLatin1Char('R');
        } else {
            colours += QLatin1Char('-');
        }
    }
    return colours;
}

// Types each reading of the answer key into its own box, from Text1 onward, so the drill then
// holds a fully right answer.
void typeKey(ScreenDriver &driver, const QString &name)
{
    const QStringList key = drill(driver, name).data().answerKey;
    for (int k = 1; k <= key.size(); ++k) {
        driver.type(name, QStringLiteral("Text%1").arg(k), key[k - 1]);
    }
}

} // namespace

// Each slot starts from a fresh ScreenDriver, so the markers, typed text and flags of one test
// never reach another.
class TstDrill : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all the slots, to set up the application the screens live in.
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
    }

    // Adds one row per record of the "drills" set, so instanceData runs for every drill.
    void instanceData_data()
    {
        addRecordRows(QStringLiteral("drills"));
    }

    // Catches slips in the drills' data: keys, pictures and sisters.
    void instanceData()
    {
        QFETCH(QString, name);
        const int n = formNumber(name);
        ScreenDriver driver;
        driver.registry().createScreen(name);
        const DrillData &data = drill(driver, name).data();

        // The script follows the form number alone: 4 must be hiragana and 45 katakana.
        QCOMPARE(data.script, isKatakana(n) ? QStringLiteral("katakana") : QStringLiteral("hiragana"));
        // The tab order names real controls, every box and button once.
        for (const QString &control : data.tabOrder) {
            QVERIFY2(driver.screen(name).control(control), qPrintable(control));
            QCOMPARE(data.tabOrder.count(control), 1);
        }
        // Counts the Text and Command names in the tab order: one box per cell plus four buttons,
        // so a 15-cell drill needs 19.
        QCOMPARE(data.tabOrder.filter(QRegularExpression("^(Text|Command)\\d+$")).size(),
                 data.cells + 4);
        // Tilesets 1 to 4 must hold exactly their own readings, while tileset 5 is a review drill
        // whose readings depend on the variant.
        const int tileset = tilesetOf(n);
        QStringList sorted = data.answerKey;
        QStringList expected = tileset <= 4 ? kTilesetReadings[tileset - 1]
                                            : kReviewReadings[variantOf(n) - 1];
        // Both lists are sorted before comparing, so this checks which readings the drill holds,
        // not their order in the grid.
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
        if (isKatakana(n)) {
            // A katakana drill's twin is the hiragana form 41 lower, e.g. 45 maps to 4 and 59 to
            // 18; the two keys must match in order, not only as sets.
            const DrillData twin = DrillData::fromRecord(
                screendata::record(QStringLiteral("drills"), form(n - 41)));
            QCOMPARE(data.answerKey, twin.answerKey);
        }

        // Each cell shows the kana its reading names, in the drill's script, at its own size.
        for (int k = 1; k <= data.cells; ++k) {
            // Image controls are numbered one past their cell, so cell 1 is Image2.
            auto &image = dynamic_cast<toolkit::Image &>(
                driver.control(name, QStringLiteral("Image%1").arg(k + 1)));
            // The picture path is built from script and reading, e.g. a "ka" cell in a hiragana
            // drill must load ":/pictures/hiragana/ka.gif".
            QCOMPARE(image.picture()->source(),
                     QStringLiteral(":/pictures/%1/%2.gif").arg(data.script, data.answerKey[k - 1]));
            QVERIFY(!image.picture()->image().isNull());
            // The control must be sized exactly to its picture, which must also have loaded.
            QCOMPARE(image.rect().size(), image.picture()->size());
            // The control's left edge, multiplied by 15, must equal the x that
            // ReadingDrill::cellPlace gives for this cell in a grid of this size.
            QCOMPARE(image.rect().left() * 15, ReadingDrill::cellPlace(data.cells, k).x());
        }

        // "try again": (True, True) first and stays; the other three states once each, each
        // showing one of the other three drills of the same script and tileset.
        QCOMPARE(data.tryAgain.size(), size_t(4));
        // The first row must be the (True, True) state, and its empty target means the drill stays
        // where it is.
        QVERIFY(data.tryAgain[0].firstFlag && data.tryAgain[0].secondFlag);
        QVERIFY(data.tryAgain[0].target.isEmpty());
        // Finds the first form of this drill's group of four: for 59 it is 59 - (14 % 4) = 57, so
        // the expected sisters are 57, 58 and 60.
        const int firstOfSet = n - (n - (isKatakana(n) ? 45 : 4)) % 4;
        QSet<QString> sisters;
        QSet<int> states;
        for (const elements::TryAgainRow &row : data.tryAgain) {
            // Encodes each flag pair as 0 to 3; with exactly four rows, four distinct values mean
            // each state appears once.
            states.insert(row.firstFlag * 2 + row.secondFlag);
            if (!row.target.isEmpty()) {
                sisters.insert(row.target);
            }
        }
        QSet<QString> expectedSisters;
        // Every form of the group except this drill itself must appear as a target.
        for (int v = 0; v < 4; ++v) {
            if (firstOfSet + v != n) {
                expectedSisters.insert(form(firstOfSet + v));
            }
        }
        QCOMPARE(states.size(), 4);
        QCOMPARE(sisters, expectedSisters);
    }

    void checkMarksEachCellExactly_data()
    {
        // Each row types into cell 1 of Form4 and names the colour that cell must show after
        // checking.
        QTest::addColumn<QString>("typed"); // into cell 1, whose reading is "ki"
        QTest::addColumn<QChar>("colour");
        QTest::addRow("right") << "ki" << QChar('G');
        // Only an exact lower-case match counts: an empty box, capitals and blanks all give red.
        QTest::addRow("empty") << "" << QChar('R');
        QTest::addRow("capital first") << "Ki" << QChar('R');
        QTest::addRow("capitals") << "KI" << QChar('R');
        QTest::addRow("blank after") << "k " << QChar('R');
        QTest::addRow("blank") << " " << QChar('R');
        // The box holds at most two characters, so typing "kii" still ends up marked right.
        QTest::addRow("third letter refused") << "kii" << QChar('G');
    }

    void checkMarksEachCellExactly()
    {
        QFETCH(QString, typed);
        QFETCH(QChar, colour);
        ScreenDriver driver;
        driver.registry().showScreen(QStringLiteral("Form4"));
        driver.type(QStringLiteral("Form4"), QStringLiteral("Text1"), typed);
        // The two-character limit is checked for every row, not only the three-letter one.
        QVERIFY(driver.text(QStringLiteral("Form4"), QStringLiteral("Text1")).size() <= 2);
        driver.click(QStringLiteral("Form4"), QStringLiteral("Command1"));
        QCOMPARE(cellColours(driver, QStringLiteral("Form4")).at(0), colour);
    }

    void markersOnlyAccumulate_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : recordNames(QStringLiteral("drills"))) {
            const int cells = DrillData::fromRecord(
                                  screendata::record(QStringLiteral("drills"), name)).cells;
            // One drill of each grid is enough for the design's behaviour.
            static QSet<int> grids;
            // The set is static, so it lasts across the loop and keeps only the first drill, in
            // record order, for each number of cells.
            if (!grids.contains(cells)) {
                grids.insert(cells);
                QTest::newRow(qPrintable(name)) << name;
            }
        }
    }

    void markersOnlyAccumulate()
    {
        QFETCH(QString, name);
        ScreenDriver driver;
        driver.registry().showScreen(name);
        const int n = drill(driver, name).data().cells;
        // A newly shown drill has no markers at all.
        QCOMPARE(cellColours(driver, name), QString(n, QLatin1Char('-')));
        driver.click(name, QStringLiteral("Command1"));
        // Checking with every box empty marks every cell wrong.
        QCOMPARE(cellColours(driver, name), QString(n, QLatin1Char('R')));

        // Wrong, then right: green. Right, then wrong: still green until cleared.
        typeKey(driver, name);
        // After the full key is typed, every cell turns green, even though its wrong marker was
        // shown before.
        driver.click(name, QStringLiteral("Command1"));
        QCOMPARE(cellColours(driver, name), QString(n, QLatin1Char('G')));
        // Text1 is emptied through the TextBox itself, then given a wrong reading and checked
        // twice.
        auto &box = dynamic_cast<toolkit::TextBox &>(driver.control(name, QStringLiteral("Text1")));
        box.clear();
        driver.type(name, QStringLiteral("Text1"), QStringLiteral("zz"));
        driver.click(name, QStringLiteral("Command1"));
        driver.click(name, QStringLiteral("Command1"));
        QCOMPARE(cellColours(driver, name), QString(n, QLatin1Char('G')));
        // Cell 1 shows its wrong marker as well as its green one, so markers are only added and
        // never taken away.
        QVERIFY(driver.isShown(name, ReadingDrill::wrongMarkerName(n, 1)));
        // Checking never moves the learner to another screen.
        QCOMPARE(driver.visibleScreens(), QStringList{name});
    }

    void tryAgain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("shown");
        QTest::addRow("Form4 TT stays") << "Form4" << true << true << "Form4";
        QTest::addRow("Form4 TF") << "Form4" << true << false << "Form5";
        QTest::addRow("Form4 FT") << "Form4" << false << true << "Form6";
        QTest::addRow("Form4 FF") << "Form4" << false << false << "Form7";
        QTest::addRow("Form5 FT") << "Form5" << false << true << "Form4";
        QTest::addRow("Form46 FT") << "Form46" << false << true << "Form47";
        QTest::addRow("Form7 FF") << "Form7" << false << false << "Form4";
        QTest::addRow("Form48 FF") << "Form48" << false << false << "Form47";
        // 16 cells: cell 16 is cleared too.
        QTest::addRow("Form14 TT stays") << "Form14" << true << true << "Form14";
        QTest::addRow("Form14 FT") << "Form14" << false << true << "Form13";
        QTest::addRow("Form14 FF") << "Form14" << false << false << "Form15";
        // 25 cells: (False, False) goes to the second sister and (False, True) to the third.
        QTest::addRow("Form59 TT stays") << "Form59" << true << true << "Form59";
        QTest::addRow("Form59 TF") << "Form59" << true << false << "Form57";
        QTest::addRow("Form59 FF") << "Form59" << false << false << "Form58";
        QTest::addRow("Form59 FT") << "Form59" << false << true << "Form60";
    }

    void tryAgain()
    {
        QFETCH(QString, name);
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QString, shown);
        ScreenDriver driver;
        // The sister was visited before and keeps what was typed there.
        if (shown != name) {
            // The sister is shown, typed into and hidden again before the drill opens, so the
            // drill is the only visible screen when Command2 is clicked.
            driver.registry().showScreen(shown);
            driver.type(shown, QStringLiteral("Text2"), QStringLiteral("no"));
            driver.registry().hideScreen(shown);
        }
        driver.registry().showScreen(name);
        typeKey(driver, name);
        driver.click(name, QStringLiteral("Command1"));
        // The flags are set after the check, so the state Command2 reads is exactly the row's
        // pair.
        driver.raiseFlags(name, first, second);

        // Command2 is the try-again button; for (True, True) the drill itself stays the only
        // visible screen.
        driver.click(name, QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{shown});
        const int n = drill(driver, name).data().cells;
        // The drill that was left has every marker and every box cleared, whichever screen is now
        // shown.
        QCOMPARE(cellColours(driver, name), QString(n, QLatin1Char('-')));
        for (int k = 1; k <= n; ++k) {
            QCOMPARE(driver.text(name, QStringLiteral("Text%1").arg(k)), QString());
        }
        // Cleared for good: Undo in a box brings no answer back.
        driver.undo(name, QStringLiteral("Text1"));
        QCOMPARE(driver.text(name, QStringLiteral("Text1")), QString());
        if (shown != name) {
            QCOMPARE(driver.text(shown, QStringLiteral("Text2")), QStringLiteral("no"));
        }
        // The flags are read, never changed.
        const bool firstNow = driver.isShown(name, n == 25 ? QStringLiteral("Shape56") : QStringLiteral("Shape35"));
        QCOMPARE(firstNow, first);
    }

    void leaving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shown");
        for (const QString &name : recordNames(QStringLiteral("drills"))) {
            const DrillData data =
                DrillData::fromRecord(screendata::record(QStringLiteral("drills"), name));
            // One drill for each kind of leaving, for each way out.
            static QSet<QString> kinds;
            // The kind joins script and leaving behaviour, e.g. "hiraganaclears"; the static set
            // keeps the first drill of each kind, giving two rows for each.
            const QString kind = data.script + (data.clearOnLeave ? "clears" : "keeps");
            if (!kinds.contains(kind)) {
                kinds.insert(kind);
                // Command3 goes back to the drill's hub, and Command4 goes to Form2.
                QTest::newRow(qPrintable(name + " back")) << name << "Command3" << data.hub();
                QTest::newRow(qPrintable(name + " back to main")) << name << "Command4" << "Form2";
            }
        }
    }

    void leaving()
    {
        QFETCH(QString, name);
        QFETCH(QString, command);
        QFETCH(QString, shown);
        ScreenDriver driver;
        // The driver starts like the application, then Form2 is hidden, so the drill is the only
        // visible screen before it is left.
        driver.start();
        driver.registry().showScreen(name);
        driver.registry().hideScreen(QStringLiteral("Form2"));
        const DrillData data = drill(driver, name).data();
        driver.type(name, QStringLiteral("Text1"), data.answerKey[0]);
        driver.click(name, QStringLiteral("Command1"));
        // Only cell 1 holds its right reading, so a 15-cell drill reads "G" followed by fourteen
        // "R".
        const QString marked = cellColours(driver, name);

        driver.click(name, command);
        QCOMPARE(driver.visibleScreens(), QStringList{shown});
        // Hiding the target and showing the drill again acts as a return visit.
        driver.registry().hideScreen(shown);
        driver.registry().showScreen(name);
        // A clearing drill must come back empty, with no undo history that recovers the answer and
        // no markers; a keeping drill keeps its text and markers unchanged.
        if (data.clearOnLeave) {
            QCOMPARE(driver.text(name, QStringLiteral("Text1")), QString());
            driver.undo(name, QStringLiteral("Text1"));
            QCOMPARE(driver.text(name, QStringLiteral("Text1")), QString());
            QCOMPARE(cellColours(driver, name), QString(data.cells, QLatin1Char('-')));
        } else {
            QCOMPARE(driver.text(name, QStringLiteral("Text1")), data.answerKey[0]);
            QCOMPARE(cellColours(driver, name), marked);
        }
    }

    void openedFromTheHubAndKeptWhileHidden()
    {
        ScreenDriver driver;
        driver.start();
        // Hovers Image2 and then Image8 on Form2 and clicks Image9, the same steps openHub in the
        // hub tests uses to reach Form44.
        driver.moveTo(QStringLiteral("Form2"), QStringLiteral("Image2"));
        driver.moveTo(QStringLiteral("Form2"), QStringLiteral("Image8"));
        driver.click(QStringLiteral("Form2"), QStringLiteral("Image9"));
        driver.click(QStringLiteral("Form44"), QStringLiteral("Option1"));
        driver.click(QStringLiteral("Form44"), QStringLiteral("Label3"));
        // With tileset 1, Label3 and flags (True, True), Command1 opens Form45.
        driver.raiseFlags(QStringLiteral("Form44"), true, true);
        driver.click(QStringLiteral("Form44"), QStringLiteral("Command1"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form45"});

        // "xx" in cell 3 is wrong and the other boxes are empty, so checking marks all 15 cells
        // red.
        driver.type(QStringLiteral("Form45"), QStringLiteral("Text3"), QStringLiteral("xx"));
        driver.click(QStringLiteral("Form45"), QStringLiteral("Command1"));
        driver.click(QStringLiteral("Form45"), QStringLiteral("Command3"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form44"});
        // The screen object can still be reached after Command3 hid it, and both of its timers
        // keep running.
        toolkit::Window &hidden = driver.screen(QStringLiteral("Form45"));
        QVERIFY(hidden.timer(QStringLiteral("Timer1"))->isEnabled());
        QVERIFY(hidden.timer(QStringLiteral("Timer2"))->isEnabled());

        // The flags may have changed on their timers since, so whichever drill Command1 opens is
        // hidden before Form45 is shown directly.
        driver.click(QStringLiteral("Form44"), QStringLiteral("Command1"));
        driver.registry().hideScreen(driver.visibleScreens().value(0));
        driver.registry().showScreen(QStringLiteral("Form45"));
        QCOMPARE(driver.text(QStringLiteral("Form45"), QStringLiteral("Text3")), QStringLiteral("xx"));
        // Both the typed text and the markers are still there after the drill was hidden and shown
        // again.
        QCOMPARE(cellColours(driver, QStringLiteral("Form45")), QString(15, QLatin1Char('R')));
    }
};

QTEST_MAIN(TstDrill)
#include "tst_drill.moc"
