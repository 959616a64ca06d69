#pragma once

#include "toolkit/Window.h"

#include <QString>

// The operations by which one screen gives way to another. Screens reach each other only through
// these, by name ("Form2" ... "Form97"); none of them runs pending events.
class ScreenOperations
{
public:
    virtual ~ScreenOperations() = default;

    // Builds the screen, hidden, if it does not exist; an existing one is left as it is.
    virtual void createScreen(const QString &name) = 0;
    // Creates the screen if needed, then shows it as it was left.
    virtual void showScreen(const QString &name) = 0;
    // Creates the screen if needed (so it exists in its designed state), then hides it.
    virtual void hideScreen(const QString &name) = 0;
    // Destroys the screen's instance; the next use builds it afresh. Safe from the screen's own
    // handler: the instance goes only after that handler has returned.
    virtual void discardScreen(const QString &name) = 0;
    // The modal message box; returns when the learner presses OK.
    virtual void showMessage(const QString &text) = 0;
    // Whether the program has a design for the named screen.
    virtual bool stands(const QString &name) const = 0;
};

inline QString form(int number)
{
    return QStringLiteral("Form%1").arg(number);
}

// The designer's names of numbered controls: image(7) is "Image7", shape(34) "Shape34".
inline QString image(int number)
{
    return QStringLiteral("Image%1").arg(number);
}

inline QString shape(int number)
{
    return QStringLiteral("Shape%1").arg(number);
}

// A screen: a window of one design, built from the design's layout rule and its instance data.
class Screen : public toolkit::Window
{
    Q_OBJECT

public:
    Screen(ScreenOperations &screens, const QString &name, int clientWidthTwips,
           int clientHeightTwips, quint32 background);

protected:
    ScreenOperations &screens() const { return m_screens; }

private:
    ScreenOperations &m_screens;
};
