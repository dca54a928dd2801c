#pragma once
// Loading a structure file into the program: the Load command's and a handed document's end.
#include <optional>
#include <string>

// With no file, returns at once. Otherwise reads the file into Module1; when it read, shows
// the working buttons, presses Inventory, repaints the open views and lets the open tool
// windows show the new structure (or keep edits made for the old one from being committed).
// A file that does not read changes nothing but the message that says why.
// (Taking the file as an optional keeps this apart from POSIX open(const char*, int, ...).)
void open(const std::optional<std::string>& file);
