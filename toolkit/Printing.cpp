/*
 * Prints a widget as it looks now, as one page on the system's default printer, scaled to fit the
 * page. A missing default printer, a printer in an error state, a job the printer refuses, or a
 * failed end each give false with a message; success gives true with an empty message.
 */
#include "toolkit/Printing.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

Q_LOGGING_CATEGORY(lcPrinting, "quillora.printing", QtWarningMsg)

namespace toolkit {

PrintResult printClientArea(QWidget &window)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return {false, QStringLiteral("The chart could not be printed: no default printer is set up "
                                      "on this computer.")};
    }
    if (info.state() == QPrinter::Error) {
        return {false, QStringLiteral("The chart could not be printed: the printer \"%1\" is "
                                      "stopped or out of order.")
                           .arg(info.printerName())};
    }

    // Render first, so that what is printed is the window as it is shown now.
    const QPixmap shot = window.grab();

    // High resolution uses the printer's own resolution, which also sizes the page rectangle
    // below.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quillora chart"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcPrinting) << "printer" << info.printerName() << "did not start";
        return {false, QStringLiteral("The chart could not be printed: the printer \"%1\" did not "
                                      "accept the job.")
                           .arg(info.printerName())};
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The shot keeps its shape: an 800x600 shot on a 4800x6600 page becomes 4800x3600.
    QSize target = shot.size().scaled(page.size(), Qt::KeepAspectRatio);
    QRect area(QPoint(), target);
    area.moveTop(0);
    // The image sits at the top of the page and is centred across its width.
    area.moveLeft((page.width() - target.width()) / 2);
    painter.drawPixmap(area, shot);
    // end() finishes the job, so a failure to send it shows up here.
    if (!painter.end()) {
        return {false, QStringLiteral("The chart could not be printed: the print job failed.")};
    }
    return {true, {}};
}

} // namespace toolkit
