#include "toolkit/Application.h"
#include "toolkit/Window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QtTest>

using namespace toolkit;

namespace {

Picture solidPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return std::make_shared<const PictureObject>(image, QStringLiteral("test"));
}

// A small window: a picture under a frame, a label without handlers, a text box and two buttons.
struct Fixture
{
    Window window{QStringLiteral("FormT"), 3000, 3000, 0x00E0E0E0};
    Image *picture;
    Shape *frame;
    Label *label;
    TextBox *box;
    CommandButton *first;
    CommandButton *second;
    int pictureClicks = 0;
    int pictureMoves = 0;
    int backgroundMoves = 0;
    int firstClicks = 0;
    int secondClicks = 0;

    Fixture()
    {
        frame = &window.addShape(QStringLiteral("Frame"), 0, 0, 600, 600,
                                 ShapeStyle{ShapeKind::Rectangle, std::nullopt, Qt::darkGray, 2});
        picture = &window.addImage(QStringLiteral("Picture"), 0, 0, QString());
        picture->setPicture(solidPicture(30, 30));
        picture->onClick = [this] { ++pictureClicks; };
        picture->onMouseMove = [this] { ++pictureMoves; };
        label = &window.addLabel(QStringLiteral("Label"), 1500, 0, 900, 300, QStringLiteral("x"),
                                 LabelStyle{uiFont(8.25), std::nullopt, Qt::black});
        box = &window.addTextBox(QStringLiteral("Text1"), 0, 1500, 495, 375, 2, uiFont(13.5, true));
        first = &window.addButton(QStringLiteral("Command1"), 1500, 1500, 900, 375,
                                  QStringLiteral("one"), uiFont(9.75));
        second = &window.addButton(QStringLiteral("Command2"), 1500, 2100, 900, 375,
                                   QStringLiteral("two"), uiFont(9.75));
        first->onClick = [this] { ++firstClicks; };
        second->onClick = [this] { ++secondClicks; };
        window.onBackgroundMouseMove = [this] { ++backgroundMoves; };
    }

    void click(QPoint pos) { QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, pos); }
    void move(QPoint pos)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), window.mapToGlobal(QPointF(pos)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
};

} // namespace

class TstToolkit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpApplication(*qApp);
    }

    void geometryIsInTwips()
    {
        Fixture f;
        QCOMPARE(f.window.size(), QSize(200, 200));
        QCOMPARE(f.box->lineEdit()->geometry(), QRect(0, 100, 33, 25));
        // 24 pt at 20 twips a point is 32 pixels at 15 twips a pixel, whatever the display's DPI.
        QCOMPARE(uiFont(24).pixelSize(), 32);
        QCOMPARE(uiFont(8.25).pixelSize(), 11);
    }

    void captionsBreakAtSpacesOnly()
    {
        // "Hiragana-Romaji" was laid out on one line of its 81-pixel label; split at the hyphen
        // its second half would fall below the label and be lost.
        Window window(QStringLiteral("FormT"), 3000, 600, 0x00E0E0E0);
        window.addLabel(QStringLiteral("Label3"), 0, 0, 1215, 255, QStringLiteral("Hiragana-Romaji"),
                        LabelStyle{uiFont(8.25), Qt::white, Qt::black});
        const QImage shot = window.grab().toImage();
        bool inkOnTheRight = false;
        for (int y = 0; y < 17; ++y) {
            for (int x = 60; x < 81; ++x) {
                inkOnTheRight |= qGray(shot.pixel(x, y)) < 100;
            }
        }
        QVERIFY(inkOnTheRight);
    }

    void picturesAreSharedObjects()
    {
        Fixture f;
        Image &other = f.window.addImage(QStringLiteral("Other"), 1500, 600, QString());
        other.setPicture(solidPicture(30, 30));
        QVERIFY(f.picture->picture()->handle() != other.picture()->handle());

        // Assignment shares the object: same handle, and the image takes the picture's size.
        const Picture big = solidPicture(40, 50);
        other.setPicture(big);
        f.picture->setPicture(other.picture());
        QCOMPARE(f.picture->picture()->handle(), big->handle());
        QCOMPARE(f.picture->rect(), QRect(0, 0, 40, 50));

        // Handles of live objects never repeat, however many come and go.
        QSet<quint32> seen{big->handle()};
        std::vector<Picture> keep;
        for (int i = 0; i < 500; ++i) {
            keep.push_back(solidPicture(1, 1));
            QVERIFY(!seen.contains(keep.back()->handle()));
            seen.insert(keep.back()->handle());
        }
    }

    void anEmptyImageKeepsItsDesignedSize()
    {
        Window window(QStringLiteral("FormT"), 1500, 1500, 0x00E0E0E0);
        Image &display = window.addEmptyImage(QStringLiteral("Display"), 300, 300, 375, 375);
        QCOMPARE(display.rect(), QRect(20, 20, 25, 25));
        // It draws nothing: the window's grey shows through.
        QCOMPARE(window.grab().toImage().pixel(30, 30), qRgb(0xE0, 0xE0, 0xE0));
        // Given a picture, it takes the picture's size from the same top-left corner.
        display.setPicture(solidPicture(40, 40));
        QCOMPARE(display.rect(), QRect(20, 20, 40, 40));
    }

    void mouseRouting_data()
    {
        QTest::addColumn<bool>("pictureShown");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("pictureClicks");
        QTest::addColumn<int>("pictureMoves");
        QTest::addColumn<int>("backgroundMoves");
        // The frame lies in front of the picture yet lets the mouse through to it.
        QTest::addRow("through a frame to the picture") << true << QPoint(1, 1) << 1 << 1 << 0;
        QTest::addRow("frame beyond the picture") << true << QPoint(35, 35) << 0 << 0 << 1;
        QTest::addRow("hidden picture") << false << QPoint(10, 10) << 0 << 0 << 1;
        QTest::addRow("label without handlers swallows") << true << QPoint(110, 5) << 0 << 0 << 0;
        QTest::addRow("background") << true << QPoint(190, 190) << 0 << 0 << 1;
    }

    void mouseRouting()
    {
        QFETCH(bool, pictureShown);
        QFETCH(QPoint, pos);
        Fixture f;
        f.frame->setVisible(true);
        f.picture->setVisible(pictureShown);
        f.window.show();
        f.click(pos);
        f.move(pos);
        QTEST(f.pictureClicks, "pictureClicks");
        QTEST(f.pictureMoves, "pictureMoves");
        QTEST(f.backgroundMoves, "backgroundMoves");
    }

    void clickNeedsPressAndReleaseOnOneControl()
    {
        Fixture f;
        f.window.show();
        QTest::mousePress(&f.window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(&f.window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
        QCOMPARE(f.pictureClicks, 0);
    }

    void visibleIsTheControlsOwnState()
    {
        Fixture f; // never shown
        f.frame->setVisible(true);
        f.box->setVisible(false);
        f.box->setVisible(true);
        QVERIFY(f.frame->isVisible());
        QVERIFY(f.box->isVisible());
        QVERIFY(!f.box->lineEdit()->isHidden());
        f.window.show();
        f.window.hide();
        QVERIFY(f.frame->isVisible());
        QVERIFY(f.box->isVisible());
    }

    void textBoxKeepsToItsMaximum_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addRow("typed") << "type" << "kya" << "ky";
        QTest::addRow("typed non-ASCII") << "type" << "\u00e9\u00e8\u00ea" << "\u00e9\u00e8";
        QTest::addRow("pasted") << "insert" << "shi" << "sh";
        QTest::addRow("input method") << "ime" << "\u304b\u306a\u30ab" << "\u304b\u306a";
        // A character outside the basic plane is two UTF-16 units; half of one is never kept.
        QTest::addRow("split surrogate") << "insert" << QString::fromUtf8("a\xF0\x9F\x98\x80")
                                         << "a";
        QTest::addRow("input method, split surrogate")
            << "ime" << QString::fromUtf8("b\xF0\x9F\x98\x80") << "b";
        // Pasted in front of a character already there, with room for half of it.
        QTest::addRow("split surrogate before text")
            << "insert before e" << QString::fromUtf8("\xF0\x9F\x98\x80") << "e";
    }

    void textBoxKeepsToItsMaximum()
    {
        QFETCH(QString, how);
        QFETCH(QString, input);
        Fixture f;
        f.window.show();
        QLineEdit *edit = f.box->lineEdit();
        edit->setFocus();
        if (how == QLatin1String("type")) {
            // Key presses carrying their text, as a keyboard layout delivers them.
            for (const QChar c : input) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(edit, &press);
            }
        } else if (how.startsWith(QLatin1String("insert"))) {
            if (how.endsWith(QLatin1String("before e"))) {
                edit->setText(QStringLiteral("e"));
                edit->setCursorPosition(0);
            }
            edit->insert(input);
        } else {
            QInputMethodEvent event;
            event.setCommitString(input);
            QApplication::sendEvent(edit, &event);
        }
        QTEST(f.box->text(), "expected");
        QVERIFY(f.box->text().size() <= 2);
    }

    void keyboardOnButtons()
    {
        Fixture f;
        f.window.setTabOrder({QStringLiteral("Label"), QStringLiteral("Command2"),
                              QStringLiteral("Command1"), QStringLiteral("Text1")});
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The first focus follows the tab order, passing over the label.
        QCOMPARE(QApplication::focusWidget(), f.second->widget());
        QTest::keyClick(f.second->widget(), Qt::Key_Return);
        QTest::keyClick(f.second->widget(), Qt::Key_Space);
        QCOMPARE(f.secondClicks, 2);
        QTest::keyClick(f.second->widget(), Qt::Key_Escape);
        QCOMPARE(f.secondClicks, 2);
        QVERIFY(f.window.isVisible());
        QTest::keyClick(f.second->widget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.first->widget());
    }

    void timersRunFromCreationAndStopWhenRetired()
    {
        auto *window = new Window(QStringLiteral("FormT"), 3000, 3000, 0x00E0E0E0);
        int ticks = 0;
        Timer &timer = window->addTimer(QStringLiteral("Timer1"), 300, [&ticks] { ++ticks; });
        QVERIFY(timer.isEnabled());
        QCOMPARE(timer.interval(), 300);
        timer.fire();
        QCOMPARE(ticks, 1);
        window->retire();
        QVERIFY(!timer.isEnabled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void aHeldClockTicksOnlyWhenFired()
    {
        Timer::holdClock(true);
        Window window(QStringLiteral("FormT"), 3000, 3000, 0x00E0E0E0);
        int ticks = 0;
        Timer &timer = window.addTimer(QStringLiteral("Timer1"), 5, [&ticks] { ++ticks; });
        Timer::holdClock(false);
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
        QVERIFY(timer.isEnabled());
        timer.fire();
        QCOMPARE(ticks, 1);
        // A disabled timer takes no tick, fired or due.
        timer.setEnabled(false);
        timer.fire();
        QCOMPARE(ticks, 1);
        timer.setEnabled(true); // the clock runs again: it ticks by itself
        QTRY_VERIFY(ticks > 1);
    }

    void retiringInsideOwnHandlerIsSafe()
    {
        auto *f = new Fixture;
        QPointer<Window> window(&f->window);
        bool ranToTheEnd = false;
        f->first->onClick = [&] {
            f->window.retire();
            // The handler still runs to its last step on a living window.
            QVERIFY(window);
            f->box->clear();
            ranToTheEnd = true;
        };
        f->window.show();
        QTest::mouseClick(f->first->widget(), Qt::LeftButton);
        QVERIFY(ranToTheEnd);
        QVERIFY(!f->window.isVisible());
        // A retired window takes no more clicks.
        ranToTheEnd = false;
        f->first->button()->click();
        QVERIFY(!ranToTheEnd);
        // The window lives on the stack of the fixture here, so no deferred delete may run now.
        QCoreApplication::removePostedEvents(&f->window, QEvent::DeferredDelete);
        delete f;
    }
};

QTEST_MAIN(TstToolkit)
#include "tst_toolkit.moc"
