/*
 * Edits one run of atom designator codes, first and last, and applies it in the mode named by the
 * shared mode word: choose, remove or plane. Opening copies the mode word into the title and the
 * OK caption, sets the question, marks the window open in the model and closes the distance run
 * window. The fields and counts come from the model's stored run. OK reads both fields and hands
 * them with the caption to applyAtomNumberRun; on success it writes back the run as applied and
 * redraws the views.
 */
#include "selection/windoworg.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "plot/viewrefresh.h"
#include "selection/runcommands.h"
#include "selection/selectedatoms.h"
#include "selection/windowhelpadc.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The title given here is replaced by the mode word each time the window opens.
WindowORG::WindowORG()
    : ToolWindow("Choose or Remove", QSize(420, 200), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowORG::~WindowORG()
{
    release();
}

void WindowORG::CreateControls()
{
    StaticText1 = addLabel("Any atoms in the run will be used.\n ", QRect(20, 9, 359, 18));
    StaticText2 = addLabel("Use the full atom designator code to specify\n"
                           "atoms (assumed to be 55501 if not given).",
                           QRect(20, 35, 360, 37));
    PushButton3 = addButton("Help", QRect(340, 39, 69, 20));
    StaticText3 = addLabel("There are x atoms and x symmetry elements.", QRect(20, 71, 343, 20));
    StaticText4 = addLabel("Which atoms should be added?", QRect(20, 98, 371, 14));
    StaticText5 = addFieldLabel("From atom", QRect(20, 117, 78, 20));
    TextField1 = addField(QRect(97, 117, 100, 22));
    StaticText6 = addFieldLabel("to atom", QRect(202, 117, 69, 20));
    TextField2 = addField(QRect(274, 116, 100, 22));
    StaticText7 = addLabel("Use orient to select plane.", QRect(20, 156, 192, 20));
    // Hidden at first; only the Plane mode shows it, when the window opens.
    StaticText7->hide();
    PushButton2 = addButton("Close", QRect(224, 156, 69, 20));
    PushButton1 = addButton("OK", QRect(305, 156, 69, 20));
    PushButton1->setDefault(true);

    chainTabOrder({PushButton3, TextField1, TextField2, PushButton2, PushButton1});

    connect(PushButton1, &QPushButton::clicked, this, &WindowORG::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowORG::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowORG::PushButton3_Pressed);
}

void WindowORG::Event_Opening()
{
    showStructure();
    // The mode word is read only here. OK later passes on the caption set from it, so a later
    // change to Module1.quest does not change this window's task.
    const QString mode = QString::fromStdString(Module1.quest);
    setWindowTitle(mode);
    PushButton1->setText(mode);
    // A mode other than Remove or Plane keeps the question about adding atoms.
    if (modeIs(Module1, "Remove")) {
        StaticText4->setText("Which atoms should be removed?");
    }
    if (modeIs(Module1, "Plane")) {
        StaticText4->setText("Calculate out-of-plane distance for which atoms?");
        StaticText7->show();
    }
    // Set here and cleared in Event_Closing.
    Module1.ORGopen = true;
    // The two run windows share the origin run; only one of them is open at a time.
    shell().closeToolWindow(&Model::ORGTARopen);
    placeBesideMainWindow(300);
}

void WindowORG::showStructure()
{
    TextField1->setText(QString::fromStdString(runFieldText(Module1.ar(1))));
    TextField2->setText(QString::fromStdString(runFieldText(Module1.ar(2))));
    StaticText3->setText(QString::fromStdString(structureCounts(Module1)));
}

void WindowORG::Event_Closing()
{
    Module1.ORGopen = false;
}

void WindowORG::Event_StructureChanged(Change change)
{
    // Any other kind of change leaves the fields as the user typed them.
    if (change == Change::replaced) {
        showStructure();
    }
}

void WindowORG::PushButton1_Pressed()
{
    const std::string firstText = TextField1->text().toStdString();
    const std::string lastText = TextField2->text().toStdString();
    // A refusal is shown and the method stops before the model is touched.
    const RunFields run = readRunFields({{"From atom", firstText}, {"to atom", lastText}},
                                        "The list of atoms was not changed.");
    if (run.refusal) {
        dialogs().message(*run.refusal);
        return;
    }
    OutputList& out = shell().outputList();
    const std::string mode = PushButton1->text().toStdString();
    const RunOutcome outcome =
        applyAtomNumberRun(Module1, mode, run.values[0], run.values[1], out);
    if (!outcome.applied) {
        if (!outcome.message.empty()) {  // empty when the user cancelled
            dialogs().message(outcome.message);
        }
        return;
    }
    // The fields take the run as returned by applyAtomNumberRun, so the next press starts from the
    // applied run.
    TextField1->setText(QString::fromStdString(runFieldText(outcome.runs[0])));
    TextField2->setText(QString::fromStdString(runFieldText(outcome.runs[1])));
    // Views are redrawn only after a run was applied.
    refreshViews();
}

void WindowORG::PushButton2_Pressed()
{
    close();
}

void WindowORG::PushButton3_Pressed()
{
    showDesignatorHelp();
}
