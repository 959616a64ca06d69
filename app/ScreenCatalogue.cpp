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
    const QJsonObject drills = screendata::records(QStringLiteral("drills"));
    for (auto it = drills.begin(); it != drills.end(); ++it) {
        const QString name = it.key();
        registry.declare(name, [name](ScreenOperations &ops) {
            return new ReadingDrill(ops, name,
                                    DrillData::fromRecord(screendata::record("drills", name)));
        });
    }

    // So are the matching boards, with boards.json.
    const QJsonObject boards = screendata::records(QStringLiteral("boards"));
    for (auto it = boards.begin(); it != boards.end(); ++it) {
        const QString name = it.key();
        registry.declare(name, [name](ScreenOperations &ops) {
            return new MatchingBoard(
                ops, name, BoardData::fromRecords(screendata::records("boards"), name));
        });
    }

    // The stages of the timed tests, and the screens the tests end on.
    const QJsonObject stages = screendata::records(QStringLiteral("stages"));
    for (auto it = stages.begin(); it != stages.end(); ++it) {
        const QString name = it.key();
        registry.declare(name, [name](ScreenOperations &ops) {
            return new TestStage(ops, name, StageData::fromRecord(screendata::record("stages", name)));
        });
    }
    const QJsonObject ends = screendata::records(QStringLiteral("endscreens"));
    for (auto it = ends.begin(); it != ends.end(); ++it) {
        const QString name = it.key();
        registry.declare(name, [name](ScreenOperations &ops) {
            return new TestEndScreen(ops, name,
                                     EndScreenData::fromRecord(screendata::record("endscreens", name)));
        });
    }
}
