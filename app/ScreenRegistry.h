#pragma once

#include "screens/common/Screen.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

// The registry of every screen of the program: one entry per name, each with its design's factory
// (or none, while that screen is not part of the program) and at most one live instance.
class ScreenRegistry : public ScreenOperations
{
public:
    using Factory = std::function<Screen *(ScreenOperations &)>;

    ScreenRegistry();
    ~ScreenRegistry() override;
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;

    // Names a screen; without a factory it is known but not part of the program yet.
    void declare(const QString &name, Factory factory = {});

    void createScreen(const QString &name) override;
    void showScreen(const QString &name) override;
    void hideScreen(const QString &name) override;
    void discardScreen(const QString &name) override;
    void showMessage(const QString &text) override;
    bool stands(const QString &name) const override;

    QStringList names() const { return m_order; }
    // The live instance, or none.
    Screen *find(const QString &name) const;
    QStringList liveScreens() const;
    QStringList visibleScreens() const;

    // What ends the run; by default the application's event loop is quit.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    struct Entry
    {
        Factory factory;
        Screen *instance = nullptr;
    };

    Screen *ensure(const QString &name);
    void closeRequested();

    QHash<QString, Entry> m_entries;
    QStringList m_order;
    std::function<void()> m_quit;
};
