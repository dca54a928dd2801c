#pragma once
// What the fuzz targets share: a fresh model for every input, the input as text and lines, and
// the checks whose failure libFuzzer keeps as a crash.
#include "core/model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Module1 as the program has it after its start, so that no input sees what an earlier one left.
void freshModel();

// Module1 fresh for one input, and rebuilt once the input is done: the strings the input made
// are freed within its own run, so libFuzzer counts as many frees as allocations and skips the
// second, leak-checking run it gives an input that seems to keep memory.
class FreshModel {
public:
    FreshModel() { freshModel(); }
    ~FreshModel();
    FreshModel(const FreshModel&) = delete;
    FreshModel& operator=(const FreshModel&) = delete;
};

// A model as the program has it after its start.
[[nodiscard]] const Model& openedModel();

[[nodiscard]] std::string_view inputText(const std::uint8_t* data, std::size_t size);

// The lines of text split at LF only: a CR stays in its line, as a lone CR does in a file.
[[nodiscard]] std::vector<std::string_view> inputLines(std::string_view text);

// Ends the run with what failed when a property does not hold; libFuzzer keeps the input.
void require(bool holds, const char* what);

// True when no number of the structure, its ellipsoids, the selection, the orientation, the
// bond instructions or the scale factors is an infinity or NaN.
[[nodiscard]] bool storesOnlyFiniteNumbers(const Model& m);

// The model's structure file read back: it must read, and write the same text again, and no
// atom's thermal type or values may read back as another ellipsoid (see savedReading).
void requireSavedFileReadsBack(const Model& m);

// A model read from a structure file: its saved file reads back as the same structure, as far
// as the file holds it. The saved file reads and writes the same text again (numbers as
// numbers), every text, count, atom code, kind code and field written as a whole number is the
// same as read, and no atom's thermal values read back as another ellipsoid.
void requireReadsBackAsRead(const Model& m);
