#pragma once
// A command that may run long: it works on a draft of the model and on rows of its own while a
// progress dialog offers Cancel, so that a cancelled command leaves the model and the output
// list as they were. Every search and listing command goes through one. Its rows are held to
// the memory a listing may take, and a listing that outgrows it stops like a cancelled one.
#include "core/dialogs.h"
#include "core/model.h"
#include "core/outputlist.h"
#include "core/textrows.h"
#include "selection/listingbudget.h"

#include <cstdint>
#include <memory>
#include <string>

// Rows counted against a budget of bytes (rowCost each): the row that would go beyond it, or
// beyond the rows a list box can show, and every later one, is left out, and the rows have
// outgrown the budget. They are held in chunks, so that no row added copies the rows before it,
// and go to the list box as they are.
class ListingRows final : public OutputList {
public:
    explicit ListingRows(std::uint64_t budget) : budget_(budget) {}

    void removeAll() override;
    void addRow(const std::string& text) override;
    Integer listCount() const override { return static_cast<Integer>(rows.size()); }
    std::string cell(Integer row) const override;

    [[nodiscard]] bool outgrown() const { return outgrown_; }
    [[nodiscard]] std::uint64_t budget() const { return budget_; }

    TextRows rows;

private:
    std::uint64_t budget_;
    std::uint64_t used_ = 0;
    bool outgrown_ = false;
};

class CancellableRun {
public:
    // Opens the progress through the dialog seam; text says what runs. The rows may take
    // budget bytes.
    CancellableRun(Model draft, const std::string& text,
                   std::uint64_t budget = listingBudget());
    CancellableRun(const CancellableRun&) = delete;
    CancellableRun& operator=(const CancellableRun&) = delete;

    Model draft;       // the model as the command changes it
    ListingRows rows;  // what the command lists

    // For the command's routines, until the commit. It answers that the user cancelled also
    // once the rows have outgrown their budget, so the routine stops at its next report.
    Progress& progress() { return watch_; }

    // Whether the rows outgrew their budget: the command stopped, and commit changes nothing.
    [[nodiscard]] bool outgrown() const { return rows.outgrown(); }

    // Unless the user has cancelled or the rows outgrew their budget (false then, and nothing
    // changes), closes the progress, and the draft becomes the model and the output list holds
    // the rows and nothing else.
    [[nodiscard]] bool commit(Model& m, OutputList& out);

private:
    class Watch final : public Progress {
    public:
        explicit Watch(CancellableRun& run) : run_(run) {}
        bool cancelled(double fraction) override;

    private:
        CancellableRun& run_;
    };

    std::unique_ptr<Progress> progress_;
    Watch watch_{*this};
};
