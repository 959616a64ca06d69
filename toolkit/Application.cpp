#include "toolkit/Application.h"

#include "toolkit/Units.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>

namespace toolkit {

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
        app.setStyle(fusion);
    }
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
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace toolkit
