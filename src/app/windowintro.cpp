/*
 * Builds the fixed-size intro window, which also serves as the about box: a logo canvas, the
 * program name, two labels that about() fills, OK and Quit buttons and a keyboard hint. The
 * constructor places the widgets at fixed positions, widens labels whose text does not fit the
 * font in use, and centres the window horizontally on the main window. OK shows the main window
 * and then closes the intro. Quit, or closing the intro while the main window is hidden, ends the
 * program. The hint shows only while the window is active, and Return or Enter press OK.
 */
#include "app/windowintro.h"

#include "app/abouttext.h"
#include "app/application.h"
#include "app/window1.h"
#include "core/model.h"
#include "ui/darkmode.h"
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/windowregistry.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Draws the logo scaled into the whole canvas.
class IntroCanvas final : public QWidget {
public:
    explicit IntroCanvas(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage* picture = radove();
        if (!picture) {
            return;  // no picture: the canvas stays empty
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The whole picture is stretched to the canvas rectangle, so its aspect ratio is not kept.
        // Smooth filtering softens the scaling.
        painter.drawImage(rect(), *picture, picture->rect());
    }
};

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    // Plain text, so characters in the instruction or version text are never read as rich-text
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

// Fonts differ between systems: a label too small for its lines in the font it got grows about
// its centre (never left of minLeft) until each line fits on one row.
void fitText(QLabel* label, int minLeft)
{
    const QFontMetrics metrics(label->font());
    int width = 0;
    const QStringList lines = label->text().split('\n');
    for (const QString& line : lines) {
        // Adds 4 pixels of slack to the widest line.
        width = std::max(width, metrics.horizontalAdvance(line) + 4);
    }
    // Height counts only the explicit lines: once the label is wide enough for each line, wrapping
    // adds no rows.
    const int height = int(lines.size()) * metrics.lineSpacing();
    QRect box = label->geometry();
    if (width > box.width()) {
        const int centre = box.center().x();
        // Example: for Label1 at x 125, width 199, center().x() is (125 + 323) / 2 = 224. A
        // 260-pixel line gives max(115, 224 − 130) = 115, so the label spans 115 to 374.
        box.setLeft(std::max(minLeft, centre - width / 2));
        box.setWidth(width);
    }
    box.setHeight(std::max(box.height(), height));
    label->setGeometry(box);
}

QPushButton* makeButton(QWidget* parent, const char* caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    // With auto-default off, focus never turns either button into Return's target; keyPressEvent
    // sends Return to OK instead.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

int introLeft(int mainLeft, int mainWidth, int ownWidth)
{
    // Example: main at x 100, width 800, own width 450 gives 100 + 400 − 225 = 275. A main window
    // at 0 with width 300 gives −75, which is clamped to 0.
    const double left = mainLeft + 0.5 * mainWidth - 0.5 * ownWidth;
    return static_cast<int>(std::trunc(std::max(left, 0.0)));
}

WindowIntro::WindowIntro()
{
    setWindowTitle("Radove");
    // CustomizeWindowHint keeps only the title and close button of the Tool window.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(450, 350);

    Canvas1 = new IntroCanvas(this);
    Canvas1->setGeometry(45, 15, 64, 64);

    Label1 = makeLabel(this, "Zezezuz\nA Crystallographic Plotting Program",
                       QRect(125, 18, 199, 61), Qt::AlignHCenter | Qt::AlignTop);
    setBold(Label1);
    // A minimum left of 115 keeps the label clear of the canvas, which ends at 45 + 64 = 109.
    fitText(Label1, 115);

    Label2 = makeLabel(this, {}, QRect(20, 91, 410, 175), Qt::AlignLeft | Qt::AlignTop);

    PushButton1 = makeButton(this, "OK", QRect(299, 267, 70, 20));
    PushButton2 = makeButton(this, "Quit", QRect(383, 267, 50, 20));

    Label7 = makeLabel(this, "(keyboard = enter)", QRect(273, 288, 120, 15), Qt::AlignHCenter);
    Label7->setWordWrap(false);
    setPointSize(Label7, 10);
    fitText(Label7, 0);

    Label3 = makeLabel(this, {}, QRect(0, 309, 450, 38), Qt::AlignHCenter | Qt::AlignTop);
    setPointSize(Label3, 12);

    setTabOrder(PushButton1, PushButton2);
    connect(PushButton1, &QPushButton::clicked, this, &WindowIntro::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowIntro::PushButton2_Pressed);
    Event_Opening();
}

void WindowIntro::Event_Opening()
{
    PushButton1->resize(PushButton1->width(), 30);
    PushButton2->resize(PushButton2->width(), 30);
    // Places the hint just under OK: 267 + 30 = 297.
    Label7->move(Label7->x(), PushButton1->y() + 30);
    const auto& main = windowInstance<Window1>();
    // Only the horizontal position changes; y stays where the system put the window.
    move(introLeft(main.frameGeometry().x(), main.width(), width()), y());
}

void WindowIntro::PushButton1_Pressed()
{
    auto& main = windowInstance<Window1>();
    main.show();
    main.raise();
    main.activateWindow();
    // The main window is shown before close(), so closeEvent finds it visible and does not quit.
    close();
}

void WindowIntro::PushButton2_Pressed()
{
    quitProgram();
}

void WindowIntro::Event_Activated()
{
    Label7->setVisible(true);
}

void WindowIntro::Event_Deactivated()
{
    Label7->setVisible(false);
}

void WindowIntro::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        isActiveWindow() ? Event_Activated() : Event_Deactivated();
    }
}

void WindowIntro::closeEvent(QCloseEvent* event)
{
    // Always accepted: the window closes in every case.
    event->accept();
    // Closed by its close box while the main window has not been shown yet: no window of the
    // program would be left on screen, so the program ends as by Quit.
    if (auto* main = existingWindow<Window1>(); !main || !main->isVisible()) {
        quitProgram();
    }
}

void WindowIntro::keyPressEvent(QKeyEvent* event)
{
    // Both the main Return key and keypad Enter press OK; any other key goes to the base handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void about()
{
    // Runs before the texts are built, since instructionText and versionText read the values it
    // sets in Module1.
    setAboutValues(Module1);
    auto& intro = windowInstance<WindowIntro>();
    intro.Label2->setText(QString::fromStdString(instructionText(Module1)));
    // The dark-mode state is read once, each time about() runs.
    intro.Label3->setText(QString::fromStdString(versionText(Module1, systemInDarkMode())));
    intro.show();
    intro.raise();
    intro.activateWindow();
}
