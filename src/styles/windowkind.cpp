/*
 * Sets atom styles: the type chosen among four radio buttons and the colour value from the chooser
 * make a kind code through kindCode, which setAtomStyle applies to the typed atom range. After a
 * successful change the shell's output list shows the kind listing anew and the views are
 * repainted. Each opening resets the type to Principal, selects chooser button 5, fills the range
 * 1 to natom, sets kindopen and closes the dihedral and bond tool windows. A structure read from a
 * file refills the range, the hint and the swatches.
 */
#include "styles/windowkind.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "files/listings.h"
#include "plot/viewrefresh.h"
#include "styles/atomstyles.h"
#include "styles/kindcode.h"
#include "styles/typedatoms.h"
#include "ui/pictures.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

// In the order of the captions Hollow, Principal, Quadrant, Shaded, so button i gives
// typeOfButton[i]; this differs from the order of the enum values, where hollow is 4.
constexpr AtomType typeOfButton[] = {AtomType::hollow, AtomType::principal, AtomType::quadrant,
                                     AtomType::shaded};

}  // namespace

WindowKind::WindowKind()
    : ToolWindow("Atom Styles", QSize(400, 380), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowKind::~WindowKind()
{
    release();
}

void WindowKind::CreateControls()
{
    StaticText1 = addWrappedLabel("Select atom type and color:", QRect(20, 6, 339, 20));

    GroupBox5 = addGroup("Atom Type", QRect(20, 26, 360, 133));
    ImageWell1 = new QLabel(GroupBox5);
    ImageWell1->setGeometry(inside(GroupBox5, QRect(40, 46, 318, 80)));
    ImageWell1->setAlignment(Qt::AlignCenter);
    // When kindjpg returns no image, the well stays empty and the buttons still work.
    if (const QImage* chart = kindjpg()) {
        ImageWell1->setPixmap(QPixmap::fromImage(*chart));
    }
    const char* const captions[] = {"Hollow", "Principal", "Quadrant", "Shaded"};
    const QRect typePlaces[] = {QRect(41, 128, 71, 20), QRect(113, 128, 81, 20),
                                QRect(196, 128, 86, 20), QRect(287, 128, 78, 20)};
    for (std::size_t i = 0; i < RadioButtonType.size(); ++i) {
        RadioButtonType[i] = addRadioButton(captions[i], typePlaces[i], GroupBox5);
    }
    // Principal is checked at creation and again at each opening.
    RadioButtonType[1]->setChecked(true);

    GroupBox1 = addGroup("Atom Color", QRect(20, 163, 357, 82));
    ChooserPlace place;
    const int swatchLefts[] = {32, 70, 108, 147, 185, 223, 262, 300, 339};
    for (std::size_t i = 0; i < 9; ++i) {
        place.swatches[i] = QRect(swatchLefts[i], 185, 30, 25);
        // Each radio button sits five pixels right of its swatch's left edge, below it.
        place.radios[i] = QPoint(swatchLefts[i] + 5, 214);
    }
    place.checkBox = QRect(20, 246, 338, 20);
    chooser.create(this, GroupBox1, place);

    StaticText2 = addWrappedLabel("Use only the atom number to specify atoms (all symmetries "
                                  "will be used). There are x atoms.",
                                  QRect(20, 274, 360, 39));
    StaticText5 = addFieldLabel("From atom", QRect(20, 311, 78, 20));
    TextField1 = addField(QRect(102, 311, 100, 22));
    StaticText6 = addFieldLabel("to atom", QRect(214, 311, 61, 20));
    TextField2 = addField(QRect(277, 310, 100, 22));
    PushButton2 = addButton("Close", QRect(233, 344, 69, 20));
    PushButton1 = addButton("Change", QRect(314, 344, 69, 20));
    PushButton1->setDefault(true);

    std::vector<QWidget*> order(RadioButtonType.begin(), RadioButtonType.end());
    order.insert(order.end(), chooser.RadioButton.begin() + 5, chooser.RadioButton.end());
    order.insert(order.end(),
                 {chooser.CheckBox1, TextField1, TextField2, PushButton2, PushButton1});
    chainTabOrder(order);

    connect(PushButton1, &QPushButton::clicked, this, &WindowKind::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowKind::PushButton2_Pressed);
}

void WindowKind::Event_Opening()
{
    RadioButtonType[1]->setChecked(true);
    // The chooser starts at radio button 5 at every opening, whatever was chosen before.
    chooser.RadioButton[5]->setChecked(true);
    showStructure();
    Module1.kindopen = true;
    shell().closeToolWindow(&Model::dihedralopen);
    shell().closeToolWindow(&Model::bondopen);  // its closing takes the bond editor with it
    placeBesideMainWindow(0, Corner::frame);
}

void WindowKind::showStructure()
{
    // The range defaults to every atom, 1 to natom.
    TextField1->setText("1");
    TextField2->setText(QString::number(Module1.natom));
    StaticText2->setText(QString::fromStdString(atomCountHint(Module1)));
    chooser.fillSwatches(Module1);
}

void WindowKind::Event_Closing()
{
    Module1.kindopen = false;
}

void WindowKind::Event_StructureChanged(Change change)
{
    if (change == Change::replaced) {
        showStructure();
    }
}

void WindowKind::PushButton1_Pressed()
{
    // Principal is used if no button is checked. With Quadrant checked and colour value 13,
    // kindCode gives 10 · 13 + 3 = 133.
    AtomType type = AtomType::principal;
    for (std::size_t i = 0; i < RadioButtonType.size(); ++i) {
        if (RadioButtonType[i]->isChecked()) {
            type = typeOfButton[i];
        }
    }
    const Integer code = kindCode(chooser.colourValue(), type);
    // The texts go in as typed; setAtomStyle judges them and returns the refusal text, and on
    // refusal nothing is listed or repainted.
    if (const auto refusal = setAtomStyle(Module1, TextField1->text().toStdString(),
                                          TextField2->text().toStdString(), code)) {
        dialogs().message(*refusal);
        return;
    }
    OutputList& list = shell().outputList();
    // The output list is emptied so that it holds only the fresh kind listing.
    list.removeAll();
    kindlist(Module1, list);
    refreshViews();
}

void WindowKind::PushButton2_Pressed()
{
    // The closing clears kindopen.
    close();
}
