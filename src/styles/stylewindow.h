#pragma once
// What the atom style and bond windows share: a floating tool window beside the main window,
// whose default button Return presses wherever the focus is, and which leaves the window
// registry and runs its closing once, at the close or else at its deletion.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class StyleWindow : public QWidget {
protected:
    // A tool window of that title and size; a fixed size unless resizable.
    StyleWindow(const char* title, QSize size, bool resizable);

    QPushButton* addButton(const char* caption, QRect at);
    // A label in black; multi-line labels wrap their words.
    QLabel* addLabel(QWidget* parent, const QString& text, QRect at, bool multiLine = false);
    // A one-line text field with a border, black text on white.
    QLineEdit* addTextField(QRect at);
    void setDefaultButton(QPushButton* button);

    // Left edge right of the main window, kept on the first screen (overlapping the main window
    // rather than leave the screen); top edge the main window's top plus topOffset.
    void placeBesideMainWindow(int topOffset);

    // Leaves the registry and runs the closing, once.
    virtual void release() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* defaultButton_ = nullptr;
};
