#include "toolkit/Application.h"

#include "toolkit/Palette.h"
#include "toolkit/Units.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace toolkit {
namespace {

// Fusion draws a push button's face once into a cached picture, and finds it again by, among
// others, the palette's cache key. Qt gives every widget's palette a key of its own, so every
// paint of every button drew its face afresh, twice more for each click (pressed, released).
// Handing Fusion one palette object for all palettes of one value lets buttons that look alike
// share their faces.
class SharedButtonFaces : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelButtonCommand) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton shared = *button;
                shared.palette = sharedPalette(button->palette);
                QProxyStyle::drawPrimitive(element, &shared, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // The first palette seen of the same value; the program's buttons have a handful.
    QPalette sharedPalette(const QPalette &palette) const
    {
        for (const QPalette &known : m_palettes) {
            if (known == palette) {
                return known;
            }
        }
        m_palettes.append(palette);
        return palette;
    }

    mutable QList<QPalette> m_palettes;
};

} // namespace

QFont uiFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, qRound(points * kTwipsPerPoint / kTwipsPerPixel)));
    font.setBold(bold);
    return font;
}

void setUpApplication(QApplication &app)
{
    app.setApplicationName(QString::fromLatin1(kProgramName));
    app.setApplicationDisplayName(QString());
    // The screens decide when the run ends, not the last window that happens to close.
    app.setQuitOnLastWindowClosed(false);
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        app.setStyle(new SharedButtonFaces(fusion));
    }
    // The screens are designed in fixed colours; the controls' defaults are fixed with them, so
    // that a dark desktop theme cannot turn text near-white on the screens' light grey. Setting
    // it also drops the palettes a theme gave Qt's widget classes.
    app.setPalette(designPalette());
    app.setFont(uiFont(8.25));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/icon_16.gif"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icon/icon_32.gif"), QSize(32, 32));
    app.setWindowIcon(icon);
}

void showMessageBox(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramName), text,
                    QMessageBox::Ok, parent);
    // Some styles decorate dialog buttons with icons; this one is a plain OK.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // A dialog takes no palette from the window it opens over; it gets the program's own. Qt
    // passes a palette on to grandchildren only through children whose colours it changes, and
    // the button row's colours are the application's already: so each widget of the box gets it,
    // lest a theme's palette for buttons reach the OK button.
    box.setPalette(designPalette());
    for (QWidget *part : box.findChildren<QWidget *>()) {
        part->setPalette(designPalette());
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace toolkit
