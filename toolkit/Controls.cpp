/*
 * Implements the toolkit's controls and timers. Windowless controls (images, shapes, labels,
 * lines) only draw themselves when their window asks; when they change, they ask the window to
 * repaint their rectangle through update(). Windowed controls wrap a Qt widget whose parent is the
 * window, placed at the control's rectangle and named after it. Visibility is stored in Control,
 * and each subclass adds a repaint or the widget's hidden state. Button handlers run only while
 * their window is not retired. All timers share one file-wide flag, set by Timer::holdClock, that
 * keeps timers enabled afterwards off the event loop, so their ticks come only from fire().
 */
#include "toolkit/Controls.h"

#include "toolkit/Window.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

Control::Control(Window &window, QString name)
    : m_window(window)
    , m_name(std::move(name))
{
}

void Control::setVisible(bool visible)
{
    m_visible = visible;
}

void WindowlessControl::setVisible(bool visible)
{
    // An unchanged value returns early, so no repaint is asked for.
    if (visible == isVisible()) {
        return;
    }
    Control::setVisible(visible);
    // The same rectangle serves hiding and showing, because rect() does not depend on visibility.
    window().update(rect());
}

// The size is read from `picture` before it is moved into m_picture. This holds only because
// members initialise in declaration order (m_topLeft, m_size, m_picture), not in the order written
// here.
Image::Image(Window &window, QString name, QPoint topLeft, Picture picture, QSize emptySize)
    : WindowlessControl(window, std::move(name))
    , m_topLeft(topLeft)
    , m_size(picture ? picture->size() : emptySize)
    , m_picture(std::move(picture))
{
}

void Image::setPicture(Picture picture)
{
    // The old rectangle is kept so that the area of a larger old picture is repainted too: a 40x40
    // picture replaced by a 20x20 one at the same top-left repaints the whole 40x40 union.
    const QRect before = rect();
    m_picture = std::move(picture);
    // A null picture leaves the size unchanged, so the image keeps its place for painting and for
    // the mouse.
    if (m_picture) {
        m_size = m_picture->size();
    }
    if (isVisible()) {
        window().update(before.united(rect()));
    }
}

void Image::paint(QPainter &painter) const
{
    // An image without a picture draws nothing, though it still takes the mouse over its
    // rectangle.
    if (m_picture) {
        painter.drawImage(m_topLeft, m_picture->image());
    }
}

Shape::Shape(Window &window, QString name, QRect rect, ShapeStyle style)
    : WindowlessControl(window, std::move(name))
    , m_rect(rect)
    , m_style(std::move(style))
{
}

void Shape::paint(QPainter &painter) const
{
    // A circle is the largest one centred in the shape's rectangle.
    QRectF area = m_rect;
    // For example, a 100x60 rectangle at (0,0) gives a 60x60 circle area with its top-left at
    // (20,0).
    if (m_style.kind == ShapeKind::Circle) {
        const qreal d = qMin(area.width(), area.height());
        area = QRectF(area.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    }
    if (m_style.fill) {
        // There is no pen while filling, so the fill covers exactly the area and any border is
        // drawn over it afterwards.
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_style.fill);
        if (m_style.kind == ShapeKind::Circle) {
            // Antialiasing is switched off again afterwards, so the painter is left as it came for
            // whatever is drawn next.
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawEllipse(area);
            painter.setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter.drawRect(area);
        }
    }
    if (m_style.border) {
        // The border lies inside the shape's rectangle, as wide as it is set.
        const qreal w = m_style.borderWidth;
        // The pen is centred on its path, so insetting by half its width keeps the whole stroke
        // inside: a 4-pixel border on a 100x60 rectangle at (0,0) is stroked along a 96x56 path
        // from (2,2).
        const QRectF inner = area.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPen pen(*m_style.border, w);
        // Mitre joins give the rectangle's border square corners.
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (m_style.kind == ShapeKind::Circle) {
            painter.drawEllipse(inner);
        } else {
            painter.drawRect(inner);
        }
    }
}

Label::Label(Window &window, QString name, QRect rect, QString caption, LabelStyle style)
    : WindowlessControl(window, std::move(name))
    , m_rect(rect)
    , m_caption(std::move(caption))
    , m_style(std::move(style))
{
}

void Label::paint(QPainter &painter) const
{
    if (m_style.background) {
        painter.fillRect(m_rect, *m_style.background);
    }
    // Lines break at spaces only, as captions like "Hiragana-Romaji" were laid out for; a word
    // that is still wider than the label is narrowed to fit rather than cut off.
    const QString text = QString(m_caption).replace(QLatin1Char('-'), QChar(0x2011));
    // The hyphens replaced above are non-breaking, so a hyphenated caption counts as one word in
    // the measurement below.
    QFont font = m_style.font;
    int widest = 0;
    const QFontMetrics metrics(font);
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        widest = qMax(widest, metrics.horizontalAdvance(word));
    }
    // Only a word wider than the label narrows the font; otherwise it stays as designed.
    if (widest > m_rect.width() && widest > 0) {
        // The stretch is the label's width as a percentage of the widest word, never below 50: a
        // 150-pixel word in a 120-pixel label gives 80, and a 300-pixel word gives 40, raised to
        // 50.
        font.setStretch(qMax(50, 100 * m_rect.width() / widest));
    }
    painter.setFont(font);
    painter.setPen(m_style.foreground);
    // The caller's horizontal alignment is combined with top alignment; wrapping breaks only at
    // the spaces left in the text.
    painter.drawText(m_rect, int(m_style.alignment) | Qt::AlignTop | Qt::TextWordWrap, text);
}

Line::Line(Window &window, QString name, QPoint from, QPoint to, int widthPx, QColor colour)
    : WindowlessControl(window, std::move(name))
    , m_from(from)
    , m_to(to)
    , m_width(widthPx)
    , m_colour(std::move(colour))
{
}

QRect Line::rect() const
{
    // The box spans both end points, widened by the full pen width on every side so that it covers
    // the stroke in any direction. For example, (10,10) to (50,10) at width 3 gives a box from
    // (7,7) to (53,13).
    return QRect(m_from, m_to).normalized().adjusted(-m_width, -m_width, m_width, m_width);
}

void Line::paint(QPainter &painter) const
{
    QPen pen(m_colour, m_width);
    // Flat caps end the stroke exactly at the two end points instead of running past them.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(m_from, m_to);
}

WindowedControl::WindowedControl(Window &window, QString name, QWidget *widget, QRect rect)
    : Control(window, std::move(name))
    , m_widget(widget)
    , m_rect(rect)
{
    // The widget comes from the subclass with the window as its Qt parent; here it takes the
    // control's name and rectangle.
    m_widget->setObjectName(this->name());
    m_widget->setGeometry(rect);
}

void WindowedControl::setVisible(bool visible)
{
    Control::setVisible(visible);
    // setHidden() records the widget's own state; Qt shows it with its window.
    m_widget->setHidden(!visible);
}

namespace {

// This is the line edit behind TextBox. On top of QLineEdit's own maximum length, it drops lone
// surrogate halves after every change and trims composed text to the room left.
class BoundedLineEdit : public QLineEdit
{
public:
    // Set by TextBox::setKeepsSelection and read in focusOutEvent.
    bool keepsSelection = false;

    explicit BoundedLineEdit(QWidget *parent)
        : QLineEdit(parent)
    {
        // Cutting at the maximum length can split a character made of two UTF-16 units, wherever
        // it was inserted; such a half is dropped rather than kept as a broken character.
        connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
            QString whole;
            int cursor = cursorPosition();
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A high surrogate followed by a low one is a whole character, so both are copied
                // and i skips past the low half.
                if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    whole += text[i];
                    whole += text[++i];
                } else if (text[i].isSurrogate()) {
                    // A lone half is dropped, and if it stood before the cursor the cursor moves
                    // back one. For example, "ab" followed by a lone high surrogate, with the
                    // cursor at 3, becomes "ab" with the cursor at 2.
                    cursor -= i < cursorPosition() ? 1 : 0;
                } else {
                    whole += text[i];
                }
            }
            // The text is set back only when something was dropped. setText() fires textChanged
            // again, but that pass finds nothing to drop, so it goes no further.
            if (whole.size() != text.size()) {
                setText(whole);
                setCursorPosition(cursor);
            }
        });
    }

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        // QLineEdit drops the selection when it loses the focus; put it back where it is kept.
        const int start = selectionStart();
        const int length = selectedText().length();
        QLineEdit::focusOutEvent(event);
        // selectionStart() is -1 when nothing is selected, so only a selection that existed is put
        // back.
        if (keepsSelection && start >= 0 && length > 0) {
            setSelection(start, length);
        }
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        // Composed text is committed only as far as the box has room for it.
        const int room = maxLength() - text().length() + selectedText().length();
        if (event->commitString().length() > room) {
            QString commit = event->commitString().left(qMax(0, room));
            // A high surrogate left at the cut would be half a character, so it is removed too.
            if (!commit.isEmpty() && commit.back().isHighSurrogate()) {
                commit.chop(1);
            }
            // The pre-edit text and its attributes pass through unchanged; only the commit is
            // shortened.
            QInputMethodEvent trimmed(event->preeditString(), event->attributes());
            trimmed.setCommitString(commit, event->replacementStart(), event->replacementLength());
            QLineEdit::inputMethodEvent(&trimmed);
            return;
        }
        QLineEdit::inputMethodEvent(event);
    }
};

class PushButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter clicks the focused button, as Space does.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The key is accepted here, so it does not go on to the window as well.
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The whole of an option button's place takes the click, not just its circle and caption.
class WholeAreaRadioButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

TextBox::TextBox(Window &window, QString name, QRect rect, int maxLength, QFont font)
    : WindowedControl(window, std::move(name), new BoundedLineEdit(&window), rect)
{
    // QLineEdit's own limit covers typing and pasting; composed text and surrogate halves are
    // handled in BoundedLineEdit.
    lineEdit()->setMaxLength(maxLength);
    lineEdit()->setFont(font);
    lineEdit()->setContextMenuPolicy(Qt::DefaultContextMenu);
}

QLineEdit *TextBox::lineEdit() const
{
    // The widget is always the BoundedLineEdit made in the constructor, so this cast holds, as
    // does the one in setKeepsSelection.
    return static_cast<QLineEdit *>(widget());
}

QString TextBox::text() const
{
    return lineEdit()->text();
}

void TextBox::clear()
{
    // Set, not cleared as an edit: what was in the box is gone, with nothing left to undo.
    lineEdit()->setText(QString());
}

void TextBox::setBackground(const QColor &colour)
{
    // Only the Base role changes; the rest of the widget's palette stays as it was.
    QPalette palette = lineEdit()->palette();
    palette.setColor(QPalette::Base, colour);
    lineEdit()->setPalette(palette);
}

void TextBox::setKeepsSelection(bool keep)
{
    static_cast<BoundedLineEdit *>(lineEdit())->keepsSelection = keep;
    QPalette palette = lineEdit()->palette();
    if (keep) {
        // The inactive highlight takes the active colours, so a kept selection looks the same
        // while another control has the focus. Passing false changes no colour; the selection is
        // simply no longer put back.
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
    }
    lineEdit()->setPalette(palette);
}

CommandButton::CommandButton(Window &window, QString name, QRect rect, QString caption,
                             QFont font, std::optional<QColor> face)
    : WindowedControl(window, std::move(name), new PushButton(caption, &window), rect)
{
    button()->setFont(font);
    // With auto-default off, the button does not become a default button when it has the focus;
    // Enter is handled by PushButton itself.
    button()->setAutoDefault(false);
    if (face) {
        QPalette palette = button()->palette();
        // Only the Button role is set, so buttons with the same face colour have equal palettes
        // and share their drawn faces through SharedButtonFaces.
        palette.setColor(QPalette::Button, *face);
        button()->setPalette(palette);
    }
    // The button is the connection's context object, so the connection ends when the widget is
    // destroyed.
    QObject::connect(button(), &QPushButton::clicked, button(), [this] {
        if (onClick && !this->window().isRetired()) {
            onClick();
        }
    });
}

QPushButton *CommandButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

OptionButton::OptionButton(Window &window, QString name, QRect rect, QString caption, QFont font)
    : WindowedControl(window, std::move(name), new WholeAreaRadioButton(caption, &window), rect)
{
    button()->setFont(font);
    // toggled fires both for the button losing the check and for the one gaining it; only the
    // gaining one runs the handler.
    QObject::connect(button(), &QRadioButton::toggled, button(), [this](bool on) {
        if (on && onClick && !this->window().isRetired()) {
            onClick();
        }
    });
}

bool OptionButton::value() const
{
    return button()->isChecked();
}

QRadioButton *OptionButton::button() const
{
    return static_cast<QRadioButton *>(widget());
}

namespace {

// Read only when a timer is enabled, so changing it does not affect timers that are already
// running.
bool clockHeld = false;

QEvent::Type firedTickEvent()
{
    // The event type is registered once, on first use, so fire() and event() always agree on it.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

Timer::Timer(QString name, int intervalMs, TimerPrecision precision)
    : m_name(std::move(name))
    , m_interval(intervalMs)
    , m_precision(precision)
{
    // Timers start enabled, but a timer built while the clock is held is not started.
    setEnabled(true);
}

void Timer::holdClock(bool held)
{
    clockHeld = held;
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled && !clockHeld) {
        // Precise timers never come due before their interval has passed; coarse ones keep within
        // 5% of it and are lined up with each other, so that many come due at one wake-up.
        m_ticks.start(m_interval,
                      m_precision == TimerPrecision::Exact ? Qt::PreciseTimer : Qt::CoarseTimer,
                      this);
    } else {
        // Disabling the timer, or enabling it while the clock is held, stops the event-loop ticks.
        m_ticks.stop();
    }
}

void Timer::fire()
{
    if (m_enabled) {
        QEvent tick(firedTickEvent());
        // sendEvent delivers at once, so onTimer has already run when fire() returns.
        QCoreApplication::sendEvent(this, &tick);
    }
}

bool Timer::event(QEvent *event)
{
    // A timer event counts as a tick only if its id is this timer's own; any other event goes on
    // to QObject.
    const bool due = event->type() == QEvent::Timer
                     && static_cast<QTimerEvent *>(event)->timerId() == m_ticks.timerId();
    if (due || event->type() == firedTickEvent()) {
        // A disabled timer still consumes its tick events but runs nothing.
        if (m_enabled && onTimer) {
            onTimer();
        }
        return true;
    }
    return QObject::event(event);
}

} // namespace toolkit
