#pragma once
// What the selection windows share: a floating tool window of fixed size with a close and a
// minimise box, black labels, Return pressing the default button, and leaving the window
// registry as soon as it closes.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class SelectionWindow : public QWidget {
protected:
    SelectionWindow(const char* title, QSize size);

    // Controls at their design places, in the window or in a group box.
    QPushButton* addButton(const char* caption, QRect at, QWidget* parent = nullptr);
    QLabel* addLabel(const QString& text, QRect at, QWidget* parent = nullptr);
    // A one-line label beside a text field, centred on the field's height.
    QLabel* addFieldLabel(const QString& text, QRect at);
    QLineEdit* addField(QRect at);
    QGroupBox* addGroup(const char* title, QRect at);

    // Every push button of the window 30 pixels high, as the windows open.
    void raiseButtons(const std::initializer_list<QPushButton*>& buttons);
    // Left beside the main window, kept on the first screen; top the main window's top plus
    // offset.
    void placeBesideMainWindow(int offset);

    // Leaves the registry and runs the closing, once: at the close or else at the deletion.
    virtual void release() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
