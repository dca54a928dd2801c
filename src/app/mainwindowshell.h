#pragma once
// The main window, close-all and the shell's commands behind the windows' Shell (ui/shell.h).

// Installs them. The program does it at start-up, every test program before its tests; doing it
// again changes nothing.
void installMainWindowShell();
