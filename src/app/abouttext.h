#pragma once
// What the about routine sets and writes: the running version, the update site, the intro texts.
#include <string>

struct Model;  // core/model.h; not included, so moc can read the headers that include this one

inline constexpr const char* runningVersion = "3.42 August 9, 2022";

// version := the running version; websource := the update site's folder address.
void setAboutValues(Model& m);

// What a structure needs and the program's own credit: four lines, an empty line and three
// lines saying how to cite the program, each ended by m.CR.
[[nodiscard]] std::string instructionText(const Model& m);

// The credit line, m.CR, then "Version <version> (64 bit) HiDPI", " dark mode" when the
// desktop is dark, and "."; no line end follows.
[[nodiscard]] std::string versionText(const Model& m, bool darkMode);
