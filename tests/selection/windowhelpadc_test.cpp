/*
 * Checks the help window on atom designator codes: that it shows designatorHelpText unchanged,
 * that the text's worked example run matches the codes forEachCode walks, and that the help
 * buttons of the selection and vector windows raise one shared window. The tests read whether the
 * window exists through existingWindow<WindowHelpADC>() and Module1.HelpADCopen, and expect the
 * two to agree: both are set when the window shows and both are cleared when OK or Return closes
 * it.
 */
#include "selection/windowhelpadc.h"

#include "core/codes.h"
#include "selection/designatorhelp.h"
#include "selection/windoworg.h"
#include "selection/windoworgtar.h"
#include "view/windowvector.h"
#include "windowfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using HelpWindow = SelectionWindows;

TEST_F(HelpWindow, ShowsTheTextWithItsBlanksAndEmptyLine)
{
    const std::string text = designatorHelpText;
    // The size, the newline count and the fragments together pin the text down, so a lost blank
    // before a newline or a lost empty line fails here, before the label comparison below.
    EXPECT_EQ(text.size(), 1172U);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
    EXPECT_NE(text.find("one axis direction. \n   555 is no movement, \n"), std::string::npos);
    EXPECT_NE(text.find("along b.\n\nSets of atoms"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), " 365503.");

    showDesignatorHelp();
    auto* w = existingWindow<WindowHelpADC>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.HelpADCopen);
    EXPECT_EQ(w->windowTitle(), "Atom Designator Codes and Runs");
    // The label must carry the whole text byte for byte, so the checks above also fix what the
    // window shows.
    EXPECT_EQ(w->StaticText1->text().toStdString(), text);
    EXPECT_EQ(w->PushButton1->text(), "OK");
    EXPECT_EQ(w->PushButton1->height(), 30);
    EXPECT_EQ(w->size(), QSize(600, 375));
}

TEST(HelpText, ListsTheExampleRunInTheOrderTheWalkVisitsIt)
{
    const std::string text = designatorHelpText;
    const std::string intro = "For example, from 154501 to 365503 indicates\n";
    const auto start = text.find(intro);
    ASSERT_NE(start, std::string::npos);
    std::vector<Integer> listed;
    // Each whitespace-separated word after the intro line is one code; stoll reads only the
    // leading digits, so a word like "365503." still gives 365503.
    std::istringstream codes(text.substr(start + intro.size()));
    for (std::string word; codes >> word;) {
        listed.push_back(std::stoll(word));  // stops at the comma or the full stop
    }
    std::vector<Integer> walked;
    // The walk must visit 36 codes in the order the text prints them, so the help text and
    // forEachCode cannot drift apart.
    forEachCode({154501, 365503}, [&](Integer code) { walked.push_back(code); });
    ASSERT_EQ(walked.size(), 36U);
    EXPECT_EQ(listed, walked);
}

TEST_F(HelpWindow, HelpButtonsShareOneWindowAndOkOrReturnCloseIt)
{
    Module1.quest = "Choose";
    windowInstance<WindowORG>().PushButton3->click();
    auto* help = existingWindow<WindowHelpADC>();
    ASSERT_NE(help, nullptr);
    // Closing the ORG window must not take the help window with it, and the ORGTAR window's help
    // button must then reuse that same object rather than build a second one.
    windowInstance<WindowORG>().close();  // the help window stays
    Module1.quest = "Distances";
    windowInstance<WindowORGTAR>().PushButton3->click();
    EXPECT_EQ(existingWindow<WindowHelpADC>(), help);
    EXPECT_TRUE(help->isVisible());

    help->PushButton1->click();
    EXPECT_FALSE(Module1.HelpADCopen);
    EXPECT_EQ(existingWindow<WindowHelpADC>(), nullptr);
    // After OK the window is gone and the flag is cleared; settle lets the deferred deletion
    // finish before the next press builds a fresh window.
    settle();

    windowInstance<WindowORGTAR>().PushButton3->click();
    help = existingWindow<WindowHelpADC>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->StaticText1->text().toStdString(), designatorHelpText);
    // Return acts as OK for the help window.
    QTest::keyClick(help, Qt::Key_Return);
    EXPECT_FALSE(Module1.HelpADCopen);
    EXPECT_EQ(existingWindow<WindowHelpADC>(), nullptr);
}

TEST_F(HelpWindow, TheVectorWindowsHelpButtonShowsItToo)
{
    windowInstance<WindowVector>().PushButton3->click();
    EXPECT_TRUE(Module1.HelpADCopen);
    ASSERT_NE(existingWindow<WindowHelpADC>(), nullptr);
    windowInstance<WindowVector>().close();
}
