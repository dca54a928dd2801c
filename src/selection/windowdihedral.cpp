/*
 * Computes the angle between two planes, along a chain of four atoms, or between two vectors, from
 * designator codes typed into up to seven fields. The checked radio button picks the mode, and
 * each toggle to checked shows the fields and row labels of its mode through showMode. The Angle
 * button gathers all seven texts, hidden fields included, and hands them with the mode to
 * angleOfFields, which returns either the angle text or a message. Opening closes the distance
 * run, chooser, kind and bond windows.
 */
#include "selection/windowdihedral.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "selection/angles.h"
#include "selection/windowhelpadc.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

WindowDihedral::WindowDihedral()
    : ToolWindow("Dihedral Angle", QSize(520, 254), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowDihedral::~WindowDihedral()
{
    release();
}

void WindowDihedral::CreateControls()
{
    StaticText1 = addLabel(
        "Choose three atoms in each of two planes to find the dihedral angle \n"
        "between the planes or choose four atoms in a chain to find the torsion \n"
        "angle or choose two vectors to find the angle between the vectors.",
        QRect(15, 5, 505, 53));
    StaticText2 = addLabel("Atoms in plane 1", QRect(34, 99, 110, 20));
    // The fields form a grid. TextField2, 3 and 4 sit on the upper row at x 152, 264 and 378;
    // TextField5, 6, 7 and 8 sit on the lower row at x 38, 152, 264 and 378. The numbers follow
    // the AngleFieldTexts slots, not the creation order.
    TextField2 = addField(QRect(152, 99, 100, 22));
    TextField3 = addField(QRect(264, 99, 100, 22));
    StaticText3 = addLabel("Atoms in plane 2", QRect(34, 129, 110, 20));
    TextField4 = addField(QRect(378, 99, 100, 22));
    TextField6 = addField(QRect(152, 129, 100, 22));
    PushButton1 = addButton("Angle", QRect(407, 217, 69, 20));
    PushButton1->setDefault(true);
    PushButton2 = addButton("Close", QRect(280, 217, 69, 20));
    RadioButton2 = addRadioButton("Torsion Angle", QRect(191, 64, 134, 20));
    RadioButton1 = addRadioButton("Dihedral Angle", QRect(39, 64, 134, 20));
    RadioButton1->setChecked(true);
    TextField7 = addField(QRect(264, 129, 100, 22));
    TextField8 = addField(QRect(378, 129, 100, 22));
    StaticText4 = addLabel("Use the full atom designator code to specify\n"
                           "atoms (assumed to be 55501 if not given).",
                           QRect(34, 163, 360, 37));
    PushButton3 = addButton("Help", QRect(351, 167, 69, 20));
    StaticText5 = addLabel("The angle is", QRect(16, 217, 88, 21));
    TextField1 = addField(QRect(133, 216, 100, 22));
    RadioButton3 = addRadioButton("Two vectors", QRect(342, 64, 134, 20));
    TextField5 = addField(QRect(38, 129, 100, 22));
    // Hidden by hand because RadioButton1's handler, connected later, never runs for the starting
    // check; the result matches what showMode sets for the dihedral mode.
    TextField5->hide();

    chainTabOrder({RadioButton1, RadioButton2, RadioButton3, TextField2, TextField3, TextField4,
                   TextField5, TextField6, TextField7, TextField8, PushButton3, TextField1,
                   PushButton2, PushButton1});

    connect(PushButton1, &QPushButton::clicked, this, &WindowDihedral::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowDihedral::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowDihedral::PushButton3_Pressed);
    // Attached after the start values, so no mode handler acts while the form is built.
    connect(RadioButton1, &QRadioButton::toggled, this, &WindowDihedral::RadioButton1_ValueChanged);
    connect(RadioButton2, &QRadioButton::toggled, this, &WindowDihedral::RadioButton2_ValueChanged);
    connect(RadioButton3, &QRadioButton::toggled, this, &WindowDihedral::RadioButton3_ValueChanged);
}

void WindowDihedral::Event_Opening()
{
    Module1.dihedralopen = true;
    for (bool Model::*flag : {&Model::ORGTARopen, &Model::chooseopen, &Model::kindopen,
                              &Model::bondopen}) {
        shell().closeToolWindow(flag);
    }
    placeBesideMainWindow(0);
}

void WindowDihedral::Event_Closing()
{
    Module1.dihedralopen = false;
}

void WindowDihedral::Event_StructureChanged(Change change)
{
    // Only a replaced structure clears the result; any other change leaves it, and the typed codes
    // stay in every case.
    if (change == Change::replaced) {
        TextField1->clear();
    }
}

void WindowDihedral::PushButton1_Pressed()
{
    AngleFieldTexts texts;
    QLineEdit* fields[] = {TextField2, TextField3, TextField4, TextField5,
                           TextField6, TextField7, TextField8};
    // Slot i takes TextField i, so fields[i - 2] maps slots 2..8 onto TextField2..TextField8; the
    // result field TextField1 is never read.
    for (int i = 2; i <= 8; ++i) {
        texts.at(i) = fields[i - 2]->text().toStdString();
    }
    // With neither of the first two buttons checked, the two-vector mode is taken.
    const AngleMode mode = RadioButton1->isChecked()   ? AngleMode::dihedral
                           : RadioButton2->isChecked() ? AngleMode::torsion
                                                       : AngleMode::twoVectors;
    const AngleAnswer answer = angleOfFields(Module1, mode, texts);
    if (!answer.angle) {
        // An empty result rather than the last one, which would answer other atoms.
        TextField1->clear();
        dialogs().message(answer.message);
        return;
    }
    TextField1->setText(QString::fromStdString(*answer.angle));
}

void WindowDihedral::PushButton2_Pressed()
{
    close();
}

void WindowDihedral::RadioButton1_ValueChanged()
{
    if (RadioButton1->isChecked()) {
        // Dihedral: TextField2..4 give plane 1 and TextField6..8 give plane 2, with TextField5
        // hidden.
        showMode({true, true, true, false, true}, "Atoms in plane 1", "Atoms in plane 2");
    }
}

void WindowDihedral::RadioButton2_ValueChanged()
{
    if (RadioButton2->isChecked()) {
        // Torsion: the chain runs along the lower row in TextField5..8. Hiding StaticText3 clears
        // the left-hand place that TextField5 takes; StaticText2, on the upper row, carries the
        // chain label.
        showMode({false, false, false, true, true}, "Atoms in chain", nullptr);
    }
}

void WindowDihedral::RadioButton3_ValueChanged()
{
    if (RadioButton3->isChecked()) {
        // Two vectors: TextField2 and 3 on the upper row, TextField6 and 7 on the lower row;
        // TextField4, 5 and 8 are hidden.
        showMode({true, true, false, false, false}, "Vector 1", "Vector 2");
    }
}

void WindowDihedral::showMode(const std::array<bool, 5>& shown, const char* upper,
                              const char* lower)
{
    // Same order as shown. TextField6 and TextField7 are not in this list, so they stay visible in
    // every mode.
    QLineEdit* fields[] = {TextField2, TextField3, TextField4, TextField5, TextField8};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        fields[i]->setVisible(shown[i]);
    }
    StaticText2->setText(upper);
    if (lower != nullptr) {
        StaticText3->setText(lower);
    }
    StaticText3->setVisible(lower != nullptr);
}

void WindowDihedral::PushButton3_Pressed()
{
    // The help window is shared; WindowChoose's closing closes it as well.
    showDesignatorHelp();
}
