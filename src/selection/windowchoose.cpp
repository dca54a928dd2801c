/*
 * Routes the selection commands. Each button writes a mode word into Module1.quest, closes the
 * other selection windows through their open flags in Model, and opens the window that carries out
 * that mode: atom number runs, distance runs or the unit cell. Clear All empties the selection
 * here, without a sub-window. This window's own chooseopen flag is set only after its opening has
 * asked the shell to close every window.
 */
#include "selection/windowchoose.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "files/listings.h"
#include "plot/viewrefresh.h"
#include "selection/windowcell.h"
#include "selection/windoworg.h"
#include "selection/windoworgtar.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

WindowChoose::WindowChoose()
    : ToolWindow("Choose", QSize(350, 275), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowChoose::~WindowChoose()
{
    release();
}

void WindowChoose::CreateControls()
{
    StaticText1 = addLabel("Which method to select atoms to be plotted?\n ", QRect(20, 8, 320, 22));
    GroupBox1 = addGroup("Atom Numbers", QRect(21, 29, 200, 57));
    PushButton3 = addButton("Choose", QRect(30, 53, 69, 20), GroupBox1);
    PushButton3->setDefault(true);
    PushButton4 = addButton("Remove", QRect(133, 53, 69, 20), GroupBox1);
    GroupBox2 = addGroup("Distances", QRect(21, 96, 290, 57));
    PushButton5 = addButton("Choose", QRect(30, 122, 69, 20), GroupBox2);
    PushButton6 = addButton("Remove", QRect(133, 120, 69, 20), GroupBox2);
    PushButton7 = addButton("Grow", QRect(235, 120, 69, 20), GroupBox2);
    GroupBox5 = addGroup("Unit Cell", QRect(21, 166, 200, 57));
    PushButton8 = addButton("Choose", QRect(31, 190, 69, 20), GroupBox5);
    PushButton9 = addButton("Remove", QRect(133, 190, 69, 20), GroupBox5);
    StaticText2 = addWrappedLabel("Save before trying Unit Cell ", QRect(234, 182, 98, 39));
    PushButton1 = addButton("Clear All", QRect(133, 238, 75, 20));
    PushButton2 = addButton("Close", QRect(235, 238, 69, 20));

    chainTabOrder({PushButton3, PushButton4, PushButton5, PushButton6, PushButton7, PushButton8,
                   PushButton9, PushButton1, PushButton2});

    connect(PushButton1, &QPushButton::clicked, this, &WindowChoose::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowChoose::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowChoose::PushButton3_Pressed);
    connect(PushButton4, &QPushButton::clicked, this, &WindowChoose::PushButton4_Pressed);
    connect(PushButton5, &QPushButton::clicked, this, &WindowChoose::PushButton5_Pressed);
    connect(PushButton6, &QPushButton::clicked, this, &WindowChoose::PushButton6_Pressed);
    connect(PushButton7, &QPushButton::clicked, this, &WindowChoose::PushButton7_Pressed);
    connect(PushButton8, &QPushButton::clicked, this, &WindowChoose::PushButton8_Pressed);
    connect(PushButton9, &QPushButton::clicked, this, &WindowChoose::PushButton9_Pressed);
}

void WindowChoose::Event_Opening()
{
    // Its own flag is still clear, so close-all leaves this window alone. The commands that
    // open it have closed every window already, so nothing is left to refuse here.
    (void)shell().closeallwindows();
    Module1.chooseopen = true;
    setWindowTitle(QString::fromStdString(Module1.quest));
    placeBesideMainWindow(0);
}

void WindowChoose::Event_Closing()
{
    Module1.chooseopen = false;
    // Closing the chooser also closes the three selection windows it can open, and the help
    // window, each named by its open flag.
    for (bool Model::*flag : {&Model::ORGopen, &Model::ORGTARopen, &Model::cellopen,
                              &Model::HelpADCopen}) {
        shell().closeToolWindow(flag);
    }
}

void WindowChoose::startMode(const char* mode)
{
    Module1.quest = mode;
    // The help window is not among these, so it stays open across a change of mode.
    for (bool Model::*flag : {&Model::ORGopen, &Model::ORGTARopen, &Model::cellopen}) {
        shell().closeToolWindow(flag);
    }
}

void WindowChoose::showDistanceRun()
{
    auto& run = windowInstance<WindowORGTAR>();
    run.show();
    const QRect main = shell().mainWindowGeometry();
    // Keeps the x and size that the window's opening set and replaces only the top, 300 pixels
    // below the main window's top, the offset WindowCell also gives itself.
    run.setGeometry(QRect(run.geometry().x(), main.y() + 300, run.width(), run.height()));
}

void WindowChoose::startUnitCell(const char* mode)
{
    Module1.quest = mode;
    // Unlike startMode, this also closes the help window.
    for (bool Model::*flag : {&Model::ORGopen, &Model::ORGTARopen, &Model::HelpADCopen,
                              &Model::cellopen}) {
        shell().closeToolWindow(flag);
    }
}

void WindowChoose::PushButton3_Pressed()
{
    startMode("Choose");
    windowInstance<WindowORG>().show();
}

void WindowChoose::PushButton4_Pressed()
{
    startMode("Remove");
    windowInstance<WindowORG>().show();
}

void WindowChoose::PushButton5_Pressed()
{
    startMode("Choose");
    showDistanceRun();
}

void WindowChoose::PushButton6_Pressed()
{
    startMode("Remove");
    showDistanceRun();
}

void WindowChoose::PushButton7_Pressed()
{
    // The word is set before the check, so a refused Grow leaves "Grow" in Module1.quest while the
    // open selection windows stay open.
    Module1.quest = "Grow";
    // With latom 0, as Clear All leaves it, no atom is selected to grow from, and the distance
    // window is not opened.
    if (Module1.latom == 0) {
        dialogs().message(nothingToGrowMessage);
        return;
    }
    startMode("Grow");
    showDistanceRun();
}

void WindowChoose::PushButton8_Pressed()
{
    // WindowCell reads Module1.quest at its opening, for its title and for whether it removes, so
    // the word must be set before show.
    startUnitCell("Choose Unit Cell");
    windowInstance<WindowCell>().show();
}

void WindowChoose::PushButton9_Pressed()
{
    startUnitCell("Remove Unit Cell");
    auto& cell = windowInstance<WindowCell>();
    cell.RadioButton1->hide();  // a removal adds no origin atom
    cell.show();
}

void WindowChoose::PushButton1_Pressed()
{
    OutputList& out = shell().outputList();
    // latom is zeroed and the output list emptied before selectedAtomList writes the now empty
    // selection into it; the repaint then drops the atoms from the views.
    Module1.latom = 0;
    out.removeAll();
    selectedAtomList(Module1, out);
    refreshViews();
}

void WindowChoose::PushButton2_Pressed()
{
    close();
}
