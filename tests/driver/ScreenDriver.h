#pragma once

#include "app/ScreenRegistry.h"

#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace toolkit {
class Window;
class Control;
}

// The number in a screen's name: 24 for "Form24".
int formNumber(const QString &name);
// The screens of one data file ("drills", "boards"), in the order of their numbers.
QStringList recordNames(const QString &file);
// A QtTest table with one row, column "name", for every screen of the data file.
void addRecordRows(const QString &file);

// Drives the program's screens as a learner would: finds a screen through the registry, clicks a
// control at its place on the window (so the click goes wherever the window routes it), moves the
// pointer, types into a box, answers message boxes and fires named timers.
class ScreenDriver
{
public:
    // Declares every screen of the program; `extra` may declare stand-ins before the run starts.
    explicit ScreenDriver(const std::function<void(ScreenRegistry &)> &extra = {});
    ~ScreenDriver();

    ScreenRegistry &registry() { return m_registry; }
    const ScreenRegistry &registry() const { return m_registry; }
    void start(); // shows the main menu, as the program does at start

    toolkit::Window &screen(const QString &name) const;
    toolkit::Control &control(const QString &form, const QString &name) const;
    // The control as the kind it is: driver.get<toolkit::TextBox>("Form4", "Text1").
    template<typename T>
    T &get(const QString &form, const QString &name) const
    {
        return dynamic_cast<T &>(control(form, name));
    }
    bool exists(const QString &form) const { return m_registry.find(form) != nullptr; }
    QStringList visibleScreens() const { return m_registry.visibleScreens(); }
    bool isShown(const QString &form, const QString &control) const;

    // The centre of the control's place, in the window's pixels.
    QPoint placeOf(const QString &form, const QString &control) const;
    void click(const QString &form, const QString &control);
    void clickAt(const QString &form, QPoint pos);
    // A double-click as the X server sends it: press, release, and a second press and release
    // that the platform reports as a double-click. It goes through Qt's platform layer to the
    // window, which passes it on as any pointer event, to a windowed control or to itself; Qt's
    // test library then runs the pending events, as the event loop would.
    void doubleClick(const QString &form, const QString &control);
    void doubleClickAt(const QString &form, QPoint pos);
    void moveTo(const QString &form, const QString &control);
    void moveToPoint(const QString &form, QPoint pos);
    void type(const QString &form, const QString &textBox, const QString &text);
    QString text(const QString &form, const QString &textBox) const;
    // Ctrl+Z in the box: the learner takes back the last edit made there.
    void undo(const QString &form, const QString &textBox);
    void fireTimer(const QString &form, const QString &timer);
    // On a screen whose shuffle flags are both down, as they are when it is built, raises the
    // first with a tick of Timer1 and the second with a tick of Timer2, as asked.
    void raiseFlags(const QString &form, bool first, bool second);
    void closeWindow(const QString &form);

    // Message boxes are answered with OK as soon as they open; their texts are kept here.
    QStringList messages;
    // Runs while a message box is open, before it is answered, to look at the screens behind it.
    std::function<void()> onMessage;
    bool quitRequested = false;

    // Runs a learner's action as the running program gets it: inside an event, then back in the
    // event loop, where whatever the action discarded is deleted.
    void deliver(const std::function<void()> &action);

private:
    // The widget a pointer at this place of the window reaches: a windowed control, or the window.
    QWidget &widgetAt(const QString &form, QPoint pos) const;
    void checkOneScreenVisible(const QString &after) const;
    void answerOpenMessageBox();

    ScreenRegistry m_registry;
    QTimer m_answerer;
    std::unique_ptr<QObject> m_courier;
};
