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

    // The reading drills are one design; each record of drills.json is one screen.
    for (const QString &name : screendata::names(QStringLiteral("drills"))) {
        registry.declare(name, [name](ScreenOperations &ops) {
            return new ReadingDrill(ops, name,
                                    DrillData::fromRecord(screendata::record("drills", name)));
        });
    }

    // So are the matching boards, with boards.json.
    for (const QString &name : screendata::names(QStringLiteral("boards"))) {
        registry.declare(name, [name](ScreenOperations &ops) {
            return new MatchingBoard(
                ops, name, BoardData::fromRecords(screendata::records("boards"), name));
        });
    }

    // The stages of the timed tests, and the screens the tests end on.
    for (const QString &name : screendata::names(QStringLiteral("stages"))) {
        registry.declare(name, [name](ScreenOperations &ops) {
            return new TestStage(ops, name, StageData::fromRecord(screendata::record("stages", name)));
        });
    }
    for (const QString &name : screendata::names(QStringLiteral("endscreens"))) {
        registry.declare(name, [name](ScreenOperations &ops) {
            return new TestEndScreen(ops, name,
                                     EndScreenData::fromRecord(screendata::record("endscreens", name)));
        });
    }
}
