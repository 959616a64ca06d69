#include "app/ScreenCatalogue.h"
#include "app/ScreenRegistry.h"
#include "toolkit/Application.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// While the application connects to the display, a failure is told in one line and the program
// exits, instead of Qt's page of advice and an abort.
void startupMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("quillora: cannot open a window on this display; is a desktop running?\n",
                   stderr);
        std::fflush(stderr);
        _exit(EXIT_FAILURE);
    }
    if (type == QtCriticalMsg) {
        std::fprintf(stderr, "quillora: %s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY")
                            || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                            || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!hasDisplay) {
        std::fputs("quillora: no display found (DISPLAY is not set); start it on a desktop.\n",
                   stderr);
        return EXIT_FAILURE;
    }

    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    toolkit::setUpApplication(app);

    ScreenRegistry screens;
    declareScreens(screens);
    screens.showScreen(form(2));
    return app.exec();
}
