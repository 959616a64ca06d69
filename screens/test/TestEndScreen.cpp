/*
 * Builds the screen that ends a timed test. EndScreenData::fromRecord copies the illustration,
 * codeword, stacking and tab order from a record, with missing fields read as empty. The
 * constructor shows a congratulations picture, the illustration on both sides, two blue-on-white
 * labels (one giving the codeword text) and a back picture. Clicking back discards this screen and
 * builds a fresh main menu.
 */
#include "screens/test/TestEndScreen.h"

#include "screens/common/Elements.h"
#include "screens/common/ScreenData.h"
#include "toolkit/Application.h"

using namespace toolkit;

namespace {

constexpr quint32 kBlue = 0x00FF0000;

LabelStyle blueOnWhite(const QFont &font)
{
    return LabelStyle{font, colour(elements::kWhite), colour(kBlue), Qt::AlignHCenter};
}

} // namespace

EndScreenData EndScreenData::fromRecord(const QJsonObject &record)
{
    EndScreenData data;
    data.illustration = record.value(QStringLiteral("illustration")).toString();
    data.codeword = record.value(QStringLiteral("codeword")).toString();
    data.stacking = screendata::strings(record.value(QStringLiteral("stacking")));
    data.tabOrder = screendata::strings(record.value(QStringLiteral("tabOrder")));
    return data;
}

QString TestEndScreen::codewordText(const QString &codeword)
{
    // The addresses are plain text: the program opens no mail client, browser or connection.
    return QStringLiteral("The codeword of this test is \"%1\". Mail it to me at %2 together with "
                          "the codeword of the other test, and you will be published on my web "
                          "page at %3. Please tell me in your mail the name that should appear "
                          "there and the message you want to leave for the rest of the world.")
        .arg(codeword, QStringLiteral(QUILLORA_CONTACT_ADDRESS),
             QStringLiteral(QUILLORA_WEB_ADDRESS));
}

TestEndScreen::TestEndScreen(ScreenOperations &screens, const QString &name, EndScreenData data)
    : Screen(screens, name, 6135, 3900, elements::kWhite)
    , m_data(std::move(data))
{
    // An empty illustration leaves only the folder prefix as the path.
    const QString illustration = QStringLiteral(":/pictures/") + m_data.illustration;
    addImage(QStringLiteral("Image1"), 960, 120, QStringLiteral(":/pictures/congratulations.jpg"));
    addImage(QStringLiteral("Image2"), 120, 720, illustration);
    // The same picture as Image2, mirrored in place at the right edge.
    addImage(QStringLiteral("Image3"), 5280, 720, illustration);
    addLabel(QStringLiteral("Label1"), 960, 1080, 4215, 375,
             QStringLiteral("This was a great performance !!!"), blueOnWhite(uiFont(12, true)));
    addLabel(QStringLiteral("Label2"), 600, 1560, 5055, 1575, codewordText(m_data.codeword),
             blueOnWhite(uiFont(9.75)));
    addImage(QStringLiteral("Image4"), 2160, 3120, QStringLiteral(":/pictures/back_to_main.jpg"))
        .onClick = [this] { Image4_Click(); };
    // A record without stacking or tab order passes empty lists.
    setStacking(m_data.stacking);
    setTabOrder(m_data.tabOrder);
}

void TestEndScreen::Image4_Click()
{
    // The screen is discarded before the menu is created, so each test end starts a new main menu.
    screens().hideScreen(formName());
    screens().discardScreen(formName());
    screens().createScreen(form(2));
    screens().showScreen(form(2));
}
