/*
 * Checks how the program starts: what App::Event_Opening sets on the model, the intro window's
 * texts, size and placement, and how leaving the intro either shows the main window or quits. It
 * also covers the about box, a document handed on the command line or by the opening event, and
 * the SIGXFSZ setting that startApplication makes. Each test runs on the ShellTest fixture, so it
 * starts with no windows and a counted quit.
 */
#include "app/abouttext.h"
#include "app/closeall.h"
#include "files/inventory.h"
#include "shellfixture.h"
#include "standinwindows.h"
#include "update/updatecheck.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <functional>

namespace {

using Startup = ShellTest;

// Splitting keeps empty pieces, so text ending in a line feed gives an empty last element: eight
// ended lines yield nine.
std::vector<std::string> lines(const QString& text)
{
    std::vector<std::string> result;
    for (const QString& line : text.split('\n')) {
        result.push_back(line.toStdString());
    }
    return result;
}

// The twelve buttons that stay hidden until a structure exists.
std::vector<QPushButton*> workingButtons(Window1& w)
{
    return {w.PushButtonInventory, w.PushButtonSave,   w.PushButtonDistances,
            w.PushButtonAngles,    w.PushButtonChoose, w.PushButtonKind,
            w.PushButtonBond,      w.PushButtonGraph,  w.PushButtonOrient,
            w.PushButtonPrint,     w.PushButtonQuick,  w.PushButtonKey};
}

}  // namespace

TEST_F(Startup, OpeningGivesTheModelItsStartValuesAndLeavesTheRestAlone)
{
    // Every property holds something else first, so a value the opening does not set shows.
    Module1.natom = 7;
    Module1.nsym = 4;
    Module1.latom = 9;
    Module1.nc = 3;
    // Every tool window flag is set, so each flag that the opening clears shows as false.
    for (const auto& turn : toolWindowTurns()) {
        Module1.*turn.flag = true;
    }
    Module1.stereorotation = 5;
    Module1.stereo = 2;
    Module1.pf = 1;
    Module1.iw = 6;
    Module1.bonderrorflag = 1;
    Module1.kolor(0) = {1, 2, 3};
    Module1.kolor(3) = {9, 9, 9};
    Module1.view = 40;
    Module1.scal0 = Module1.scal1 = Module1.scal2 = Module1.scal3 = Module1.scal4 = 7;
    Module1.autoscale = 1;
    Module1.translate = 1;
    Module1.ar(1) = 155501;
    Module1.ar5 = 3;
    Module1.quest = "Choose";
    App::Event_Opening();

    struct Case { const char* property; std::function<bool()> holds; };
    const Model& m = Module1;
    const Case cases[] = {
        {"CR is one line feed", [&] { return m.CR == "\n"; }},
        {"appname", [&] { return m.appname == "Zezezuz(linux)"; }},
        {"degree is the one character U+00B0", [&] { return m.degree == "\u00B0"; }},
        {"angstrom", [&] { return m.angstrom == "\u00C5 (100 pm)"; }},
        {"the counts", [&] { return m.natom == 0 && m.nsym == 0 && m.latom == 0 && m.nc == 0; }},
        {"fifteen flags cleared",
         [&] {
             // Fifteen named flags must be cleared; Vectoropen is checked on its own below because
             // the opening leaves it set.
             return !m.graphopen && !m.orientopen && !m.keyopen && !m.adjustopen
                    && !m.chooseopen && !m.kindopen && !m.bondopen && !m.bondeditopen
                    && !m.ORGopen && !m.ORGTARopen && !m.cellopen && !m.dihedralopen
                    && !m.HelpADCopen && !m.Thermalopen && !m.Paramopen;
         }},
        {"Vectoropen is not among them", [&] { return m.Vectoropen; }},
        {"stereorotation", [&] { return m.stereorotation == 1.0f; }},
        {"stereo", [&] { return m.stereo == 1; }},
        {"pf", [&] { return m.pf == 4.0f; }},
        {"iw", [&] { return m.iw == 1; }},
        {"bonderrorflag", [&] { return m.bonderrorflag == 0; }},
        {"kolor 1 to 10",
         [&] {
             // Expected colours for entries 1 to 10; entry 0 was preset to {1, 2, 3} and must keep
             // that.
             const Color want[10] = {{0, 0, 0},     {255, 51, 51},  {0, 200, 0},
                                     {51, 51, 255}, {255, 255, 0},  {255, 125, 0},
                                     {153, 0, 153}, {0, 225, 225},  {125, 125, 125},
                                     {255, 255, 255}};
             for (int i = 1; i <= 10; ++i) {
                 if (!(m.kolor(i) == want[i - 1])) {
                     return false;
                 }
             }
             return true;
         }},
        {"kolor 0 is not set", [&] { return m.kolor(0) == Color{1, 2, 3}; }},
        {"view", [&] { return m.view == 0.0f; }},
        {"scale factors",
         [&] {
             return m.scal0 == 0.85f && m.scal1 == 1.0f && m.scal2 == 1.5382f
                    && m.scal4 == 1.0f && m.scal3 == 1.0f;
         }},
        {"version", [&] { return m.version == "3.42 August 9, 2022"; }},
        {"websource ends with a slash",
         [&] { return m.websource == updateSiteAddress() && m.websource.back() == '/'; }},
        {"autoscale, translate, the runs and the mode word are left",
         [&] {
             // The values set before the call, unchanged.
             return m.autoscale == 1 && m.translate == 1 && m.ar(1) == 155501
                    && m.ar5 == 3.0f && m.quest == "Choose";
         }},
    };
    // EXPECT rather than ASSERT, so every failing property is reported, each under its own name.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.holds()) << c.property;
    }
}

TEST_F(Startup, IntroWindowShowsItsTextsAndVersionLine)
{
    App::Event_Opening();
    auto* intro = existingWindow<WindowIntro>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->isVisible());
    EXPECT_EQ(intro->windowTitle(), "Radove");
    EXPECT_EQ(intro->size(), QSize(450, 350));
    EXPECT_EQ(intro->Label1->text(), "Zezezuz\nA Crystallographic Plotting Program");
    const auto instructions = lines(intro->Label2->text());
    ASSERT_EQ(instructions.size(), 9U);  // eight lines, each ended by a line feed
    EXPECT_EQ(instructions[0], "To plot a crystal structure, enter values for");
    for (int i = 1; i <= 3; ++i) {
        // toStdString gives UTF-8, where the en dash takes three bytes; with the following space
        // that makes four.
        EXPECT_EQ(instructions[i].substr(0, 4), "\u2013 ") << i;
    }
    EXPECT_EQ(instructions[4], "");
    // The three credit lines say how to cite the program.
    EXPECT_EQ(instructions[5], "To cite this program in a publication:");
    // Eight bytes: the program name and its comma.
    EXPECT_EQ(instructions[6].substr(0, 8), "Zezezuz,");
    EXPECT_EQ(instructions[8], "");
    const auto version = lines(intro->Label3->text());
    ASSERT_EQ(version.size(), 2U);
    EXPECT_EQ(version[1], "Version 3.42 August 9, 2022 (64 bit) HiDPI.");
    // With true as the second argument, versionText's second line ends in dark mode.
    EXPECT_EQ(lines(QString::fromStdString(versionText(Module1, true)))[1],
              "Version 3.42 August 9, 2022 (64 bit) HiDPI dark mode.");
    EXPECT_EQ(intro->PushButton1->height(), 30);
    EXPECT_EQ(intro->PushButton2->height(), 30);
    // The hint label sits directly under the first button, which is 30 pixels high.
    EXPECT_EQ(intro->Label7->y(), intro->PushButton1->y() + 30);
    // The main window stays hidden while only the intro is up.
    EXPECT_FALSE(main().isVisible());
}

TEST_F(Startup, ReturnInTheIntroWindowShowsTheMainWindowWithItsRowsAndFirstTwoButtons)
{
    App::Event_Opening();
    QTest::keyClick(existingWindow<WindowIntro>(), Qt::Key_Return);
    // The intro is deleted later, so settle() must run before its slot reads empty.
    settle();
    EXPECT_EQ(existingWindow<WindowIntro>(), nullptr);
    EXPECT_EQ(quits, 0);
    auto& w = main();
    EXPECT_TRUE(w.isVisible());
    const auto rows = listRows();
    ASSERT_EQ(rows.size(), 8U);
    EXPECT_EQ(rows[5], "");
    // Eight rows, with the blank row 5 just before the prompt in row 6.
    EXPECT_EQ(rows[6], "Click on Parameters to begin or import a CIF file.");
    EXPECT_TRUE(w.PushButtonParameters->isVisible());
    EXPECT_TRUE(w.PushButtonLoad->isVisible());
    EXPECT_EQ(w.PushButtonParameters->height(), 30);
    EXPECT_EQ(w.PushButtonLoad->height(), 30);
    for (auto* button : workingButtons(w)) {
        EXPECT_FALSE(button->isVisible()) << button->text().toStdString();
    }
    EXPECT_TRUE(w.Label1->isVisible());
}

TEST_F(Startup, IntroWindowIsCentredOnTheMainWindowAndNeverLeftOfTheScreen)
{
    struct Case { int left, width, want; };
    // Centred left edge, clamped at zero: 100 + (800 - 450) / 2 = 275; (801 - 450) / 2 = 175.5
    // truncates to 175; (300 - 450) / 2 = -75 becomes 0.
    const Case cases[] = {{100, 800, 275}, {0, 801, 175}, {0, 300, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(introLeft(c.left, c.width, 450), c.want) << c.left << " " << c.width;
    }
    main().move(300, 40);
    App::Event_Opening();
    // The opening places the intro from the main window's frame x and its width.
    EXPECT_EQ(existingWindow<WindowIntro>()->x(),
              introLeft(main().frameGeometry().x(), main().width(), 450));
}

TEST_F(Startup, QuitAndTheCloseBoxBeforeTheMainWindowShowsEndTheProgram)
{
    App::Event_Opening();
    // PushButton2 quits, and closing the intro before the main window is shown quits too, so the
    // count reaches 2.
    existingWindow<WindowIntro>()->PushButton2->click();
    EXPECT_EQ(quits, 1);
    existingWindow<WindowIntro>()->close();  // the main window has not been shown yet
    EXPECT_EQ(quits, 2);
    // Deletes the closed intro before the main window is shown and about opens a new one.
    settle();
    main().show();
    about();
    // Once the main window is visible, closing the intro leaves the count at 2.
    existingWindow<WindowIntro>()->close();  // the about box over a visible main window
    EXPECT_EQ(quits, 2);
}

TEST_F(Startup, AboutRewritesAnOpenIntroWindowInPlaceAndOpensAClosedOne)
{
    App::Event_Opening();
    auto* first = existingWindow<WindowIntro>();
    // Clearing the label and moving the window shows whether about rebuilds the window or rewrites
    // it in place.
    first->Label2->clear();
    first->move(first->x() + 37, first->y());
    const QPoint place = first->pos();
    about();
    EXPECT_EQ(existingWindow<WindowIntro>(), first);
    EXPECT_EQ(first->pos(), place);
    EXPECT_EQ(first->Label2->text().toStdString(), instructionText(Module1));
    main().show();
    // With the main window visible, PushButton1 closes the intro; after settle() it is gone, so
    // the next about must create a new one.
    first->PushButton1->click();
    settle();
    EXPECT_EQ(existingWindow<WindowIntro>(), nullptr);
    about();
    ASSERT_NE(existingWindow<WindowIntro>(), nullptr);
    EXPECT_EQ(existingWindow<WindowIntro>()->Label2->text().toStdString(),
              instructionText(Module1));
}

TEST_F(Startup, KeyboardHintShowsOnlyWhileTheIntroWindowIsActive)
{
    App::Event_Opening();
    auto* intro = existingWindow<WindowIntro>();
    // Activation goes through the window system, so the test waits for it before reading the
    // hint's visibility.
    QApplication::setActiveWindow(intro);
    ASSERT_TRUE(QTest::qWaitForWindowActive(intro));
    EXPECT_TRUE(intro->Label7->isVisible());
    main().show();
    QApplication::setActiveWindow(&main());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    EXPECT_FALSE(intro->Label7->isVisible());
}

TEST_F(Startup, DocumentOnTheCommandLineIsReadWhileTheIntroWindowIsUp)
{
    startApplication({QString(exampleFile)});
    // The file is read from a queued call, so the count stays 0 until settle() runs the event
    // loop.
    EXPECT_EQ(Module1.natom, 0);  // read once the event loop runs
    settle();
    EXPECT_EQ(Module1.natom, 21);
    EXPECT_FALSE(main().isVisible());
    ASSERT_NE(existingWindow<WindowIntro>(), nullptr);
    RowList inventory;
    inventoryReport(Module1, inventory);
    // While the intro is still up, the list shows the inventory report of the structure that was
    // read.
    EXPECT_EQ(listRows(), inventory.rows);
    existingWindow<WindowIntro>()->PushButton1->click();
    settle();
    EXPECT_TRUE(main().isVisible());
    // A structure is loaded, so all twelve working buttons show and Label1 is hidden.
    for (auto* button : workingButtons(main())) {
        EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
    }
    EXPECT_FALSE(main().Label1->isVisible());
    // The update window places itself against the main window.
    ASSERT_TRUE(updateHooks().mainWindowPosition);
    // The hook reports the top-left corner of the main window's frame.
    EXPECT_EQ(updateHooks().mainWindowPosition(), main().frameGeometry().topLeft());
}

TEST_F(Startup, WritesBeyondTheFileSizeLimitFailInsteadOfEndingTheProgram)
{
    // Reset to the default first, so only startApplication can have set SIG_IGN.
    std::signal(SIGXFSZ, SIG_DFL);
    startApplication({});
    struct sigaction action = {};
    // A null new action only reads the current disposition into action.
    sigaction(SIGXFSZ, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    // Back to the default for the tests that follow.
    std::signal(SIGXFSZ, SIG_DFL);
}

TEST_F(Startup, HandedDocumentClosesNoToolWindow)
{
    App::Event_Opening();
    StandInWindows windows;
    windows.open("WindowGraph");
    windows.open("WindowThermal");
    windows.open("WindowParam");
    App::Event_DocumentOpened(exampleFile);
    EXPECT_TRUE(windows.log.empty());
    EXPECT_TRUE(Module1.graphopen && Module1.Thermalopen && Module1.Paramopen);
    EXPECT_EQ(Module1.natom, 21);
}
