#include "files/printfile.h"

#include "files/filewrite.h"

#include <QFile>
#include <QPrinter>
#include <QString>

#include <charconv>
#include <cstdint>
#include <new>

namespace {

constexpr std::string_view notStarted = "The printer could not be started. Nothing was printed.";
constexpr std::string_view lackOfMemory = "there was not enough memory for it";
// A printer has taken the pages drawn before; a file is written whole or not at all.
constexpr std::string_view outOfMemoryOnPrinter =
    "The print stopped: there was not enough memory for it. The pages drawn before it stopped, "
    "if any, went to the printer.";

PrintStatus runPrint(QPrinter& printer, const std::function<PrintStatus(QPrinter&)>& print)
{
    try {
        return print(printer);
    } catch (const std::bad_alloc&) {
        return PrintStatus::outOfMemory;
    }
}

std::string printFailure(const std::string& path, const std::string& cause,
                         std::string_view then)
{
    return "'" + shownFileName(path) + "' could not be printed: " + cause + ". " +
           std::string(then);
}

// Reads PDF tokens from a position in the file: whole numbers, keywords, and the blanks and
// line ends between them. Every read fails past the end.
class PdfReader {
public:
    PdfReader(std::string_view pdf, std::uint64_t at) : pdf_(pdf), at_(at) {}

    void skipBlanks()
    {
        while (at_ < pdf_.size() && isBlank(pdf_[at_])) {
            ++at_;
        }
    }

    // The keyword at the position, then the blanks after it.
    [[nodiscard]] bool keyword(std::string_view word)
    {
        if (at_ > pdf_.size() || pdf_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        skipBlanks();
        return true;
    }

    // A whole number of digits only, then the blanks after it.
    [[nodiscard]] bool number(std::uint64_t& value)
    {
        if (at_ >= pdf_.size()) {
            return false;
        }
        const char* first = pdf_.data() + at_;
        const auto [end, error] = std::from_chars(first, pdf_.data() + pdf_.size(), value);
        if (error != std::errc{} || end == first) {
            return false;
        }
        at_ += static_cast<std::uint64_t>(end - first);
        skipBlanks();
        return true;
    }

    [[nodiscard]] std::uint64_t position() const { return at_; }
    void moveTo(std::uint64_t at) { at_ = at; }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    std::string_view pdf_;
    std::uint64_t at_;
};

// Whether an object numbered object, generation generation, begins at offset.
bool objectAt(std::string_view pdf, std::uint64_t offset, std::uint64_t object,
              std::uint64_t generation)
{
    PdfReader reader(pdf, offset);
    std::uint64_t number = 0;
    std::uint64_t version = 0;
    return reader.number(number) && number == object && reader.number(version) &&
           version == generation && reader.keyword("obj");
}

// Whether the PDF file is whole as its writer made it. Qt's PDF writer reports no failed write
// (a full disk, a file-size limit), but it counts the bytes it writes and lists where each
// object begins in the cross-reference table at the end: bytes lost anywhere move the objects
// from where the table says, or cut the table and its end. So the end is read back, the table
// found where the file says it is, and every object listed in it looked for at its place.
bool wholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) {
        return false;
    }
    const auto size = static_cast<std::size_t>(file.size());
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) {
        return false;
    }
    const std::string_view pdf(reinterpret_cast<const char*>(bytes), size);

    const std::size_t end = pdf.find_last_not_of(" \r\n");
    if (end == std::string_view::npos || !pdf.substr(0, end + 1).ends_with("%%EOF")) {
        return false;
    }
    const std::size_t start = pdf.rfind("startxref");
    if (start == std::string_view::npos) {
        return false;
    }
    PdfReader reader(pdf, start);
    std::uint64_t table = 0;
    if (!reader.keyword("startxref") || !reader.number(table) || !reader.keyword("%%EOF")) {
        return false;
    }
    reader.moveTo(table);
    if (!reader.keyword("xref")) {
        return false;
    }
    // Sections of "first count" and count entries of 20 bytes each:
    // "offset(10) generation(5) n|f" and a two-character line end.
    bool listed = false;
    while (!reader.keyword("trailer")) {
        std::uint64_t first = 0;
        std::uint64_t count = 0;
        if (!reader.number(first) || !reader.number(count)) {
            return false;
        }
        const std::uint64_t entries = reader.position();
        if (count > (size - entries) / 20) {
            return false;
        }
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::string_view entry = pdf.substr(entries + 20 * i, 20);
            PdfReader fields(entry, 0);
            std::uint64_t offset = 0;
            std::uint64_t generation = 0;
            if (!fields.number(offset) || !fields.number(generation)) {
                return false;
            }
            if (fields.keyword("n")) {
                if (!objectAt(pdf, offset, first + i, generation)) {
                    return false;
                }
            } else if (!fields.keyword("f")) {
                return false;
            }
        }
        reader.moveTo(entries + 20 * count);
        reader.skipBlanks();
        listed = true;
    }
    return listed;
}

}  // namespace

std::optional<std::string> refusedPrintFile(const std::string& path, std::string_view then)
{
    if (const auto refused = refusedTarget(path)) {
        return printFailure(path, refused->cause, then);
    }
    return std::nullopt;
}

std::optional<std::string> printWhole(QPrinter& printer,
                                      const std::function<PrintStatus(QPrinter&)>& print)
{
    constexpr std::string_view nothing = "Nothing was printed.";
    const QString chosen = printer.outputFileName();
    if (chosen.isEmpty()) {
        switch (runPrint(printer, print)) {
        case PrintStatus::notStarted:
            return std::string(notStarted);
        case PrintStatus::outOfMemory:
            return std::string(outOfMemoryOnPrinter);
        case PrintStatus::printed:
        case PrintStatus::cancelled:
            break;
        }
        return std::nullopt;
    }
    const std::string target = chosen.toStdString();
    FileBeside file;
    if (const auto failure = file.begin(target)) {
        return printFailure(target, failure->cause, nothing);
    }
    // The name's suffix no longer says PDF; the printer keeps the format it has.
    printer.setOutputFileName(QString::fromStdString(file.path()));
    const PrintStatus status = runPrint(printer, print);
    const bool whole = status == PrintStatus::printed && wholePdf(printer.outputFileName());
    printer.setOutputFileName(chosen);
    switch (status) {
    case PrintStatus::cancelled:
        return std::nullopt;
    case PrintStatus::notStarted:
        return std::string(notStarted);
    case PrintStatus::outOfMemory:
        return printFailure(target, std::string(lackOfMemory), nothing);
    case PrintStatus::printed:
        break;
    }
    if (!whole) {
        return printFailure(target, file.shortfall().cause, nothing);
    }
    if (const auto failure = file.replaceTarget()) {
        return printFailure(target, failure->cause, nothing);
    }
    return std::nullopt;
}
