#include "selection/windowcell.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "plot/viewrefresh.h"
#include "selection/cellselection.h"
#include "ui/shell.h"
#include "ui/windowregistry.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

WindowCell::WindowCell()
    : ToolWindow("Choose Unit Cell", QSize(400, 125), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowCell::~WindowCell()
{
    release();
}

void WindowCell::CreateControls()
{
    StaticText1 = addLabel("Fractional coordinates for center of cell?", QRect(20, 9, 328, 14));
    TextField1 = addField(QRect(20, 28, 235, 22));
    RadioButton1 = addRadioButton("Add origin to atoms list and unit cell to bonds list",
                                  QRect(20, 56, 369, 20));
    // Alone in an exclusive group, the option can be set but not cleared again; a lone Qt radio
    // button would clear on a second click.
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton1);
    PushButton2 = addButton("Cancel", QRect(215, 83, 69, 20));
    PushButton1 = addButton("Choose", QRect(296, 83, 69, 20));
    PushButton1->setDefault(true);

    chainTabOrder({TextField1, RadioButton1, PushButton2, PushButton1});

    connect(PushButton1, &QPushButton::clicked, this, &WindowCell::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowCell::PushButton2_Pressed);
}

void WindowCell::Event_Opening()
{
    TextField1->setText("0.5,0.5,0.5");
    Module1.cellopen = true;
    setWindowTitle(QString::fromStdString(Module1.quest));
    placeBesideMainWindow(300);
    openedToRemove_ = cellModeOf(Module1) == CellMode::remove;
    if (openedToRemove_) {
        PushButton1->setText("Remove");
    }
}

void WindowCell::Event_Closing()
{
    Module1.cellopen = false;
}

void WindowCell::PushButton1_Pressed()
{
    const std::string text = TextField1->text().toStdString();
    // The mode word at the press decides; should another window have put its own word there
    // since (the bond list window stores instruction numbers), the window keeps its own task.
    const CellMode mode = cellModeOf(Module1)
                              .value_or(openedToRemove_ ? CellMode::remove : CellMode::choose);
    const CellPress press = pressUnitCell(Module1, text, mode, RadioButton1->isChecked(),
                                          shell().outputList());
    if (!press.message.empty()) {
        dialogs().message(press.message);
    }
    if (press.keepText || press.status == CellPressStatus::cancelled) {
        return;  // the window stays for the text to be mended or the press to be tried again
    }
    refreshViews();
    close();
}

void WindowCell::PushButton2_Pressed()
{
    close();
}
