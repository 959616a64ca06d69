/*
 * Reads the record fields that every exercise shares and gives every exercise screen its four
 * command buttons, the shuffle flags and the ways of leaving. The design calls addCommands and
 * addShuffleFlags while laying out its controls, then finishLayout. The buttons call back into the
 * design's checkAnswers and resetAnswers and into the screen switches of ScreenOperations.
 */
#include "screens/common/ExerciseScreen.h"

#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

void ExerciseData::readCommon(const QJsonObject &record)
{
    script = record.value(QStringLiteral("script")).toString();
    tryAgain = elements::parseTryAgain(screendata::strings(record.value(QStringLiteral("tryAgain"))));
    tabOrder = screendata::strings(record.value(QStringLiteral("tabOrder")));
    stackingDepartures = screendata::stackingGroups(record.value(QStringLiteral("stacking")));
}

QString ExerciseData::hub() const
{
    // Any script other than "katakana", including none, leads to Form3.
    return form(script == QLatin1String("katakana") ? 44 : 3);
}

QString ExerciseData::title() const
{
    return script == QLatin1String("katakana") ? QStringLiteral("Katakana")
                                               : QStringLiteral("Hiragana");
}

ExerciseScreen::ExerciseScreen(ScreenOperations &screens, const QString &name,
                               int clientWidthTwips)
    : Screen(screens, name, clientWidthTwips, 5340, elements::kWindowGrey)
{
}

void ExerciseScreen::addCommands(int left)
{
    struct Command
    {
        const char *caption;
        int top;
        double points;
        void (ExerciseScreen::*handler)();
    };
    // Each button is 1335 by 375 twips, and their tops are 840 twips apart.
    static const Command commands[] = {
        {"Check", 1560, 13.5, &ExerciseScreen::Command1_Click},
        {"try again", 2400, 9.75, &ExerciseScreen::Command2_Click},
        {"back", 3240, 9.75, &ExerciseScreen::Command3_Click},
        {"back to main", 4080, 8.25, &ExerciseScreen::Command4_Click},
    };
    for (int i = 0; i < 4; ++i) {
        const Command &c = commands[i];
        addButton(QStringLiteral("Command%1").arg(i + 1), left, c.top, 1335, 375,
                  QString::fromLatin1(c.caption), toolkit::uiFont(c.points, true))
            .onClick = [this, handler = c.handler] { (this->*handler)(); };
    }
}

void ExerciseScreen::addShuffleFlags(const elements::ShuffleFlagPlaces &places)
{
    // m_flags stays empty until this runs, and Command2_Click reads it for every try-again row.
    m_flags = std::make_unique<elements::ShuffleFlags>(*this, places);
}

void ExerciseScreen::finishLayout()
{
    for (const QStringList &group : exercise().stackingDepartures) {
        restack(group);
    }
    setTabOrder(exercise().tabOrder);
}

void ExerciseScreen::Command2_Click()
{
    // Each row reads the flags anew; no tick can run inside this click, so exactly one row acts.
    for (const elements::TryAgainRow &row : exercise().tryAgain) {
        const bool first = m_flags->first();
        const bool second = m_flags->second();
        // When no row matches the current flags, the click does nothing; a matching row with an
        // empty target only clears the screen.
        if (first == row.firstFlag && second == row.secondFlag) {
            resetAnswers();
            if (!row.target.isEmpty()) {
                screens().hideScreen(formName());
                screens().showScreen(row.target);
            }
        }
    }
}

void ExerciseScreen::Command3_Click()
{
    leaveFor(exercise().hub());
}

void ExerciseScreen::Command4_Click()
{
    leaveFor(form(2));
}

void ExerciseScreen::leaveFor(const QString &target)
{
    screens().hideScreen(formName());
    screens().showScreen(target);
    // Clearing comes after the switch, when this screen is already hidden.
    if (clearsOnLeave()) {
        resetAnswers();
    }
}
