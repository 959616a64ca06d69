#include "app/ScreenCatalogue.h"

#include "app/ScreenRegistry.h"
#include "screens/common/ScreenData.h"
#include "screens/board/MatchingBoard.h"
#include "screens/drill/ReadingDrill.h"
#include "screens/menu/ChartScreen.h"
#include "screens/menu/CourseHub.h"
#include "screens/menu/MainMenu.h"
#include "screens/test/TestEndScreen.h"
#include "screens/test/TestStage.h"

namespace {

// Declares a screen for every record of a data file, built by `build` from its name.
template<typename Build>
void declareRecords(ScreenRegistry &registry, const QString &file, Build build)
{
    for (const QString &name : screendata::names(file)) {
        registry.declare(name, [name, build](ScreenOperations &ops) -> Screen * {
            return build(ops, name);
        });
    }
}

} // namespace

void declareScreens(ScreenRegistry &registry)
{
    // Every name is known; a screen whose design is not part of the program yet has no factory.
    for (int n = 2; n <= 97; ++n) {
        registry.declare(form(n));
    }
    registry.declare(form(2), [](ScreenOperations &ops) { return new MainMenu(ops); });
    for (int hub : {3, 44}) {
        registry.declare(form(hub), [hub](ScreenOperations &ops) {
            return new CourseHub(ops, form(hub));
        });
    }
    registry.declare(form(97), [](ScreenOperations &ops) { return new ChartScreen(ops); });

    // The other designs serve many screens: every record of their data file is one screen.
    declareRecords(registry, QStringLiteral("drills"), [](auto &ops, const QString &name) {
        return new ReadingDrill(ops, name,
                                DrillData::fromRecord(screendata::record("drills", name)));
    });
    declareRecords(registry, QStringLiteral("boards"), [](auto &ops, const QString &name) {
        return new MatchingBoard(ops, name,
                                 BoardData::fromRecords(screendata::records("boards"), name));
    });
    declareRecords(registry, QStringLiteral("stages"), [](auto &ops, const QString &name) {
        return new TestStage(ops, name, StageData::fromRecord(screendata::record("stages", name)));
    });
    declareRecords(registry, QStringLiteral("endscreens"), [](auto &ops, const QString &name) {
        return new TestEndScreen(ops, name,
                                 EndScreenData::fromRecord(screendata::record("endscreens", name)));
    });
}
