#include "selection/cancellablerun.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

CancellableRun::CancellableRun(Model draft, const std::string& text)
    : draft(std::move(draft)), progress_(dialogs().progress(text))
{
}

bool CancellableRun::commit(Model& m, OutputList& out)
{
    // A list box lays all its rows out anew after each batch, so batches double in size: all
    // the layouts together cost about two of the whole list.
    std::size_t batch = 1 << 16;
    const Integer shown = out.listCount();
    std::vector<std::string>& texts = rows.rows;
    for (std::size_t from = 0; from < texts.size(); from += batch, batch *= 2) {
        const std::size_t to = std::min(texts.size(), from + batch);
        out.addRows({std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(from)),
                     std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(to))});
        if (progress_->cancelled(1)) {
            out.removeRows(shown, out.listCount() - shown);
            return false;
        }
    }
    texts.clear();
    out.removeRows(0, shown);
    m = std::move(draft);
    return true;
}
