/*
 * Holds the seam in use: dialogs() returns the installed one or a built-in cancelling default,
 * alongside one shared NoProgress.
 */
#include "core/dialogs.h"

namespace {

CancellingDialogs cancelling;
DialogSeam* installed = nullptr;

}  // namespace

Progress& noProgress()
{
    static NoProgress progress;
    return progress;
}

DialogSeam& dialogs()
{
    return installed ? *installed : cancelling;
}

DialogSeam* installDialogs(DialogSeam* seam)
{
    auto* previous = installed;
    installed = seam;
    return previous;
}
