#include "tests/driver/ScreenDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Picture.h"

#include <QApplication>
#include <QPixmapCache>
#include <QtTest>

#include <malloc.h>
#include <mutex>
#include <unordered_set>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QUILLORA_LEAK_SANITIZER 1
#endif

// The table of hooks that Qt keeps for debugging tools (declared in Qt's private qhooks_p.h): entry
// 0 is its version, 1 its size, and 3 and 4 are called as every QObject is built and destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace {

enum HookIndex { HookDataVersion = 0, HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };

// Every QObject of the process, in any thread, from the time the hooks are installed.
class LiveObjects
{
public:
    static bool install()
    {
        if (qtHookData[HookDataVersion] < 1 || qtHookData[HookDataSize] <= RemoveQObject
            || qtHookData[AddQObject] || qtHookData[RemoveQObject]) {
            return false; // another tool holds the hooks, or Qt has none
        }
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
        return true;
    }

    static size_t count()
    {
        std::lock_guard lock(s_mutex);
        return s_objects.size();
    }

    // The classes of the live objects that are not among `before`, for the failure message.
    static QStringList newSince(const std::unordered_set<QObject *> &before)
    {
        std::lock_guard lock(s_mutex);
        QMap<QString, int> classes;
        for (QObject *object : s_objects) {
            if (!before.count(object)) {
                ++classes[QString::fromLatin1(object->metaObject()->className())];
            }
        }
        QStringList list;
        for (auto it = classes.cbegin(); it != classes.cend(); ++it) {
            list << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        }
        return list;
    }

    static std::unordered_set<QObject *> snapshot()
    {
        std::lock_guard lock(s_mutex);
        return s_objects;
    }

private:
    static void added(QObject *object)
    {
        std::lock_guard lock(s_mutex);
        s_objects.insert(object);
    }
    static void removed(QObject *object)
    {
        std::lock_guard lock(s_mutex);
        s_objects.erase(object);
    }

    static inline std::mutex s_mutex;
    static inline std::unordered_set<QObject *> s_objects;
};

// Bytes of the C heap in use, small and large (mmapped) blocks; under AddressSanitizer the heap is
// the sanitizer's and this says nothing, but there LeakSanitizer looks instead.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// What is alive that a screen could leave behind.
struct Census
{
    size_t objects = 0;
    int widgets = 0;
    int pictures = 0;
    qint64 heap = 0; // held to a bound of its own: it moves a little as Qt's tables settle

    static Census take()
    {
        return {LiveObjects::count(), int(QApplication::allWidgets().size()),
                toolkit::livePictureCount(), heapInUse()};
    }
    QString toString() const
    {
        return QStringLiteral("%1 QObjects, %2 widgets, %3 picture objects")
            .arg(objects)
            .arg(widgets)
            .arg(pictures);
    }
    bool sameObjects(const Census &other) const
    {
        return objects == other.objects && widgets == other.widgets && pictures == other.pictures;
    }
};

// As the program does it: a handler builds and shows the screen, the event loop exposes and paints
// it, a later handler discards it, and the event loop deletes it.
void showAndDiscard(ScreenDriver &driver, const QString &name)
{
    driver.deliver([&] { driver.registry().showScreen(name); });
    QCoreApplication::processEvents();
    driver.deliver([&] { driver.registry().discardScreen(name); });
}

constexpr int kRounds = 1000;

} // namespace

// Screens are built and discarded all the time, the stages of a timed test above all: doing it a
// thousand times must leave nothing behind.
class TstLeaks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(LiveObjects::install(), "Qt's object hooks are not available");
        toolkit::setUpApplication(*qApp);
        // The style keeps a picture of every button it paints under a key of that button's own,
        // up to the cache's limit of some MiB: Qt's memory, bounded, and no leak, but it would
        // hide one in the heap's figures.
        QPixmapCache::setCacheLimit(0);
    }

    void screensComeAndGoWithoutATrace_data()
    {
        QTest::addColumn<QStringList>("screens");
        QTest::newRow("stages") << recordNames(QStringLiteral("stages"));
        QTest::newRow("end screens") << recordNames(QStringLiteral("endscreens"));
        QTest::newRow("chart") << QStringList{form(97)};
        QTest::newRow("menu") << QStringList{form(2)};
    }

    void screensComeAndGoWithoutATrace()
    {
        QFETCH(QStringList, screens);
        QVERIFY(!screens.isEmpty());
        ScreenDriver driver;

        // The first rounds set up what Qt builds once and keeps (fonts, styles, platform windows'
        // shared parts, its tables' room) and decode the pictures, which stay for the process.
        for (int round = 0; round < 10; ++round) {
            for (const QString &name : screens) {
                showAndDiscard(driver, name);
            }
        }
        const Census before = Census::take();
        const auto objectsBefore = LiveObjects::snapshot();

        // The census sees a screen: while one stands, there is more of everything.
        driver.deliver([&] { driver.registry().showScreen(screens.first()); });
        const Census during = Census::take();
        QVERIFY2(during.objects > before.objects && during.widgets > before.widgets,
                 qPrintable(during.toString()));
        driver.deliver([&] { driver.registry().discardScreen(screens.first()); });

        for (int round = 0; round < kRounds; ++round) {
            for (const QString &name : screens) {
                showAndDiscard(driver, name);
            }
        }

        QVERIFY2(driver.registry().liveScreens().isEmpty(),
                 qPrintable(driver.registry().liveScreens().join(QLatin1Char(' '))));
        const Census after = Census::take();
        QVERIFY2(after.sameObjects(before),
                 qPrintable(QStringLiteral("after %1 rounds: %2; before: %3; new: %4")
                                .arg(kRounds)
                                .arg(after.toString(), before.toString(),
                                     LiveObjects::newSince(objectsBefore).join(QStringLiteral(", ")))));
#ifdef QUILLORA_LEAK_SANITIZER
        // What no census counts (memory no longer reachable from anywhere), LeakSanitizer finds.
        QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#else
        // Without it, the heap tells: a block left behind by every screen built (32 bytes at the
        // least) would grow it by twice this bound; what Qt's tables take as they settle stays far
        // below.
        const qint64 built = qint64(kRounds) * screens.size();
        QVERIFY2(after.heap - before.heap < 16 * built,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes over %2 screens built")
                                .arg(after.heap - before.heap)
                                .arg(built)));
#endif
    }
};

QTEST_MAIN(TstLeaks)
#include "tst_leaks.moc"
