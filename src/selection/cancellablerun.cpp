#include "selection/cancellablerun.h"

#include <utility>

void ListingRows::removeAll()
{
    rows.clear();
    used_ = 0;
    outgrown_ = false;
}

void ListingRows::addRow(const std::string& text)
{
    if (outgrown_) {
        return;
    }
    const std::uint64_t cost = rowCost(text.size());
    if (cost > budget_ || used_ > budget_ - cost || listCount() >= maxShownRows) {
        outgrown_ = true;
        return;
    }
    used_ += cost;
    rows.add(text);
}

std::string ListingRows::cell(Integer row) const
{
    return row >= 0 && row < listCount() ? std::string(rows[static_cast<std::size_t>(row)])
                                         : std::string{};
}

bool CancellableRun::Watch::cancelled(double fraction)
{
    return run_.rows.outgrown() || run_.progress_->cancelled(fraction);
}

CancellableRun::CancellableRun(Model draft, const std::string& text, std::uint64_t budget)
    : draft(std::move(draft)), rows(budget), progress_(dialogs().progress(text))
{
}

bool CancellableRun::commit(Model& m, OutputList& out)
{
    if (rows.outgrown() || progress_->cancelled(1)) {
        return false;
    }
    // Past this point nothing can be taken back, so no Cancel stays on offer while the rows go in.
    progress_.reset();
    // The rows on show go first: two long listings in the list box at once would take twice
    // the memory of one.
    out.removeAll();
    out.takeRows(std::move(rows.rows));
    m = std::move(draft);
    return true;
}
