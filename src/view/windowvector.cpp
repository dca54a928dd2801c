/*
 * A window that sets the view from two vectors, each typed as an origin and a terminus designator
 * code. OK passes the four codes and the Parallel/Perpendicular choice to orientByVectors. Any
 * problem it reports is shown in a message, and the window stays open with the fields unchanged.
 * Success repaints the views and closes the window. Module1.Vectoropen is true from opening until
 * closing.
 */
#include "view/windowvector.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "plot/dragcanvas.h"
#include "plot/viewrefresh.h"
#include "selection/windowhelpadc.h"
#include "ui/fonts.h"
#include "ui/shell.h"
#include "view/vectororientation.h"
#include "view/windoworient.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr const char* explanation =
    "The coordinate system will be specified by means of two vectors.\n"
    "The first vector will be the horizontal axis.\n"
    "The second vector forms a plane with the first vector.\n"
    "The plotted plane can be either parallel or perpendicular to the chosen plane.";

// The columns only line up because the label is given a fixed-pitch font below.
constexpr const char* referenceTable =
    "REFERENCE VECTORS\n"
    "AND CROSS PRODUCTS\n"
    "screen horizontal along vector       U              U\n"
    "screen vertical along vector       U x V       (U x V) x U\n"
    "out of screen along vector    U x (U x V)       U x V\n"
    "\n"
    "Parallel   First vector U      Second Vector V   Plotted plane\n"
    "Example    155501 to 165501    155501 to 156501        ab\n"
    "           155501 to 165501    155501 to 155601        ac\n"
    "           155501 to 156501    155501 to 155601        bc";

}  // namespace

WindowVector::WindowVector()
    : ToolWindow("Orient by Vectors", QSize(525, 350), Frame::fixed, Look::white)
{
    build(this);
}

WindowVector::~WindowVector()
{
    release();
}

void WindowVector::CreateControls()
{
    StaticText2 = addLabel(explanation, QRect(15, 5, 502, 67));
    StaticText3 = addLabel(referenceTable, QRect(15, 90, 502, 155));
    // Spaces align this table, so a proportional font would misalign its columns.
    StaticText3->setFont(fixedPitchFont());
    StaticText5 = addLabel("Vector U origin", QRect(15, 250, 110, 20));
    StaticText6 = addLabel("Vector U terminus", QRect(238, 250, 131, 20));
    // The four fields start with the values of the table's first example row, which plots the ab
    // plane.
    TextField1 = addField(QRect(123, 250, 100, 22), "155501");
    TextField2 = addField(QRect(366, 250, 100, 22), "165501");
    StaticText8 = addLabel("Vector V origin", QRect(14, 280, 110, 20));
    StaticText9 = addLabel("Vector V terminus", QRect(238, 280, 131, 20));
    TextField3 = addField(QRect(123, 280, 100, 22), "155501");
    TextField4 = addField(QRect(366, 280, 100, 22), "156501");
    PushButton1 = addButton("OK", QRect(366, 316, 69, 20));
    PushButton1->setDefault(true);
    PushButton2 = addButton("Cancel", QRect(276, 316, 69, 20));
    // Every rectangle here is in window coordinates. The radio buttons lie inside the group's
    // span, 221 to 459 across and 75 to 116 down.
    GroupBox1 = addGroup("                   Plotted plane", QRect(221, 75, 238, 41));
    RadioButton1 = addRadioButton("Parallel", QRect(357, 94, 75, 20), GroupBox1);
    RadioButton2 = addRadioButton("Perpendicular", QRect(226, 94, 111, 20), GroupBox1);
    // Parallel starts checked, so the plotted plane is parallel unless the user changes it.
    RadioButton1->setChecked(true);
    PushButton3 = addButton("Help", QRect(11, 217, 69, 20));

    // Tab order runs from the radio buttons through Help and the four fields, and ends on Cancel
    // and then OK.
    chainTabOrder({RadioButton2, RadioButton1, PushButton3, TextField1, TextField2, TextField3,
                   TextField4, PushButton2, PushButton1});

    connect(PushButton1, &QPushButton::clicked, this, &WindowVector::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowVector::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowVector::PushButton3_Pressed);
}

void WindowVector::Event_Opening()
{
    // The flag is set on every opening and cleared in Event_Closing, so it is true exactly while
    // the window is open.
    Module1.Vectoropen = true;
    // Beside the orientation window, which opened this one; against the screen's right edge
    // when there is no room.
    const QWidget* orient = existingWindow<WindowOrient>();
    // Without an open orientation window, the main window's geometry is the anchor.
    const QRect beside = orient ? orient->geometry() : shell().mainWindowGeometry();
    placeBeside(beside, beside.y());
}

void WindowVector::Event_Closing()
{
    Module1.Vectoropen = false;
}

void WindowVector::PushButton1_Pressed()
{
    // The field order is U origin, U terminus, V origin and V terminus, matching TextField1 to
    // TextField4.
    const VectorFields fields = {TextField1->text().toStdString(),
                                 TextField2->text().toStdString(),
                                 TextField3->text().toStdString(),
                                 TextField4->text().toStdString()};
    // A returned text means the view was not set. Returning here leaves the fields as they are so
    // the user can correct them.
    if (const auto problem = orientByVectors(Module1, fields, RadioButton1->isChecked())) {
        dialogs().message(*problem);
        return;
    }
    // The views are refreshed before close(), so they show the new orientation once the window is
    // gone.
    refreshViews();
    close();
}

void WindowVector::PushButton2_Pressed()
{
    close();
}

void WindowVector::PushButton3_Pressed()
{
    showDesignatorHelp();
}
