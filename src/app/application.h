#pragma once
// The application object: start-up, documents named on the command line, the end of the program.
#include <QApplication>

#include <functional>
#include <string>

class App : public QApplication {
public:
    App(int& argc, char** argv);

    // Gives the data model its opening values in their fixed order, then runs the about
    // routine, which shows the intro window.
    static void Event_Opening();
    // Reads a structure file handed to the program. Closes no window and shows none, except
    // that an open parameter or thermal window is closed without committing its fields first,
    // so they cannot later overwrite the structure just read.
    static void Event_DocumentOpened(const std::string& path);
};

// Puts the main window behind the windows' shell, creates it hidden, runs the application's
// opening (which shows the intro window) and queues the documents named on the command line
// for reading once the event loop runs, one after the other, each with its messages before the
// next. From then on a write beyond the file size limit fails instead of ending the program.
void startApplication(const QStringList& documents);

// Runs the program; returns its exit status.
int runApplication(int argc, char** argv);

// Ends the program at once with status 0: no question, no window's closing runs, nothing is
// saved. Tests replace what it does through quitHook().
void quitProgram();
[[nodiscard]] std::function<void()>& quitHook();
