#include "toolkit/Window.h"

#include "toolkit/Palette.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace toolkit {
namespace {

// Qt sets up its fonts when text is first measured or drawn: it reads the font configuration and
// lists every installed font, which takes longer than building and painting the main menu. The
// menu draws no text, so that it comes on screen first; the fonts are set up right after the
// first paint of any window, so that the screen after it does not wait for them either.
void setUpFontsOnceAfterFirstPaint()
{
    static bool queued = false;
    if (!std::exchange(queued, true)) {
        QMetaObject::invokeMethod(
            qApp, [] { QFontMetrics(QGuiApplication::font()).height(); }, Qt::QueuedConnection);
    }
}

} // namespace

Window::Window(QString name, int clientWidthTwips, int clientHeightTwips, quint32 background)
    : QWidget(nullptr)
    , m_name(std::move(name))
    , m_clientSize(px(clientWidthTwips), px(clientHeightTwips))
{
    setObjectName(m_name);
    setWindowTitle(QStringLiteral("Quillora"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMouseTracking(true);
    // The whole palette, not just the background: the window's controls take every colour from
    // it, also while a desktop theme changes the palettes of Qt's widget classes underneath.
    setPalette(designPalette(colour(background)));
    resize(m_clientSize);
    centreOnScreen();
}

Window::~Window() = default;

template<typename T, typename... Args>
T &Window::adopt(Args &&...args)
{
    auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T &ref = *control;
    Q_ASSERT_X(!m_byName.contains(ref.name()), "Window", qPrintable(ref.name()));
    m_byName.insert(ref.name(), &ref);
    if constexpr (std::is_base_of_v<WindowlessControl, T>) {
        m_stacking.push_back(&ref);
    }
    m_controls.push_back(std::move(control));
    return ref;
}

Image &Window::addImage(const QString &name, int x, int y, const QString &picturePath,
                        bool visible)
{
    // An empty path makes an image that shows nothing until it is given a picture.
    Image &image = adopt<Image>(name, pxPoint(x, y),
                                picturePath.isEmpty() ? Picture() : loadPicture(picturePath));
    image.setVisible(visible);
    return image;
}

Image &Window::addEmptyImage(const QString &name, int x, int y, int w, int h)
{
    return adopt<Image>(name, pxPoint(x, y), Picture(), QSize(px(w), px(h)));
}

Shape &Window::addShape(const QString &name, int x, int y, int w, int h, const ShapeStyle &style,
                        bool visible)
{
    Shape &shape = adopt<Shape>(name, pxRect(x, y, w, h), style);
    shape.setVisible(visible);
    return shape;
}

Label &Window::addLabel(const QString &name, int x, int y, int w, int h, const QString &caption,
                        const LabelStyle &style)
{
    return adopt<Label>(name, pxRect(x, y, w, h), caption, style);
}

Line &Window::addLine(const QString &name, int x1, int y1, int x2, int y2, int widthPx)
{
    return adopt<Line>(name, pxPoint(x1, y1), pxPoint(x2, y2), widthPx, QColor(kWindowText));
}

TextBox &Window::addTextBox(const QString &name, int x, int y, int w, int h, int maxLength,
                            const QFont &font)
{
    return adopt<TextBox>(name, pxRect(x, y, w, h), maxLength, font);
}

CommandButton &Window::addButton(const QString &name, int x, int y, int w, int h,
                                 const QString &caption, const QFont &font,
                                 std::optional<QColor> face)
{
    return adopt<CommandButton>(name, pxRect(x, y, w, h), caption, font, face);
}

OptionButton &Window::addOption(const QString &name, int x, int y, int w, int h,
                                const QString &caption, const QFont &font)
{
    return adopt<OptionButton>(name, pxRect(x, y, w, h), caption, font);
}

Timer &Window::addTimer(const QString &name, int intervalMs, Handler onTimer,
                        TimerPrecision precision)
{
    m_timers.push_back(std::make_unique<Timer>(name, intervalMs, precision));
    m_timers.back()->onTimer = std::move(onTimer);
    return *m_timers.back();
}

void Window::setStacking(const QStringList &frontToBack)
{
    std::vector<WindowlessControl *> ordered;
    for (const QString &name : frontToBack) {
        if (auto *c = dynamic_cast<WindowlessControl *>(control(name))) {
            ordered.push_back(c);
        }
    }
    for (WindowlessControl *c : m_stacking) {
        if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) {
            ordered.push_back(c);
        }
    }
    m_stacking = std::move(ordered);
    update();
}

void Window::restack(const QStringList &frontToBack)
{
    std::vector<WindowlessControl *> group;
    for (const QString &name : frontToBack) {
        if (auto *c = dynamic_cast<WindowlessControl *>(control(name))) {
            group.push_back(c);
        }
    }
    auto first = std::find_if(m_stacking.begin(), m_stacking.end(), [&](WindowlessControl *c) {
        return std::find(group.begin(), group.end(), c) != group.end();
    });
    if (first == m_stacking.end()) {
        return;
    }
    const auto at = first - m_stacking.begin();
    std::vector<WindowlessControl *> rest;
    for (WindowlessControl *c : m_stacking) {
        if (std::find(group.begin(), group.end(), c) == group.end()) {
            rest.push_back(c);
        }
    }
    rest.insert(rest.begin() + at, group.begin(), group.end());
    m_stacking = std::move(rest);
    update();
}

void Window::setTabOrder(const QStringList &order)
{
    m_tabOrder = order;
    QWidget *previous = nullptr;
    for (const QString &name : order) {
        auto *c = dynamic_cast<WindowedControl *>(control(name));
        if (!c) {
            continue; // labels hold a place in the order but take no focus
        }
        if (previous) {
            QWidget::setTabOrder(previous, c->widget());
        }
        previous = c->widget();
    }
}

Control *Window::control(const QString &name) const
{
    return m_byName.value(name, nullptr);
}

std::vector<Control *> Window::controls() const
{
    std::vector<Control *> all;
    all.reserve(m_controls.size());
    for (const auto &c : m_controls) {
        all.push_back(c.get());
    }
    return all;
}

Timer *Window::timer(const QString &name) const
{
    for (const auto &t : m_timers) {
        if (t->name() == name) {
            return t.get();
        }
    }
    return nullptr;
}

WindowlessControl *Window::mouseTargetAt(QPoint pos) const
{
    for (WindowlessControl *c : m_stacking) {
        if (c->isVisible() && c->takesMouse() && c->rect().contains(pos)) {
            return c;
        }
    }
    return nullptr;
}

void Window::retire()
{
    if (m_retired) {
        return;
    }
    m_retired = true;
    for (const auto &t : m_timers) {
        t->setEnabled(false);
    }
    hide();
    deleteLater();
}

void Window::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    for (auto it = m_stacking.rbegin(); it != m_stacking.rend(); ++it) {
        if ((*it)->isVisible() && (*it)->rect().intersects(event->rect())) {
            (*it)->paint(painter);
        }
    }
    setUpFontsOnceAfterFirstPaint();
}

void Window::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? mouseTargetAt(event->position().toPoint())
                                                  : nullptr;
}

void Window::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release on the same control, as on any button.
    WindowlessControl *pressed = std::exchange(m_pressed, nullptr);
    if (m_retired || event->button() != Qt::LeftButton || !pressed) {
        return;
    }
    if (mouseTargetAt(event->position().toPoint()) == pressed && pressed->onClick) {
        pressed->onClick();
    }
}

void Window::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double-click is no click of its own: the first press and release
    // made the click, and what follows is a double-click, which no screen handles. Its release
    // raises nothing either. A learner who double-clicks a slot by habit places the selected tile
    // once and selects nothing.
    m_pressed = nullptr;
}

void Window::mouseMoveEvent(QMouseEvent *event)
{
    if (m_retired) {
        return;
    }
    if (WindowlessControl *target = mouseTargetAt(event->position().toPoint())) {
        if (target->onMouseMove) {
            target->onMouseMove();
        }
        return; // a picture or label without a handler swallows the move
    }
    if (onBackgroundMouseMove) {
        onBackgroundMouseMove();
    }
}

void Window::closeEvent(QCloseEvent *event)
{
    // What closing means is the application's decision; the window never closes by itself.
    event->ignore();
    if (!m_retired && onCloseRequest) {
        onCloseRequest();
    }
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The first focus goes to the first control in tab order that takes it.
        for (const QString &name : std::as_const(m_tabOrder)) {
            auto *c = dynamic_cast<WindowedControl *>(control(name));
            if (c && c->isVisible() && c->widget()->focusPolicy() & Qt::TabFocus) {
                c->widget()->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

void Window::centreOnScreen()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_clientSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace toolkit
