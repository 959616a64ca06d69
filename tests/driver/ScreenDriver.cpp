/*
 * Runs the program's screens inside the test process and acts on them as a user would: it
 * registers the screens, sends clicks, pointer moves, keystrokes, close events and timer firings,
 * and reads controls back. Each of these inputs goes through deliver, which wraps it in a Courier
 * event and then flushes deferred deletions, so screens discarded by a handler are gone before the
 * next command. A repeating 5 ms timer answers any modal message box by recording its text and
 * pressing OK. After clicks, checkOneScreenVisible requires exactly one visible screen unless a
 * quit was requested.
 */
#include "tests/driver/ScreenDriver.h"

#include "app/ScreenCatalogue.h"
#include "screens/common/ScreenData.h"
#include "toolkit/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

namespace {

// Carries an action into an event: the event loop of the running program calls every handler from
// inside one, and Qt deletes what a handler discarded only after that event has been handled.
class Courier : public QObject
{
public:
    struct Delivery : QEvent
    {
        explicit Delivery(const std::function<void()> &action)
            : QEvent(type())
            , action(action)
        {
        }
        static QEvent::Type type()
        {
            // Registered once and kept in a function static, so every Delivery carries the same
            // event type.
            static const auto registered = QEvent::Type(QEvent::registerEventType());
            return registered;
        }
        // A reference, not a copy: each Delivery is built and sent within one call of deliver,
        // while the caller's function is still alive.
        const std::function<void()> &action;
    };

    bool event(QEvent *event) override
    {
        // Only Delivery events run an action; any other event takes QObject's default handling.
        if (event->type() == Delivery::type()) {
            static_cast<Delivery *>(event)->action();
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

int formNumber(const QString &name)
{
    // Reads the digits after the fourth character, so a name of four letters followed by 12 gives
    // 12; a name with no number there gives 0.
    return name.mid(4).toInt();
}

QStringList recordNames(const QString &file)
{
    QStringList names = screendata::records(file).keys();
    // Sorted by number, not as text, so a record ending in 10 comes after one ending in 9.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return formNumber(a) < formNumber(b); });
    return names;
}

void addRecordRows(const QString &file)
{
    QTest::addColumn<QString>("name");
    for (const QString &name : recordNames(file)) {
        // One data row per record, named after the record, for a test that fetches the "name"
        // column.
        QTest::newRow(qPrintable(name)) << name;
    }
}

ScreenDriver::ScreenDriver(const std::function<void(ScreenRegistry &)> &extra)
    : m_courier(std::make_unique<Courier>())
{
    declareScreens(m_registry);
    if (extra) {
        extra(m_registry);
    }
    // Records the request instead of quitting, so the test process keeps running and the
    // visibility check is skipped from then on.
    m_registry.setQuitHandler([this] { quitRequested = true; });
    // A message box runs its own event loop; this timer ticks inside it and presses OK.
    m_answerer.setInterval(5);
    QObject::connect(&m_answerer, &QTimer::timeout, [this] { answerOpenMessageBox(); });
    // The timer only ticks while an event loop runs, which here is inside a message box's own
    // loop.
    m_answerer.start();
}

ScreenDriver::~ScreenDriver()
{
    // Windows retired during the test are deleted on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScreenDriver::start()
{
    m_registry.showScreen(form(2));
}

void ScreenDriver::deliver(const std::function<void()> &action)
{
    Courier::Delivery delivery(action);
    QCoreApplication::sendEvent(m_courier.get(), &delivery);
    // The action's handlers have finished, so objects they scheduled for deletion are deleted now
    // rather than on a later turn of the loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

toolkit::Window &ScreenDriver::screen(const QString &name) const
{
    Screen *screen = m_registry.find(name);
    if (!screen) {
        qFatal("screen %s does not exist", qPrintable(name));
    }
    return *screen;
}

toolkit::Control &ScreenDriver::control(const QString &form, const QString &name) const
{
    toolkit::Control *c = screen(form).control(name);
    if (!c) {
        qFatal("%s has no control %s", qPrintable(form), qPrintable(name));
    }
    return *c;
}

bool ScreenDriver::isShown(const QString &form, const QString &name) const
{
    return control(form, name).isVisible();
}

QPoint ScreenDriver::placeOf(const QString &form, const QString &name) const
{
    return control(form, name).rect().center();
}

void ScreenDriver::click(const QString &form, const QString &name)
{
    clickAt(form, placeOf(form, name));
}

QWidget &ScreenDriver::widgetAt(const QString &form, QPoint pos) const
{
    toolkit::Window &window = screen(form);
    QWidget *child = window.childAt(pos);
    // Falls back to the window itself where no child covers the point.
    return child ? *child : window;
}

void ScreenDriver::clickAt(const QString &form, QPoint pos)
{
    toolkit::Window &window = screen(form);
    QWidget *target = &widgetAt(form, pos);
    // pos is in window coordinates; the mouse event needs coordinates local to the widget that
    // receives it.
    const QPoint local = target->mapFrom(&window, pos);
    deliver([&] { QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local); });
    checkOneScreenVisible(QStringLiteral("a click on ") + form);
}

void ScreenDriver::doubleClick(const QString &form, const QString &control)
{
    doubleClickAt(form, placeOf(form, control));
}

void ScreenDriver::doubleClickAt(const QString &form, QPoint pos)
{
    // The double-click goes to the native window rather than a widget, so the screen must already
    // be shown; before that it may have no window handle.
    QWindow *window = screen(form).windowHandle();
    if (!window || !window->isVisible()) {
        qFatal("%s is not on view to be double-clicked", qPrintable(form));
    }
    deliver([&] { QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, pos); });
    checkOneScreenVisible(QStringLiteral("a double-click on ") + form);
}

void ScreenDriver::checkOneScreenVisible(const QString &after) const
{
    // Whatever a command did, one screen is visible afterwards, unless the run has ended.
    if (!quitRequested) {
        const QStringList visible = m_registry.visibleScreens();
        // Recorded through qVerify so a failure names the command that left zero or several
        // screens visible.
        QTest::qVerify(visible.size() == 1, "one visible screen",
                       qPrintable(QStringLiteral("after %1: %2 visible")
                                      .arg(after, visible.join(QLatin1Char(' ')))),
                       __FILE__, __LINE__);
    }
}

void ScreenDriver::moveTo(const QString &form, const QString &name)
{
    moveToPoint(form, placeOf(form, name));
}

void ScreenDriver::moveToPoint(const QString &form, QPoint pos)
{
    toolkit::Window &window = screen(form);
    QWidget *target = &widgetAt(form, pos);
    const QPointF local = target->mapFrom(&window, pos);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // A plain move with no button held, sent straight to the widget under the point.
    deliver([&] { QApplication::sendEvent(target, &move); });
}

void ScreenDriver::type(const QString &form, const QString &textBox, const QString &text)
{
    auto &box = dynamic_cast<toolkit::TextBox &>(control(form, textBox));
    // Focus is given first, outside deliver, and the keystrokes are then sent to the same line
    // edit.
    box.lineEdit()->setFocus();
    deliver([&] { QTest::keyClicks(box.lineEdit(), text); });
}

void ScreenDriver::undo(const QString &form, const QString &textBox)
{
    auto &box = dynamic_cast<toolkit::TextBox &>(control(form, textBox));
    // Ctrl+Z sent as a keystroke, so the line edit's own undo handles it.
    deliver([&] { QTest::keyClick(box.lineEdit(), Qt::Key_Z, Qt::ControlModifier); });
}

QString ScreenDriver::text(const QString &form, const QString &textBox) const
{
    return dynamic_cast<toolkit::TextBox &>(control(form, textBox)).text();
}

void ScreenDriver::fireTimer(const QString &form, const QString &timer)
{
    toolkit::Timer *t = screen(form).timer(timer);
    if (!t) {
        qFatal("%s has no timer %s", qPrintable(form), qPrintable(timer));
    }
    // Fires the timer directly, whatever its interval or enabled state.
    deliver([t] { t->fire(); });
}

void ScreenDriver::raiseFlags(const QString &form, bool first, bool second)
{
    if (first) {
        // Timer1 is fired before Timer2 when both are asked for.
        fireTimer(form, QStringLiteral("Timer1"));
    }
    if (second) {
        fireTimer(form, QStringLiteral("Timer2"));
    }
}

void ScreenDriver::closeWindow(const QString &form)
{
    QCloseEvent close;
    QWidget *window = &screen(form);
    deliver([&] { QApplication::sendEvent(window, &close); });
}

void ScreenDriver::answerOpenMessageBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box && box->isVisible()) {
        // Recorded before onMessage runs, so the callback already sees this message in messages.
        messages.append(box->text());
        if (onMessage) {
            onMessage();
        }
        // Every message box of the program: its name as caption, no icon, one plain OK button.
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        // Checks how the box looks before answering it, so a mismatched box is reported as a test
        // failure.
        QTest::qVerify(box->windowTitle() == QLatin1String("Quillora")
                           && box->icon() == QMessageBox::NoIcon && box->buttons().size() == 1
                           && ok && ok->icon().isNull() && box->isModal(),
                       "message box", "caption Quillora, no icon, only a plain OK, modal", __FILE__,
                       __LINE__);
        // Pressing OK closes the box and ends its event loop, which returns control to the code
        // that opened it.
        box->button(QMessageBox::Ok)->click();
    }
}
