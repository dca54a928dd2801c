#include "selection/cancellablerun.h"

#include <utility>

CancellableRun::CancellableRun(Model draft, const std::string& text)
    : draft(std::move(draft)), progress_(dialogs().progress(text))
{
}

bool CancellableRun::commit(Model& m, OutputList& out)
{
    if (progress_->cancelled(1)) {
        return false;
    }
    // Past this point nothing can be taken back, so no Cancel stays on offer while the rows go in.
    progress_.reset();
    // The rows on show go first: two long listings in the list box at once would take twice
    // the memory of one.
    out.removeAll();
    out.addRows(std::move(rows.rows));
    rows.rows.clear();
    m = std::move(draft);
    return true;
}
