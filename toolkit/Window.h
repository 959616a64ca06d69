#pragma once

#include "toolkit/Controls.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <vector>

namespace toolkit {

// A top-level window with a fixed client area, built from a layout in twips. It paints its
// windowless controls itself, back to front, and routes mouse events to the front-most visible
// picture or label under the pointer; shapes and lines let them through to what lies behind, and
// where there is nothing the window's own handler gets them. A double-click on a picture or a
// label is one click.
class Window : public QWidget
{
    Q_OBJECT

public:
    Window(QString name, int clientWidthTwips, int clientHeightTwips, quint32 background);
    ~Window() override;

    const QString &formName() const { return m_name; }

    // Building the layout. Windowless controls stack in the order they are added, front-most
    // first; windowed controls (text boxes and buttons) always lie in front of them.
    Image &addImage(const QString &name, int xTwips, int yTwips, const QString &picturePath,
                    bool visible = true);
    // An image that shows nothing until it is given a picture, at its designed size meanwhile.
    Image &addEmptyImage(const QString &name, int x, int y, int w, int h);
    Shape &addShape(const QString &name, int x, int y, int w, int h, const ShapeStyle &style,
                    bool visible = true);
    Label &addLabel(const QString &name, int x, int y, int w, int h, const QString &caption,
                    const LabelStyle &style);
    Line &addLine(const QString &name, int x1, int y1, int x2, int y2, int widthPx = 1);
    TextBox &addTextBox(const QString &name, int x, int y, int w, int h, int maxLength,
                        const QFont &font);
    CommandButton &addButton(const QString &name, int x, int y, int w, int h,
                             const QString &caption, const QFont &font,
                             std::optional<QColor> face = std::nullopt);
    OptionButton &addOption(const QString &name, int x, int y, int w, int h,
                            const QString &caption, const QFont &font);
    Timer &addTimer(const QString &name, int intervalMs, Handler onTimer,
                    TimerPrecision precision = TimerPrecision::Exact);

    // Restacks the windowless controls named, front-most first; those not named keep their
    // relative order behind them.
    void setStacking(const QStringList &frontToBack);
    // Puts the named windowless controls one behind the other in the given order, front-most
    // first, where the front-most of them stood; the others keep their places.
    void restack(const QStringList &frontToBack);
    // Keyboard focus order; names of controls that take no focus (labels) are passed over.
    void setTabOrder(const QStringList &order);

    Control *control(const QString &name) const;
    // Every control, in the order the layout added them.
    std::vector<Control *> controls() const;
    template<typename T>
    T &get(const QString &name) const
    {
        auto *c = dynamic_cast<T *>(control(name));
        Q_ASSERT_X(c, "Window::get", qPrintable(name));
        return *c;
    }
    Timer *timer(const QString &name) const;
    const std::vector<WindowlessControl *> &stacking() const { return m_stacking; }

    // The front-most visible picture or label at a point of the client area, or none.
    WindowlessControl *mouseTargetAt(QPoint pos) const;

    // Handler for mouse moves over the window background.
    Handler onBackgroundMouseMove;
    // Called when the learner asks to close the window; the window itself stays open.
    Handler onCloseRequest;

    // Takes the window out of service at once: timers stop, it hides and takes no more events.
    // The object itself is destroyed once control returns to the event loop.
    void retire();
    bool isRetired() const { return m_retired; }

    QSize clientSize() const { return m_clientSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    template<typename T, typename... Args>
    T &adopt(Args &&...args);
    void centreOnScreen();

    QString m_name;
    QSize m_clientSize;
    std::vector<std::unique_ptr<Control>> m_controls;
    QHash<QString, Control *> m_byName;
    std::vector<WindowlessControl *> m_stacking; // front-most first
    std::vector<std::unique_ptr<Timer>> m_timers;
    QStringList m_tabOrder;
    WindowlessControl *m_pressed = nullptr;
    bool m_retired = false;
    bool m_shownOnce = false;
};

} // namespace toolkit
