/*
 * Checks printing of the chart screen under two printing set-ups: no printer at all, and a PDF
 * printer as the default. openChart reaches the chart from a started run through the menu's hover
 * entries; Command1 on the chart prints and Command2 leaves it. The cases that need the PDF
 * printer skip unless QUILLORA_PDF_DIR is set, and they read the printed file back from that
 * directory.
 */
#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

namespace {

void openChart(ScreenDriver &driver)
{
    driver.start();
    driver.moveTo(QStringLiteral("Form2"), QStringLiteral("Image2"));
    driver.moveTo(QStringLiteral("Form2"), QStringLiteral("Image10"));
    driver.click(QStringLiteral("Form2"), QStringLiteral("Image11"));
}

QStringList pdfsIn(const QString &dir)
{
    // QDir::Time sorts by modification time, newest first, so first() is the most recent PDF.
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
}

} // namespace

// Printing the chart. Each case needs its own printing set-up, so CTest runs them one at a time:
// without any printer (CUPS_SERVER pointing nowhere), and with a PDF printer as the default.
class TstPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        toolkit::setUpApplication(*qApp);
    }

    void withoutAPrinterTheLearnerIsTold()
    {
        ScreenDriver driver;
        openChart(driver);
        driver.click(QStringLiteral("Form97"), QStringLiteral("Command1"));
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages.first().contains(QLatin1String("could not be printed")),
                 qPrintable(driver.messages.first()));
        // The chart stays shown and usable.
        QCOMPARE(driver.visibleScreens(), QStringList{"Form97"});
        driver.click(QStringLiteral("Form97"), QStringLiteral("Command2"));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form2"});
    }

    void aStoppedPrinterIsTold()
    {
        if (qEnvironmentVariable("QUILLORA_PDF_DIR").isEmpty()) {
            QSKIP("needs the PDF printer that scripts/run-tests.sh starts");
        }
        const QString printer = QPrinterInfo::defaultPrinterName();
        // The guard below re-enables the queue even when a QCOMPARE returns early, so later cases
        // find the printer running.
        QCOMPARE(QProcess::execute(QStringLiteral("cupsdisable"), {printer}), 0);
        const auto restart = qScopeGuard(
            [&printer] { QProcess::execute(QStringLiteral("cupsenable"), {printer}); });
        ScreenDriver driver;
        openChart(driver);
        driver.click(QStringLiteral("Form97"), QStringLiteral("Command1"));
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages.first().contains(QLatin1String("stopped")),
                 qPrintable(driver.messages.first()));
        QCOMPARE(driver.visibleScreens(), QStringList{"Form97"});
    }

    void printsOnTheDefaultPrinter()
    {
        const QString outDir = qEnvironmentVariable("QUILLORA_PDF_DIR");
        if (outDir.isEmpty()) {
            QSKIP("QUILLORA_PDF_DIR is not set: run the tests through scripts/run-tests.sh, which "
                  "starts a CUPS server with a PDF printer");
        }
        // Removing earlier output makes the wait below see only the file from this print.
        for (const QString &old : pdfsIn(outDir)) {
            QFile::remove(QDir(outDir).filePath(old));
        }
        ScreenDriver driver;
        openChart(driver);
        driver.click(QStringLiteral("Form97"), QStringLiteral("Command1"));
        QCOMPARE(driver.messages, QStringList());
        QCOMPARE(driver.visibleScreens(), QStringList{"Form97"});

        // QTRY polls while processing events, for up to 60 s, because the print job finishes
        // outside this process.
        QTRY_VERIFY_WITH_TIMEOUT(!pdfsIn(outDir).isEmpty(), 60000);
        const QString path = QDir(outDir).filePath(pdfsIn(outDir).first());
        // cups-pdf writes the file while converting; read it afresh until it is complete.
        const auto contents = [&path] {
            QFile pdf(path);
            return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
        };
        QTRY_VERIFY_WITH_TIMEOUT(contents().contains("%%EOF"), 30000);
        const QByteArray pdf = contents();
        QVERIFY(pdf.startsWith("%PDF-"));
        // A chart printed without its picture comes out at 10000 bytes or less.
        QVERIFY2(pdf.size() > 10000, "the printed chart is missing its picture");
    }
};

QTEST_MAIN(TstPrint)
#include "tst_print.moc"
