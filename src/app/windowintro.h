#pragma once
// The intro window: the program's picture, name, instructions and version; also the about box.
#include <QWidget>

class QLabel;
class QPushButton;

// Left edge that centres a window of ownWidth on the main window, never left of the screen.
[[nodiscard]] int introLeft(int mainLeft, int mainWidth, int ownWidth);

// Open it with windowInstance<WindowIntro>(), or through about().
class WindowIntro : public QWidget {
    Q_OBJECT
public:
    WindowIntro();

    QLabel* Label2 = nullptr;  // instructions and citation, written by about()
    QLabel* Label1 = nullptr;  // name and subtitle
    QLabel* Label3 = nullptr;  // credit and version, written by about()
    QWidget* Canvas1 = nullptr;
    QPushButton* PushButton2 = nullptr;  // "Quit"
    QLabel* Label7 = nullptr;            // "(keyboard = enter)"
    QPushButton* PushButton1 = nullptr;  // "OK"

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void Event_Activated();
    void Event_Deactivated();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Event_Opening();
};

// The about routine: sets the running version and the update site, writes the intro window's
// texts (opening the window when it is closed) and brings it to the front.
void about();
