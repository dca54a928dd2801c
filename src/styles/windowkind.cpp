#include "styles/windowkind.h"

#include "app/closeall.h"
#include "app/outputlistbox.h"
#include "app/pictures.h"
#include "app/window1.h"
#include "app/windowregistry.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "files/listings.h"
#include "plot/viewrefresh.h"
#include "styles/atomstyles.h"
#include "styles/kindcode.h"
#include "styles/typedatoms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr AtomType typeOfButton[] = {AtomType::hollow, AtomType::principal, AtomType::quadrant,
                                     AtomType::shaded};

}  // namespace

WindowKind::WindowKind() : StyleWindow("Atom Styles", QSize(400, 380), false)
{
    CreateControls();
    enterRegistry(this);
    Event_Opening();
}

WindowKind::~WindowKind()
{
    release();
}

void WindowKind::CreateControls()
{
    StaticText1 = addLabel(this, "Select atom type and color:", QRect(20, 6, 339, 20), true);

    GroupBox5 = new QGroupBox("Atom Type", this);
    GroupBox5->setGeometry(20, 26, 360, 133);
    const QPoint type = GroupBox5->pos();
    ImageWell1 = new QLabel(GroupBox5);
    ImageWell1->setGeometry(QRect(QPoint(40, 46) - type, QSize(318, 80)));
    ImageWell1->setAlignment(Qt::AlignCenter);
    if (const QImage* chart = kindjpg()) {
        ImageWell1->setPixmap(QPixmap::fromImage(*chart));
    }
    const char* const captions[] = {"Hollow", "Principal", "Quadrant", "Shaded"};
    const QRect typePlaces[] = {QRect(41, 128, 71, 20), QRect(113, 128, 81, 20),
                                QRect(196, 128, 86, 20), QRect(287, 128, 78, 20)};
    for (std::size_t i = 0; i < RadioButtonType.size(); ++i) {
        RadioButtonType[i] = new QRadioButton(captions[i], GroupBox5);
        RadioButtonType[i]->setGeometry(typePlaces[i].translated(-type));
    }
    RadioButtonType[1]->setChecked(true);

    GroupBox1 = new QGroupBox("Atom Color", this);
    GroupBox1->setGeometry(20, 163, 357, 82);
    ChooserPlace place;
    const int swatchLefts[] = {32, 70, 108, 147, 185, 223, 262, 300, 339};
    for (std::size_t i = 0; i < 9; ++i) {
        place.swatches[i] = QRect(swatchLefts[i], 185, 30, 25);
        place.radios[i] = QPoint(swatchLefts[i] + 5, 214);
    }
    place.checkBox = QRect(20, 246, 338, 20);
    chooser.create(this, GroupBox1, place);

    StaticText2 = addLabel(this, "Use only the atom number to specify atoms (all symmetries will "
                                 "be used). There are x atoms.",
                           QRect(20, 274, 360, 39), true);
    StaticText5 = addLabel(this, "From atom", QRect(20, 311, 78, 20));
    TextField1 = addTextField(QRect(102, 311, 100, 22));
    StaticText6 = addLabel(this, "to atom", QRect(214, 311, 61, 20));
    TextField2 = addTextField(QRect(277, 310, 100, 22));
    PushButton2 = addButton("Close", QRect(233, 344, 69, 20));
    PushButton1 = addButton("Change", QRect(314, 344, 69, 20));
    setDefaultButton(PushButton1);

    QWidget* order[] = {RadioButtonType[0], RadioButtonType[1], RadioButtonType[2],
                        RadioButtonType[3]};
    QWidget* previous = order[3];
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    for (std::size_t k = 5; k <= 13; ++k) {
        setTabOrder(previous, chooser.RadioButton[k]);
        previous = chooser.RadioButton[k];
    }
    for (QWidget* next : std::initializer_list<QWidget*>{chooser.CheckBox1, TextField1, TextField2,
                                                         PushButton2, PushButton1}) {
        setTabOrder(previous, next);
        previous = next;
    }

    connect(PushButton1, &QPushButton::clicked, this, &WindowKind::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowKind::PushButton2_Pressed);
}

void WindowKind::Event_Opening()
{
    PushButton1->resize(PushButton1->width(), 30);
    PushButton2->resize(PushButton2->width(), 30);
    RadioButtonType[1]->setChecked(true);
    chooser.RadioButton[5]->setChecked(true);
    TextField1->setText("1");
    TextField2->setText(QString::number(Module1.natom));
    StaticText2->setText(QString::fromStdString(atomCountHint(Module1)));
    chooser.fillSwatches(Module1);
    Module1.kindopen = true;
    closeToolWindow(&Model::dihedralopen);
    closeToolWindow(&Model::bondopen);  // its closing takes the bond editor with it
    placeBesideMainWindow(0);
}

void WindowKind::Event_Closing()
{
    Module1.kindopen = false;
}

void WindowKind::release()
{
    if (leaveRegistry(this)) {
        Event_Closing();
    }
}

void WindowKind::PushButton1_Pressed()
{
    AtomType type = AtomType::principal;
    for (std::size_t i = 0; i < RadioButtonType.size(); ++i) {
        if (RadioButtonType[i]->isChecked()) {
            type = typeOfButton[i];
        }
    }
    const Integer code = kindCode(chooser.colourValue(), type);
    if (const auto refusal = setAtomStyle(Module1, TextField1->text().toStdString(),
                                          TextField2->text().toStdString(), code)) {
        dialogs().message(*refusal);
        return;
    }
    OutputListBox& list = *windowInstance<Window1>().ListBox1;
    list.removeAll();
    kindlist(Module1, list);
    refreshViews();
}

void WindowKind::PushButton2_Pressed()
{
    close();
}
