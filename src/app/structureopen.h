#pragma once
// Loading a structure file into the program: the Load command's and a handed document's end.
#include <optional>
#include <string>

// With no file, returns at once. Otherwise reads the file into Module1; when it read, shows
// the working buttons, presses Inventory and repaints the open views. A file that does not
// read changes nothing but the message that says why.
// (Taking the file as an optional keeps this apart from POSIX open(const char*, int, ...).)
void open(const std::optional<std::string>& file);
