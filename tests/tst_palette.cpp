#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QMap>
#include <QtTest>

using Drawings = QMap<QString, QImage>;

namespace {

// A dark desktop theme's colours, every role of every group, as Plasma's or GNOME's dark styles
// hand them to Qt.
QPalette darkTheme()
{
    QPalette palette;
    const QColor window(0x20, 0x23, 0x26);
    const QColor text(0xfc, 0xfc, 0xfc);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            palette.setColor(group, QPalette::ColorRole(role), QColor(0x31, 0x36, 0x3b));
        }
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, QColor(0x14, 0x16, 0x18));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, QColor(0x29, 0x2c, 0x30));
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    }
    return palette;
}

// What a platform theme gives the application, and again Qt's widget classes of their own,
// whenever the desktop's theme is set or changed.
void applyThemeToClasses(const QPalette &palette)
{
    for (const char *className : {"QAbstractButton", "QRadioButton", "QLineEdit", "QLabel",
                                  "QMessageBoxLabel", "QMenu"}) {
        QApplication::setPalette(palette, className);
    }
}

// Every screen as it is first shown, a few of them in use, and a message box.
QImage drawing(QWidget &widget)
{
    return widget.grab().toImage();
}

Drawings drawEverything()
{
    Drawings drawings;
    ScreenDriver driver;
    for (const QString &name : driver.registry().names()) {
        if (driver.registry().stands(name)) {
            driver.deliver([&] { driver.registry().showScreen(name); });
            drawings.insert(name, drawing(driver.screen(name)));
            driver.deliver([&] { driver.registry().discardScreen(name); });
        }
    }

    // The text of a chosen option button and of an answer box.
    const QString hub = QStringLiteral("Form3");
    driver.deliver([&] { driver.registry().showScreen(hub); });
    driver.click(hub, QStringLiteral("Option1"));
    drawings.insert(hub + QStringLiteral(" with a tileset chosen"), drawing(driver.screen(hub)));
    driver.deliver([&] { driver.registry().discardScreen(hub); });
    const QString drill = QStringLiteral("Form4");
    driver.deliver([&] { driver.registry().showScreen(drill); });
    driver.type(drill, QStringLiteral("Text1"), QStringLiteral("ka"));
    drawings.insert(drill + QStringLiteral(" with an answer"), drawing(driver.screen(drill)));

    // A message box over a screen, and one with no screen on view to open over.
    QString box = QStringLiteral("message box over a screen");
    driver.onMessage = [&] { drawings.insert(box, drawing(*QApplication::activeModalWidget())); };
    driver.deliver([&] { driver.registry().showMessage(QStringLiteral("Well done!")); });
    driver.deliver([&] { driver.registry().discardScreen(drill); });
    box = QStringLiteral("message box on its own");
    driver.deliver([&] { driver.registry().showMessage(QStringLiteral("Well done!")); });
    return drawings;
}

} // namespace

// Whatever the desktop's theme, the screens keep the colours they were designed in: text that
// takes the toolkit's default colours stays dark on the screens' light grey.
class TstPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The countdowns and flags must not move between two drawings of one screen.
        toolkit::Timer::holdClock(true);
        toolkit::setUpApplication(*qApp);
        m_designed = drawEverything();
        QVERIFY(m_designed.contains(QStringLiteral("message box on its own")));
    }

    void aDarkThemeChangesNothing_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("dark theme at start") << true;
        QTest::newRow("dark theme switched on while running") << false;
    }

    void aDarkThemeChangesNothing()
    {
        QFETCH(bool, atStart);
        if (atStart) {
            QApplication::setPalette(darkTheme());
            applyThemeToClasses(darkTheme());
            toolkit::setUpApplication(*qApp);
        } else {
            toolkit::setUpApplication(*qApp);
            applyThemeToClasses(darkTheme());
        }

        const Drawings themed = drawEverything();
        QCOMPARE(themed.keys(), m_designed.keys());
        QStringList changed;
        for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it) {
            if (themed.value(it.key()) != it.value()) {
                changed << it.key();
            }
        }
        QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("%1 of %2 drawn otherwise: %3")
                                                   .arg(changed.size())
                                                   .arg(m_designed.size())
                                                   .arg(changed.join(QStringLiteral(", ")))));
    }

private:
    Drawings m_designed;
};

QTEST_MAIN(TstPalette)
#include "tst_palette.moc"
