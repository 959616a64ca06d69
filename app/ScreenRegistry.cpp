/*
 * Keeps one entry per screen name, holding the factory that builds it and at most one live
 * instance. createScreen, showScreen and hideScreen all go through ensure, which builds an
 * instance on first use and routes its close request back here. discardScreen retires the instance
 * and clears the entry, so a later call builds it afresh. m_order holds the names in
 * first-declared order for the listings and for shutdown.
 */
#include "app/ScreenRegistry.h"

#include "toolkit/Application.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcScreens, "quillora.screens", QtWarningMsg)

ScreenRegistry::ScreenRegistry()
    : m_quit([] { QCoreApplication::quit(); })
{
}

ScreenRegistry::~ScreenRegistry()
{
    for (Entry &entry : m_entries) {
        delete std::exchange(entry.instance, nullptr);
    }
}

// A second declaration replaces only the factory: the name keeps its first place in m_order and
// any live instance stays. This lets declareScreens first name Form2 to Form97 bare and then give
// some of them factories.
void ScreenRegistry::declare(const QString &name, Factory factory)
{
    if (!m_entries.contains(name)) {
        m_order.append(name);
    }
    m_entries[name].factory = std::move(factory);
}

bool ScreenRegistry::stands(const QString &name) const
{
    auto it = m_entries.constFind(name);
    return it != m_entries.constEnd() && bool(it->factory);
}

Screen *ScreenRegistry::find(const QString &name) const
{
    return m_entries.value(name).instance;
}

Screen *ScreenRegistry::ensure(const QString &name)
{
    auto it = m_entries.find(name);
    // An unknown name and one declared without a factory both yield null, which showScreen and
    // hideScreen then skip.
    if (it == m_entries.end() || !it->factory) {
        qCWarning(lcScreens) << "no such screen in the program:" << name;
        return nullptr;
    }
    if (!it->instance) {
        qCDebug(lcScreens) << "building" << name;
        Screen *screen = it->factory(*this);
        screen->onCloseRequest = [this] { closeRequested(); };
        it->instance = screen;
    }
    return it->instance;
}

void ScreenRegistry::createScreen(const QString &name)
{
    ensure(name);
}

void ScreenRegistry::showScreen(const QString &name)
{
    if (Screen *screen = ensure(name)) {
        screen->show();
    }
}

void ScreenRegistry::hideScreen(const QString &name)
{
    if (Screen *screen = ensure(name)) {
        screen->hide();
    }
}

void ScreenRegistry::discardScreen(const QString &name)
{
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->instance) {
        return;
    }
    qCDebug(lcScreens) << "discarding" << name;
    // Retiring stops the timers and hides the window now; the object itself goes once the running
    // handler, which may belong to this very screen, has returned to the event loop.
    std::exchange(it->instance, nullptr)->retire();
}

void ScreenRegistry::showMessage(const QString &text)
{
    qCDebug(lcScreens) << "message:" << text;
    QWidget *parent = nullptr;
    // The parent is the last visible instance met in QHash order, which is arbitrary when several
    // are visible; with none visible the box has no parent.
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.instance && entry.instance->isVisible()) {
            parent = entry.instance;
        }
    }
    toolkit::showMessageBox(parent, text);
}

QStringList ScreenRegistry::liveScreens() const
{
    QStringList live;
    for (const QString &name : m_order) {
        if (find(name)) {
            live.append(name);
        }
    }
    return live;
}

QStringList ScreenRegistry::visibleScreens() const
{
    QStringList visible;
    for (const QString &name : m_order) {
        if (Screen *screen = find(name); screen && screen->isVisible()) {
            visible.append(name);
        }
    }
    return visible;
}

void ScreenRegistry::closeRequested()
{
    // Closing the visible window ends the run, also while other screens exist hidden.
    for (const QString &name : std::as_const(m_order)) {
        discardScreen(name);
    }
    m_quit();
}
