// A long random walk through the whole program, as a careless learner might take it: clicks and
// double-clicks anywhere, pointer moves over the menu, typing of every kind and taking it back,
// keys on buttons, timers firing, message boxes answered, windows closed (which ends the run; a
// fresh one starts). After every action the rules that must always hold are checked.
//
// The walk is replayable: every choice comes from one seeded generator and the clock is held, so
// timers tick only when the walk fires them. Settings, from the environment:
//   QUILLORA_SOAK_SEED     the seed (default 20261216)
//   QUILLORA_SOAK_ACTIONS  how many actions (default: about a minute's worth)
// A failure prints the seed, the number of the action that broke a rule, the rule and the actions
// before it; run again with that seed and ACTIONS set to that number plus one to replay it.

#include "screens/board/MatchingBoard.h"
#include "screens/drill/ReadingDrill.h"
#include "screens/test/TestStage.h"
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QtTest>

#include <deque>
#include <optional>
#include <random>

namespace {

constexpr quint64 kDefaultSeed = 20261216;
constexpr int kDefaultActions = 130000;
constexpr size_t kHistory = 40;

enum class Kind { Menu, Hub, Drill, Board, Stage, End, Chart };

Kind kindOf(const QString &name)
{
    const int n = formNumber(name);
    if (n == 2) {
        return Kind::Menu;
    }
    if (n == 3 || n == 44) {
        return Kind::Hub;
    }
    if (n == 90 || n == 96) {
        return Kind::End;
    }
    if (n == 97) {
        return Kind::Chart;
    }
    if (n >= 85) {
        return Kind::Stage;
    }
    const bool drill = (n >= 4 && n <= 23) || (n >= 45 && n <= 64);
    return drill ? Kind::Drill : Kind::Board;
}

// Numbers of the controls of one family: Image2..Image16 is {2, 16}.
struct Range
{
    int first;
    int last;
};

// Where the two-click pick and place of a board or a stage lies: its slot and tile pictures and
// the shapes that frame them.
struct PickAndPlaceLayout
{
    Range slotImages;
    Range tileImages;
    Range slotFrames;
    Range tileFrames;
};

std::optional<PickAndPlaceLayout> pickAndPlaceOf(Kind kind)
{
    if (kind == Kind::Board) {
        return PickAndPlaceLayout{{2, 16}, {17, 31}, {34, 48}, {49, 63}};
    }
    if (kind == Kind::Stage) {
        return PickAndPlaceLayout{{19, 21}, {25, 30}, {34, 36}, {13, 18}};
    }
    return std::nullopt;
}

bool isBlank(const toolkit::Picture &picture)
{
    return picture->source() == QLatin1String(":/pictures/blank.gif");
}

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            return true;
        }
    }
    return false;
}

// What a learner may type, paste or compose: readings, capitals, blanks, accents, kana, emoji.
const QStringList kWords = {
    "a", "ka", "si", "tu", "wo", "n", "ba", "pa", "zz", "Ka", "KA", "a ", " a", "  ", "abc",
    "\u00e9", "\u00fc\u00e9", "\u304b", "\u30a2\u30a4", "\U0001F600", "a\U0001F600", "\U0001F600b",
    "\t", "", "x\u0301",
};

class Soak
{
public:
    explicit Soak(quint64 seed)
        : m_random(seed)
    {
        restart();
    }

    // One action, chosen at random for the screen on view; returns what it did.
    QString act();
    // The first rule found broken, or nothing. It notes what the answer boxes hold, so that the
    // next check can tell what changed in them.
    QString brokenRule();

    int restarts = 0;
    QSet<QString> seen;       // screens that were on view after some action
    QStringList messages;     // of the finished runs

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    const T &oneOf(const QList<T> &list) { return list[below(int(list.size()))]; }

    void restart();
    ScreenDriver &driver() { return *m_driver; }
    const ScreenDriver &driver() const { return *m_driver; }
    QString visible() const { return driver().visibleScreens().value(0); }
    toolkit::Window &window(const QString &name) const { return driver().screen(name); }
    QStringList clickable(const QString &name) const;
    QStringList textBoxes(const QString &name) const;

    QString clickAnywhere(const QString &name);
    QString clickControl(const QString &name);
    QString doubleClick(const QString &name, const QString &control, QPoint at);
    QString moveOverMenu();
    QString typeInto(const QString &name);
    QString pressKey(const QString &name);
    QString fireTimer();
    QString answerStageRight(const QString &name);
    QString goSomewhere(const QString &name);
    QString closeWindow(const QString &name);

    QString checkScreen(const QString &name) const;
    QString checkBoxes();
    QStringList slotPictures(const QString &name) const;
    int countShown(const QString &name, Range shapes) const;
    int shownFrames(const QString &name) const;

    std::mt19937_64 m_random;
    std::unique_ptr<ScreenDriver> m_driver;
    // The boxes ("Form4.Text1") the learner edited in the last action, and what every box held
    // after it.
    QSet<QString> m_edited;
    QHash<QString, QString> m_boxTexts;
    // A rule the last action broke, found while it ran.
    QString m_broken;
};

void Soak::restart()
{
    if (m_driver) {
        messages += m_driver->messages;
    }
    m_driver.reset();
    m_driver = std::make_unique<ScreenDriver>();
    m_driver->start();
}

QStringList Soak::clickable(const QString &name) const
{
    QStringList names;
    for (toolkit::Control *c : window(name).controls()) {
        auto *windowless = dynamic_cast<toolkit::WindowlessControl *>(c);
        if (c->isVisible() && (!windowless || windowless->takesMouse())) {
            names << c->name();
        }
    }
    return names;
}

QStringList Soak::textBoxes(const QString &name) const
{
    QStringList names;
    for (toolkit::Control *c : window(name).controls()) {
        if (dynamic_cast<toolkit::TextBox *>(c)) {
            names << c->name();
        }
    }
    return names;
}

QString Soak::act()
{
    m_edited.clear();
    m_broken.clear();
    if (driver().quitRequested) {
        ++restarts;
        restart();
        return QStringLiteral("start a fresh run");
    }
    const QString name = visible();
    seen.insert(name);
    const Kind kind = kindOf(name);
    const int roll = below(1000);
    if (roll < 1) {
        return closeWindow(name);
    }
    if (roll < 150) {
        return fireTimer();
    }
    if (roll < 300) {
        return goSomewhere(name);
    }
    if (kind == Kind::Menu && roll < 600) {
        return moveOverMenu();
    }
    if ((kind == Kind::Drill || kind == Kind::Stage) && roll < 450) {
        return typeInto(name);
    }
    if (roll < 520) {
        return pressKey(name);
    }
    if (roll < 700) {
        return clickAnywhere(name);
    }
    return clickControl(name);
}

QString Soak::goSomewhere(const QString &name)
{
    switch (kindOf(name)) {
    case Kind::Menu: {
        // Through a submenu to one of its entries.
        static const QList<QStringList> ways = {
            {"Image2", "Image6", "Image7"}, {"Image2", "Image8", "Image9"},
            {"Image2", "Image10", "Image11"}, {"Image3", "Image12", "Image13"},
            {"Image3", "Image14", "Image15"}};
        const QStringList &way = oneOf(ways);
        driver().moveTo(name, way[0]);
        driver().moveTo(name, way[1]);
        driver().click(name, way[2]);
        return QStringLiteral("go to Form2.%1").arg(way[2]);
    }
    case Kind::Hub: {
        const int tileset = below(5) + 1;
        const int direction = below(2) + 3;
        driver().click(name, QStringLiteral("Option%1").arg(tileset));
        driver().click(name, QStringLiteral("Label%1").arg(direction));
        driver().click(name, QStringLiteral("Command1"));
        return QStringLiteral("start %1 tileset %2 by Label%3")
            .arg(name)
            .arg(tileset)
            .arg(direction);
    }
    case Kind::Drill: {
        // Knows a few readings, then checks.
        const auto &drill = dynamic_cast<ReadingDrill &>(window(name));
        for (int k = 1; k <= drill.data().cells; ++k) {
            if (chance(40)) {
                driver().type(name, QStringLiteral("Text%1").arg(k), drill.data().answerKey[k - 1]);
                m_edited << QStringLiteral("%1.Text%2").arg(name).arg(k);
            }
        }
        driver().click(name, QStringLiteral("Command1"));
        return QStringLiteral("answer some of %1 and check").arg(name);
    }
    case Kind::Board: {
        const auto &board = dynamic_cast<MatchingBoard &>(window(name));
        const int slot = below(15) + 2;
        driver().click(name, image(slot));
        driver().click(name, image(board.data().answerKey[slot - 2]));
        return QStringLiteral("place the right tile on %1.%2").arg(name, image(slot));
    }
    case Kind::Stage:
        if (chance(50)) {
            return answerStageRight(name);
        }
        // Knows them all and waits for the end.
        answerStageRight(name);
        for (int k = 1; k <= 16 && driver().exists(name); ++k) {
            driver().fireTimer(name, QStringLiteral("Timer%1").arg(k));
        }
        return QStringLiteral("answer %1 as one who knows and wait for its end").arg(name);
    case Kind::End:
        driver().click(name, QStringLiteral("Image4"));
        return QStringLiteral("back to main from %1").arg(name);
    case Kind::Chart:
        driver().click(name, QStringLiteral("Command2"));
        return QStringLiteral("back from the chart");
    }
    return QString();
}

QString Soak::clickAnywhere(const QString &name)
{
    const QSize size = window(name).clientSize();
    const QPoint at(below(size.width()), below(size.height()));
    if (chance(10)) {
        return doubleClick(name, QString(), at);
    }
    driver().clickAt(name, at);
    return QStringLiteral("click %1 at (%2,%3)").arg(name).arg(at.x()).arg(at.y());
}

QString Soak::clickControl(const QString &name)
{
    const QString control = oneOf(clickable(name));
    if (chance(10)) {
        return doubleClick(name, control, driver().placeOf(name, control));
    }
    driver().click(name, control);
    return QStringLiteral("click %1.%2").arg(name, control);
}

QString Soak::doubleClick(const QString &name, const QString &control, QPoint at)
{
    // A double-click that puts a tile into a slot is one click: the slot is not selected after it.
    const QStringList before = slotPictures(name);
    driver().doubleClickAt(name, at);
    if (driver().exists(name) && shownFrames(name) > 0) {
        const QStringList after = slotPictures(name);
        for (qsizetype s = 0; s < after.size(); ++s) {
            if (after[s] != before[s] && !after[s].isEmpty()) {
                m_broken = QStringLiteral("a double-click placed a tile and left a frame shown");
            }
        }
    }
    if (!control.isEmpty()) {
        return QStringLiteral("double-click %1.%2").arg(name, control);
    }
    return QStringLiteral("double-click %1 at (%2,%3)").arg(name).arg(at.x()).arg(at.y());
}

QString Soak::moveOverMenu()
{
    const QString menu = form(2);
    if (chance(30)) {
        const QSize size = window(menu).clientSize();
        const QPoint at(below(size.width()), below(size.height()));
        driver().moveToPoint(menu, at);
        return QStringLiteral("move over Form2 to (%1,%2)").arg(at.x()).arg(at.y());
    }
    const QString control = oneOf(clickable(menu));
    driver().moveTo(menu, control);
    return QStringLiteral("move onto Form2.%1").arg(control);
}

QString Soak::typeInto(const QString &name)
{
    const QString box = oneOf(textBoxes(name));
    const QString text = oneOf(kWords);
    QLineEdit *edit = driver().get<toolkit::TextBox>(name, box).lineEdit();
    const int how = below(5);
    m_edited << name + QLatin1Char('.') + box;
    driver().deliver([&] {
        edit->setFocus();
        if (how == 4) {
            // Takes back what was last done in the box.
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        } else if (how == 0) {
            // Typed: one key press per character, as a keyboard sends it.
            for (const char32_t c : text.toUcs4()) {
                const QString one = QString::fromUcs4(&c, 1);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
                QApplication::sendEvent(edit, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
                QApplication::sendEvent(edit, &release);
            }
        } else if (how == 1) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (how == 2) {
            QInputMethodEvent compose;
            compose.setCommitString(text);
            QApplication::sendEvent(edit, &compose);
        } else {
            // Somewhere in the middle, over a selection, or after emptying the box.
            QTest::keyClick(edit, chance(50) ? Qt::Key_Home : Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Right, chance(50) ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
    });
    if (how == 4) {
        return QStringLiteral("undo in %1.%2").arg(name, box);
    }
    static const char *const ways[] = {"type", "paste", "compose", "paste in the middle"};
    return QStringLiteral("%1 \"%2\" into %3.%4").arg(QLatin1String(ways[how]), text, name, box);
}

QString Soak::pressKey(const QString &name)
{
    static const QList<Qt::Key> keys = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Enter,
                                        Qt::Key_Space, Qt::Key_Escape, Qt::Key_Backtab};
    const Qt::Key key = oneOf(keys);
    QWidget *target = window(name).focusWidget();
    if (!target) {
        target = &window(name);
    }
    const QString targetName = target->objectName();
    if (qobject_cast<QLineEdit *>(target)) {
        m_edited << name + QLatin1Char('.') + targetName; // a space goes into the box
    }
    driver().deliver([&] { QTest::keyClick(target, key); });
    return QStringLiteral("key %1 on %2.%3")
        .arg(QKeySequence(key).toString(), name, targetName);
}

QString Soak::fireTimer()
{
    // A stage's countdown ticks in order; the flags of hubs, drills and boards at random.
    const QStringList live = driver().registry().liveScreens();
    QStringList flagScreens;
    for (const QString &name : live) {
        const Kind kind = kindOf(name);
        if (kind == Kind::Stage) {
            for (int k = 1; k <= 16; ++k) {
                if (window(name).timer(QStringLiteral("Timer%1").arg(k))->isEnabled()) {
                    driver().fireTimer(name, QStringLiteral("Timer%1").arg(k));
                    return QStringLiteral("tick %1.Timer%2").arg(name).arg(k);
                }
            }
        } else if (kind == Kind::Hub || kind == Kind::Drill || kind == Kind::Board) {
            flagScreens << name;
        }
    }
    if (flagScreens.isEmpty()) {
        return QStringLiteral("no timer to fire");
    }
    const QString name = oneOf(flagScreens);
    const QString timer = chance(50) ? QStringLiteral("Timer1") : QStringLiteral("Timer2");
    driver().fireTimer(name, timer);
    return QStringLiteral("tick %1.%2").arg(name, timer);
}

QString Soak::answerStageRight(const QString &name)
{
    const StageData data = dynamic_cast<TestStage &>(window(name)).data();
    for (int row = 1; row <= 3; ++row) {
        auto &box = driver().get<toolkit::TextBox>(name, QStringLiteral("Text%1").arg(row));
        driver().deliver([&] { box.clear(); });
        driver().type(name, box.name(), data.readings[row - 1]);
        m_edited << name + QLatin1Char('.') + box.name();
        const QString tile = image(data.answerKey[row - 1]);
        if (driver().isShown(name, tile)) {
            driver().click(name, image(18 + row));
            driver().click(name, tile);
        }
    }
    return QStringLiteral("answer %1 as one who knows").arg(name);
}

QString Soak::closeWindow(const QString &name)
{
    driver().closeWindow(name);
    return QStringLiteral("close %1").arg(name);
}

QString Soak::brokenRule()
{
    if (!m_broken.isEmpty()) {
        return m_broken;
    }
    const QString boxes = checkBoxes();
    if (!boxes.isEmpty()) {
        return boxes;
    }
    const ScreenRegistry &registry = driver().registry();
    if (driver().quitRequested) {
        return registry.liveScreens().isEmpty()
                   ? QString()
                   : QStringLiteral("screens outlive the run: ") + registry.liveScreens().join(' ');
    }
    if (QApplication::activeModalWidget()) {
        return QStringLiteral("a message box is still open");
    }
    const QStringList visibleNow = driver().visibleScreens();
    if (visibleNow.size() != 1) {
        return QStringLiteral("%1 screens visible: %2")
            .arg(visibleNow.size())
            .arg(visibleNow.join(' '));
    }
    int testScreens = 0;
    for (const QString &name : registry.liveScreens()) {
        const Kind kind = kindOf(name);
        if (kind == Kind::Stage || kind == Kind::End) {
            ++testScreens;
            if (name != visibleNow.first()) {
                return name + QStringLiteral(" outlives its test");
            }
        }
        const QString broken = checkScreen(name);
        if (!broken.isEmpty()) {
            return name + QStringLiteral(": ") + broken;
        }
    }
    return testScreens <= 1 ? QString() : QStringLiteral("two screens of tests alive");
}

// A screen only ever empties its answer boxes, and for good: nothing is left to undo.
QString Soak::checkBoxes()
{
    QString broken;
    for (const QString &name : driver().registry().liveScreens()) {
        for (const QString &box : textBoxes(name)) {
            const QLineEdit *edit = driver().get<toolkit::TextBox>(name, box).lineEdit();
            const QString key = name + QLatin1Char('.') + box;
            const auto seen = m_boxTexts.constFind(key);
            const bool changedByScreen = seen != m_boxTexts.cend() && *seen != edit->text()
                                         && !m_edited.contains(key);
            if (broken.isEmpty() && changedByScreen
                && (!edit->text().isEmpty() || edit->isUndoAvailable())) {
                broken = QStringLiteral("%1 went from \"%2\" to \"%3\"%4")
                             .arg(key, *seen, edit->text(),
                                  edit->isUndoAvailable() ? QStringLiteral(", with an undo")
                                                          : QString());
            }
            m_boxTexts.insert(key, edit->text());
        }
    }
    return broken;
}

// The tile pictures the slots of a board or a stage show, by their objects; nothing for a blank.
QStringList Soak::slotPictures(const QString &name) const
{
    const auto layout = pickAndPlaceOf(kindOf(name));
    if (!layout) {
        return {};
    }
    QStringList pictures;
    for (int s = layout->slotImages.first; s <= layout->slotImages.last; ++s) {
        const toolkit::Picture &picture = driver().get<toolkit::Image>(name, image(s)).picture();
        pictures << (isBlank(picture) ? QString() : QString::number(picture->handle()));
    }
    return pictures;
}

int Soak::countShown(const QString &name, Range shapes) const
{
    int shown = 0;
    for (int n = shapes.first; n <= shapes.last; ++n) {
        shown += driver().isShown(name, shape(n)) ? 1 : 0;
    }
    return shown;
}

// The selection frames shown on a board or a stage.
int Soak::shownFrames(const QString &name) const
{
    const auto layout = pickAndPlaceOf(kindOf(name));
    return layout ? countShown(name, layout->slotFrames) + countShown(name, layout->tileFrames) : 0;
}

QString Soak::checkScreen(const QString &name) const
{
    const Kind kind = kindOf(name);
    auto shown = [&](const QString &control) { return driver().isShown(name, control); };
    auto handle = [&](int n) {
        return driver().get<toolkit::Image>(name, image(n)).picture()->handle();
    };

    for (const QString &box : textBoxes(name)) {
        const QLineEdit *edit = driver().get<toolkit::TextBox>(name, box).lineEdit();
        if (edit->text().size() > edit->maxLength() || hasLoneSurrogate(edit->text())) {
            return QStringLiteral("%1 holds \"%2\"").arg(box, edit->text());
        }
    }

    if (const auto layout = pickAndPlaceOf(kind)) {
        // At most one item selected, slots and tiles together.
        const int slotFrames = countShown(name, layout->slotFrames);
        const int tileFrames = countShown(name, layout->tileFrames);
        if (slotFrames + tileFrames > 1) {
            return QStringLiteral("%1 slot and %2 tile frames shown")
                .arg(slotFrames)
                .arg(tileFrames);
        }
        // Slot pictures show a blank, or the very picture of a tile that has left the pool.
        for (int s = layout->slotImages.first; s <= layout->slotImages.last; ++s) {
            const auto &slot = driver().get<toolkit::Image>(name, image(s));
            if (isBlank(slot.picture())) {
                continue;
            }
            bool placed = false;
            for (int t = layout->tileImages.first; t <= layout->tileImages.last; ++t) {
                placed |= handle(t) == slot.picture()->handle() && !shown(image(t));
            }
            if (!placed) {
                return QStringLiteral("%1 shows a tile still in the pool").arg(image(s));
            }
        }
        return QString();
    }

    if (kind == Kind::Hub) {
        int chosen = 0;
        for (int t = 1; t <= 5; ++t) {
            const QString option = QStringLiteral("Option%1").arg(t);
            if (driver().get<toolkit::OptionButton>(name, option).value()) {
                chosen = t;
            }
        }
        for (int t = 1; t <= 5; ++t) {
            if (shown(image(t + 1)) && t != chosen) {
                return QStringLiteral("the preview of tileset %1 shows, tileset %2 is chosen")
                    .arg(t)
                    .arg(chosen);
            }
        }
    }
    return QString();
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns at every message box that it cannot propagate size hints; a long
// walk would print little else.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints"))) {
        previousHandler(type, context, message);
    }
}

} // namespace

class TstSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
        toolkit::Timer::holdClock(true);
        previousHandler = qInstallMessageHandler(quietPlatform);
    }

    void randomLearner()
    {
        bool ok = false;
        quint64 seed = qEnvironmentVariable("QUILLORA_SOAK_SEED").toULongLong(&ok);
        if (!ok) {
            seed = kDefaultSeed;
        }
        int actions = qEnvironmentVariableIntValue("QUILLORA_SOAK_ACTIONS", &ok);
        if (!ok) {
            actions = kDefaultActions;
        }
        qInfo("soak: seed %llu, %d actions", seed, actions);

        QElapsedTimer clock;
        clock.start();
        Soak soak(seed);
        std::deque<QString> history;
        // A digest of the whole walk: two runs with one seed take the very same actions.
        QCryptographicHash walk(QCryptographicHash::Sha1);
        for (int i = 0; i < actions; ++i) {
            const QString action = soak.act();
            walk.addData(action.toUtf8());
            history.push_back(QStringLiteral("#%1 %2").arg(i).arg(action));
            if (history.size() > kHistory) {
                history.pop_front();
            }
            const QString broken = soak.brokenRule();
            if (!broken.isEmpty() || QTest::currentTestFailed()) {
                QStringList before(history.begin(), history.end());
                const QString rule = broken.isEmpty() ? QStringLiteral("see above") : broken;
                QFAIL(qPrintable(
                    QStringLiteral("seed %1, action #%2 (%3) broke a rule: %4\n"
                                   "replay: QUILLORA_SOAK_SEED=%1 QUILLORA_SOAK_ACTIONS=%5\n"
                                   "the actions up to it:\n  %6")
                        .arg(seed)
                        .arg(i)
                        .arg(action, rule)
                        .arg(i + 1)
                        .arg(before.join(QStringLiteral("\n  ")))));
            }
        }
        qInfo("soak: %d actions in %.1f s, %d fresh runs, %lld screens seen, %lld messages, "
              "%lld end screens reached; walk %s",
              actions, clock.elapsed() / 1000.0, soak.restarts, qsizetype(soak.seen.size()),
              soak.messages.size(),
              qsizetype(soak.seen.contains(form(90)) + soak.seen.contains(form(96))),
              walk.result().toHex().left(12).constData());
    }
};

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
