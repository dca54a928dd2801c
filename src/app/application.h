#pragma once
// The application object: start-up, documents named on the command line, the event loop.

// Runs the program; returns its exit status.
int runApplication(int argc, char** argv);
