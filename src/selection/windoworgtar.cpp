/*
 * Searches between two runs of atoms, an origin run and a target run, within a typed distance
 * limit, in the mode fixed when the window opened. Event_Opening copies the shared mode word into
 * mode_. Event_Activated shows mode_ as title, OK caption and hint on the first showing and on
 * each activation, so other windows writing the shared word leave this one unchanged.
 * showStructure fills the four run fields, the limit and the counts from the model, at opening and
 * when the structure is replaced. OK reads the four run fields as numbers and passes them with the
 * raw limit text to applyDistanceRun; on success it writes back the runs and shows any message.
 */
#include "selection/windoworgtar.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "core/numtext.h"
#include "core/outputlist.h"
#include "plot/viewrefresh.h"
#include "selection/runcommands.h"
#include "selection/selectedatoms.h"
#include "selection/windowhelpadc.h"
#include "ui/fonts.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Replaced by the mode word once the window is shown or activated.
WindowORGTAR::WindowORGTAR()
    : ToolWindow("Atom number run", QSize(430, 325), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowORGTAR::~WindowORGTAR()
{
    release();
}

void WindowORGTAR::CreateControls()
{
    StaticText1 = addWrappedLabel("Any atoms in the target-run that are within the given\n"
                                  "distance of any atoms in the origin-run will be used.\n ",
                                  QRect(20, 8, 400, 36));
    StaticText2 = addWrappedLabel("Use the full atom designator code to specify\n"
                                  "ORIGIN atoms (assumed to be 55501 if not given).",
                                  QRect(20, 46, 318, 36));
    PushButton3 = addButton("Help", QRect(341, 48, 69, 20));
    StaticText3 = addLabel("There are x atoms and x symmetry elements.", QRect(20, 88, 390, 20));
    StaticText4 = addLabel("Which atoms belong to the ORIGIN-run?", QRect(20, 112, 390, 20));
    StaticText5 = addFieldLabel("From atom", QRect(20, 136, 78, 20));
    TextField1 = addField(QRect(97, 134, 100, 22));
    StaticText6 = addFieldLabel("to atom", QRect(205, 136, 66, 20));
    TextField2 = addField(QRect(274, 134, 100, 22));
    StaticText7 = addLabel("Which atoms belong to the TARGET-run?", QRect(20, 166, 390, 20));
    StaticText8 = addFieldLabel("From atom", QRect(20, 190, 78, 20));
    TextField3 = addField(QRect(97, 188, 100, 22));
    StaticText9 = addFieldLabel("to atom", QRect(205, 190, 66, 20));
    TextField4 = addField(QRect(274, 188, 100, 22));
    StaticText10 = addFieldLabel("Maximum distance", QRect(20, 224, 130, 20));
    TextField5 = addField(QRect(150, 222, 100, 22));
    StaticText11 = addFieldLabel("\u00C5ngstroms (100 pm)", QRect(258, 224, 160, 20));
    Label1 = addWrappedLabel("Use distances command first to decide maximum bond distance.",
                             QRect(20, 256, 200, 54));
    setPointSize(Label1, 10);
    // Event_Activated shows it for every mode but Distances.
    Label1->hide();
    PushButton2 = addButton("Close", QRect(232, 270, 80, 20));
    PushButton1 = addButton("OK", QRect(325, 270, 85, 20));
    PushButton1->setDefault(true);

    chainTabOrder({PushButton3, TextField1, TextField2, TextField3, TextField4, TextField5,
                   PushButton2, PushButton1});

    connect(PushButton1, &QPushButton::clicked, this, &WindowORGTAR::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowORGTAR::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowORGTAR::PushButton3_Pressed);
}

void WindowORGTAR::Event_Opening()
{
    // Copied before anything else, so every later use reads this window's own mode rather than the
    // shared word.
    mode_ = Module1.quest;
    showStructure();
    // Grow rewrites both explanations and hides Help; other modes keep the texts set by
    // CreateControls.
    if (modeIs(Module1, "Grow")) {
        StaticText1->setText(
            "Grow selects atoms within the specified distance of previously selected atoms.");
        StaticText2->setText("Translations and symmetry are ignored for ORIGIN atoms so the "
                             "selection can propagate.");
        PushButton3->hide();
    }
    // The atom number run window closes the window tracked by this flag when it opens.
    Module1.ORGTARopen = true;
    placeBesideMainWindow(0);
}

void WindowORGTAR::showStructure()
{
    // Field i + 1 shows stored run i + 1: origin first and last, then target first and last. The
    // limit comes from ar5.
    QLineEdit* const runs[] = {TextField1, TextField2, TextField3, TextField4};
    for (int i = 0; i < 4; ++i) {
        runs[i]->setText(QString::fromStdString(runFieldText(Module1.ar(i + 1))));
    }
    TextField5->setText(QString::fromStdString(generalForm(Module1.ar5)));
    StaticText3->setText(QString::fromStdString(structureCounts(Module1)));
}

void WindowORGTAR::Event_StructureChanged(Change change)
{
    if (change == Change::replaced) {
        showStructure();
    }
}

void WindowORGTAR::Event_Activated()
{
    const QString mode = QString::fromStdString(mode_);
    setWindowTitle(mode);
    PushButton1->setText(mode);
    // The comparison ignores case, so a mode word of distances also hides the hint.
    Label1->setVisible(mode.compare("Distances", Qt::CaseInsensitive) != 0);
}

void WindowORGTAR::Event_Closing()
{
    Module1.ORGTARopen = false;
}

void WindowORGTAR::changeEvent(QEvent* event)
{
    // The base handler runs first. Only gaining activation refreshes the mode texts; losing it
    // does not.
    ToolWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Event_Activated();
    }
}

void WindowORGTAR::showEvent(QShowEvent* event)
{
    // Event_Activated may run both here and on a following activation, which only sets the same
    // title, caption and hint again.
    ToolWindow::showEvent(event);
    // The first showing counts as an activation also where the system activates nothing.
    Event_Activated();
}

void WindowORGTAR::PushButton1_Pressed()
{
    // All five texts are kept. The four run fields are read as numbers below, while the limit text
    // goes unread to applyDistanceRun.
    std::string texts[5];
    QLineEdit* const fields[] = {TextField1, TextField2, TextField3, TextField4, TextField5};
    for (std::size_t i = 0; i < 5; ++i) {
        texts[i] = fields[i]->text().toStdString();
    }
    const RunFields run = readRunFields(
        {{"ORIGIN-run From atom", texts[0]}, {"ORIGIN-run to atom", texts[1]},
         {"TARGET-run From atom", texts[2]}, {"TARGET-run to atom", texts[3]}},
        "Nothing was searched.");
    if (run.refusal) {
        dialogs().message(*run.refusal);
        return;
    }
    OutputList& out = shell().outputList();
    // values holds the four numbers in the order of the pairs above: origin first, origin last,
    // target first, target last.
    const std::vector<Integer>& v = run.values;
    const RunOutcome outcome =
        applyDistanceRun(Module1, mode_, v[0], v[1], v[2], v[3], texts[4], out);
    if (!outcome.applied) {
        if (!outcome.message.empty()) {  // empty when the user cancelled
            dialogs().message(outcome.message);
        }
        return;
    }
    // The fields take the runs as applied, so a later press starts from them.
    QLineEdit* const runs[] = {TextField1, TextField2, TextField3, TextField4};
    for (std::size_t i = 0; i < 4; ++i) {
        runs[i]->setText(QString::fromStdString(runFieldText(outcome.runs[i])));
    }
    // Unlike a failure, a message on success is shown only after the fields are updated.
    if (!outcome.message.empty()) {
        dialogs().message(outcome.message);
    }
    if (modeChangesSelection(Module1)) {
        refreshViews();
    }
}

void WindowORGTAR::PushButton2_Pressed()
{
    close();
}

void WindowORGTAR::PushButton3_Pressed()
{
    showDesignatorHelp();
}
