#pragma once

#include "toolkit/Picture.h"
#include "toolkit/Units.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QBasicTimer>
#include <QObject>

#include <functional>
#include <optional>

class QPainter;

namespace toolkit {

class Window;

using Handler = std::function<void()>;

// A control of a window, found by its designer's name. `Visible` is the control's own state: it
// stays what was last set, also while its window is hidden.
class Control
{
public:
    Control(Window &window, QString name);
    virtual ~Control() = default;
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    const QString &name() const { return m_name; }
    Window &window() const { return m_window; }

    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible);

    // The place on the window, in pixels, where the control shows and takes the mouse.
    virtual QRect rect() const = 0;

    // Windowless controls are painted by their window; windowed ones are Qt widgets in front.
    virtual bool isWindowless() const { return true; }

private:
    Window &m_window;
    QString m_name;
    bool m_visible = true;
};

// A control painted by its window, in stacking order.
class WindowlessControl : public Control
{
public:
    using Control::Control;
    virtual void paint(QPainter &painter) const = 0;
    // Pictures and labels take mouse events; shapes and lines let them through.
    virtual bool takesMouse() const { return false; }
    void setVisible(bool visible) override;

    Handler onClick;
    Handler onMouseMove;
};

// A picture at its place, shown at the picture's own size. An image without a picture keeps the
// size it was designed with and draws nothing.
class Image : public WindowlessControl
{
public:
    Image(Window &window, QString name, QPoint topLeft, Picture picture, QSize emptySize = {});

    const Picture &picture() const { return m_picture; }
    // Shares the given picture object; the image takes its size, its top-left staying put.
    void setPicture(Picture picture);

    QRect rect() const override { return {m_topLeft, m_size}; }
    void paint(QPainter &painter) const override;
    bool takesMouse() const override { return true; }

private:
    QPoint m_topLeft;
    QSize m_size;
    Picture m_picture;
};

enum class ShapeKind { Rectangle, Circle };

struct ShapeStyle
{
    ShapeKind kind = ShapeKind::Rectangle;
    std::optional<QColor> fill;   // no value: transparent interior
    std::optional<QColor> border; // no value: no border
    int borderWidth = 1;          // pixels
};

class Shape : public WindowlessControl
{
public:
    Shape(Window &window, QString name, QRect rect, ShapeStyle style);
    QRect rect() const override { return m_rect; }
    void paint(QPainter &painter) const override;

private:
    QRect m_rect;
    ShapeStyle m_style;
};

struct LabelStyle
{
    QFont font;
    std::optional<QColor> background; // no value: transparent
    QColor foreground;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class Label : public WindowlessControl
{
public:
    Label(Window &window, QString name, QRect rect, QString caption, LabelStyle style);
    QRect rect() const override { return m_rect; }
    const QString &caption() const { return m_caption; }
    void paint(QPainter &painter) const override;
    bool takesMouse() const override { return true; }

private:
    QRect m_rect;
    QString m_caption;
    LabelStyle m_style;
};

class Line : public WindowlessControl
{
public:
    Line(Window &window, QString name, QPoint from, QPoint to, int widthPx, QColor colour);
    QRect rect() const override;
    void paint(QPainter &painter) const override;

private:
    QPoint m_from;
    QPoint m_to;
    int m_width;
    QColor m_colour;
};

// A control that is a Qt widget of its own, in front of every windowless control.
class WindowedControl : public Control
{
public:
    WindowedControl(Window &window, QString name, QWidget *widget, QRect rect);
    void setVisible(bool visible) override;
    QRect rect() const override { return m_rect; }
    bool isWindowless() const override { return false; }
    QWidget *widget() const { return m_widget; }

private:
    QWidget *m_widget;
    QRect m_rect;
};

// One-line text box that never holds more than its maximum length, however the text arrives.
class TextBox : public WindowedControl
{
public:
    TextBox(Window &window, QString name, QRect rect, int maxLength, QFont font);
    QString text() const;
    // Empties the box for good: Undo cannot bring the old text back.
    void clear();
    void setBackground(const QColor &colour);
    // Whether the selected text stays selected, and shown, while another control has the focus.
    void setKeepsSelection(bool keep);
    QLineEdit *lineEdit() const;
};

// Push button: a click, Enter or Space on it when focused runs its handler.
class CommandButton : public WindowedControl
{
public:
    CommandButton(Window &window, QString name, QRect rect, QString caption, QFont font,
                  std::optional<QColor> face);
    QPushButton *button() const;
    Handler onClick;
};

// Option button; all option buttons of one window form one group.
class OptionButton : public WindowedControl
{
public:
    OptionButton(Window &window, QString name, QRect rect, QString caption, QFont font);
    bool value() const;
    QRadioButton *button() const;
    // Runs when the button becomes the chosen one, by mouse or keyboard.
    Handler onClick;
};

// How closely a timer keeps to its interval. An exact tick never comes before its interval has
// passed; a loose one may come up to a twentieth of the interval early or late, which lets the
// event loop wake once for the ticks of many timers.
enum class TimerPrecision { Exact, Loose };

// Periodic timer, running from its window's creation until disabled or its window is discarded.
// Its ticks arrive as events, whether they come due or are fired.
class Timer : public QObject
{
public:
    Timer(QString name, int intervalMs, TimerPrecision precision = TimerPrecision::Exact);
    const QString &name() const { return m_name; }
    int interval() const { return m_interval; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Delivers a tick now, as the event loop does when the interval has passed: as an event, and
    // only while the timer is enabled (for tests and tools that cannot wait).
    void fire();

    // While the clock is held, timers tick only when they are fired: a test that must replay
    // exactly holds it before it builds its screens. It applies to timers started from then on.
    static void holdClock(bool held);

    Handler onTimer;

protected:
    bool event(QEvent *event) override;

private:
    QString m_name;
    int m_interval;
    TimerPrecision m_precision;
    bool m_enabled = false;
    QBasicTimer m_ticks;
};

} // namespace toolkit
