#pragma once
// A command that may run long: it works on a draft of the model and on rows of its own while a
// progress dialog offers Cancel, so that a cancelled command leaves the model and the output
// list as they were. Every search and listing command goes through one.
#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"

#include <memory>
#include <string>

class CancellableRun {
public:
    // Opens the progress through the dialog seam; text says what runs.
    CancellableRun(Model draft, const std::string& text);

    Model draft;   // the model as the command changes it
    RowList rows;  // what the command lists

    // For the command's routines, until the commit.
    Progress& progress() { return *progress_; }

    // Unless the user has cancelled (false then, and nothing changes), closes the progress, and
    // the draft becomes the model and the output list holds the rows and nothing else.
    [[nodiscard]] bool commit(Model& m, OutputList& out);

private:
    std::unique_ptr<Progress> progress_;
};
