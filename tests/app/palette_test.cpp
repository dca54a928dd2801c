// Every window of the program stays readable under the desktop's palette, a dark one included:
// the text of each control stands out from what it is drawn on.
#include "app/closeall.h"
#include "app/structureopen.h"
#include "scripteddialogs.h"
#include "shellfixture.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// A desktop in dark mode: light text on dark windows, fields and buttons.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor text(230, 230, 230);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase}) {
        dark.setColor(role, window);
    }
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, text);
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    }
    return dark;
}

// Relative luminance and contrast ratio as WCAG 2 defines them; 4.5 is its least for text.
double luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a transparent control shows behind it: the nearest widget, itself included, that fills
// its background; a window always does.
QColor backgroundBehind(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            return w->palette().color(w->backgroundRole());
        }
    }
    return {};
}

struct TextColours {
    QColor text;
    QColor background;
};

// The colours a control draws its text in and on; none for controls without text.
std::optional<TextColours> textColours(const QWidget* w)
{
    const QPalette& p = w->palette();
    const auto onWindow = [&](const QString& text) -> std::optional<TextColours> {
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return TextColours{p.color(QPalette::WindowText), backgroundBehind(w)};
    };
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return onWindow(label->text());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
        return onWindow(box->text());
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        return onWindow(radio->text());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        return onWindow(group->title());
    }
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QComboBox*>(w)) {
        return TextColours{p.color(QPalette::ButtonText), p.color(QPalette::Button)};
    }
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w)) {
        return TextColours{p.color(QPalette::Text), p.color(QPalette::Base)};
    }
    return std::nullopt;
}

std::string describe(const QWidget* w)
{
    std::string text;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        text = label->text().left(40).toStdString();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        text = button->text().toStdString();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        text = group->title().toStdString();
    }
    return std::string(w->metaObject()->className()) + " \"" + text + "\"";
}

// Every visible, enabled control with text in the visible windows reads at 4.5:1 at least.
// Disabled controls are greyed on purpose and left out.
void expectReadableWindows(const std::string& when)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        const std::string title = window->windowTitle().toStdString();
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets) {
            if (!w->isVisible() || !w->isEnabled()) {
                continue;
            }
            w->ensurePolished();  // style sheets come into the palette here
            const auto colours = textColours(w);
            if (!colours) {
                continue;
            }
            const double ratio = contrast(colours->text, colours->background);
            EXPECT_GE(ratio, 4.5) << when << ": " << title << ": " << describe(w) << " draws "
                                  << colours->text.name().toStdString() << " on "
                                  << colours->background.name().toStdString();
        }
    }
}

class Palettes : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        desktop_ = QApplication::palette();
    }
    void TearDown() override
    {
        QApplication::setPalette(desktop_);
        ShellTest::TearDown();
    }

    QPalette desktop_;
};

}  // namespace

TEST_F(Palettes, EveryWindowReadsUnderALightAndADarkPaletteAlsoWhenItChangesWhileOpen)
{
    const auto menu = [](const char* name) {
        return [name] {
            main().Event_MenuBarSelected();
            main().menuEntry(name)->trigger();
        };
    };
    struct Opener {
        const char* windows;
        std::function<void()> open;
    };
    // Before a structure exists: the main window still shows its keyboard hint.
    const Opener first[] = {
        {"Intro", [] { about(); }},
        {"Main", [] { main().show(); }},
    };
    // The rest open the way the user does, on the example; it has bond instructions, so the
    // Bond button opens the list, whose Modify opens the editor.
    const Opener then[] = {
        {"Parameters", [] { main().PushButtonParameters->click(); }},
        {"Thermal", menu("ParametersThermal")},
        {"Choose, Atom number run, Help",
         [] {
             main().PushButtonChoose->click();
             existingWindow<WindowChoose>()->PushButton3->click();
             existingWindow<WindowORG>()->PushButton3->click();
         }},
        {"Choose, Distance run",
         [] {
             main().PushButtonChoose->click();
             existingWindow<WindowChoose>()->PushButton5->click();
         }},
        {"Choose, Unit cell",
         [] {
             main().PushButtonChoose->click();
             existingWindow<WindowChoose>()->PushButton8->click();
         }},
        {"Dihedral", menu("CalculateDihedral")},
        {"Atom Styles", [] { main().PushButtonKind->click(); }},
        {"Bond List, Bond",
         [] {
             main().PushButtonBond->click();
             existingWindow<WindowBond>()->ListBox1->setCurrentRow(1);
             existingWindow<WindowBond>()->PushButton4->click();
         }},
        {"Graph, Key, Adjust",
         [] {
             main().PushButtonGraph->click();
             main().PushButtonKey->click();
             main().Event_MenuBarSelected();
             main().menuEntry("DrawAdjust")->trigger();
         }},
        {"Orient, Vectors",
         [] {
             main().PushButtonOrient->click();
             existingWindow<WindowOrient>()->PushButton4->click();
         }},
        {"Update", menu("FileCheck")},
    };
    struct Case {
        const char* name;
        QPalette opened, shown;
    };
    const QPalette light = QApplication::style()->standardPalette();
    const Case cases[] = {
        {"dark", darkPalette(), darkPalette()},
        {"light", light, light},
        {"turned dark while open", light, darkPalette()},
        {"turned light while open", darkPalette(), light},
    };
    const auto check = [&](const Opener& opener) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + opener.windows);
            ASSERT_TRUE(closeallwindows());
            // The main, intro and update windows have no place in close-all.
            main().hide();
            for (QWidget* w : {static_cast<QWidget*>(existingWindow<WindowIntro>()),
                               static_cast<QWidget*>(existingWindow<WindowDownload>())}) {
                if (w != nullptr) {
                    w->close();
                }
            }
            settle();
            QApplication::setPalette(c.opened);
            opener.open();
            QApplication::setPalette(c.shown);
            settle();
            expectReadableWindows(c.name);
        }
    };
    for (const Opener& opener : first) {
        check(opener);
    }
    open(std::string(exampleFile));
    ASSERT_GT(Module1.nc, 1);
    for (const Opener& opener : then) {
        check(opener);
    }
}
