#include "files/printfile.h"

#include "files/filewrite.h"

#include <QFile>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <new>
#include <string>

#include <unistd.h>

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

// A file read a window at a time: a PDF file of a long listing runs to hundreds of megabytes,
// which reading it back must not need in memory at once.
class FileWindow {
public:
    explicit FileWindow(const QString& path) : file_(path)
    {
        if (file_.open(QIODevice::ReadOnly) && file_.size() > 0) {
            size_ = static_cast<std::uint64_t>(file_.size());
        }
    }

    // The file's size; 0 when it could not be opened.
    [[nodiscard]] std::uint64_t size() const { return size_; }

    // Up to length bytes from offset on, fewer at the end of the file or where it could not be
    // read, none from its end on; valid until the next call.
    [[nodiscard]] std::string_view bytes(std::uint64_t offset, std::size_t length)
    {
        if (offset >= size_) {
            return {};
        }
        length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
        if (offset < start_ || offset + length > start_ + window_.size()) {
            // Reads go mostly forward, so a window begins where the bytes asked for do.
            window_.resize(std::max(length, windowBytes));
            const qint64 read = file_.seek(static_cast<qint64>(offset))
                                    ? file_.read(window_.data(),
                                                 static_cast<qint64>(window_.size()))
                                    : -1;
            window_.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
            start_ = offset;
        }
        const auto from = static_cast<std::size_t>(offset - start_);
        return std::string_view(window_).substr(std::min(from, window_.size()), length);
    }

private:
    static constexpr std::size_t windowBytes = std::size_t{1} << 16;

    QFile file_;
    std::uint64_t size_ = 0;
    std::uint64_t start_ = 0;
    std::string window_;
};

// Bytes held in memory, given out as FileWindow gives a file's.
struct TextBytes {
    std::string_view text;

    [[nodiscard]] std::string_view bytes(std::uint64_t offset, std::size_t length) const
    {
        return offset < text.size() ? text.substr(static_cast<std::size_t>(offset), length)
                                    : std::string_view();
    }
};

// Reads PDF tokens from a position in a file or a text: whole numbers, keywords, and the blanks
// and line ends between them. Every read fails past the end.
template <typename Bytes>
class PdfReader {
public:
    PdfReader(Bytes& pdf, std::uint64_t at) : pdf_(pdf), at_(at) {}

    void skipBlanks()
    {
        for (std::string_view next = pdf_.bytes(at_, 1); !next.empty() && isBlank(next[0]);
             next = pdf_.bytes(at_, 1)) {
            ++at_;
        }
    }

    // The keyword at the position, then the blanks after it.
    [[nodiscard]] bool keyword(std::string_view word)
    {
        if (pdf_.bytes(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        skipBlanks();
        return true;
    }

    // A whole number of digits only, then the blanks after it.
    [[nodiscard]] bool number(std::uint64_t& value)
    {
        // Digits that run on past the bytes read, more than a 64-bit number has, are no number.
        constexpr std::size_t longest = 32;
        const std::string_view text = pdf_.bytes(at_, longest);
        if (text.empty()) {
            return false;
        }
        const char* first = text.data();
        const auto [end, error] = std::from_chars(first, first + text.size(), value);
        if (error != std::errc{} || end == first ||
            static_cast<std::size_t>(end - first) == longest) {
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

    Bytes& pdf_;
    std::uint64_t at_;
};

// Whether an object numbered object, generation generation, begins at offset.
bool objectAt(FileWindow& pdf, std::uint64_t offset, std::uint64_t object,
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
// found where the file says it is, and every object listed in it looked for at its place. The
// table and the objects are read through windows of their own, each going forward.
bool wholePdf(const QString& path)
{
    FileWindow table(path);
    FileWindow objects(path);
    const std::uint64_t size = table.size();
    if (size == 0) {
        return false;
    }
    // The end: "startxref", the table's offset and "%%EOF", then at most line ends and blanks,
    // which a file that is whole has few of.
    constexpr std::uint64_t endBytes = 4096;
    const std::uint64_t endStart = size - std::min(size, endBytes);
    const std::string_view end = table.bytes(endStart, endBytes);
    const std::size_t last = end.find_last_not_of(" \r\n");
    if (end.size() != size - endStart || last == std::string_view::npos ||
        !end.substr(0, last + 1).ends_with("%%EOF")) {
        return false;
    }
    const std::size_t start = end.rfind("startxref");
    if (start == std::string_view::npos) {
        return false;
    }
    PdfReader reader(table, endStart + start);
    std::uint64_t tableAt = 0;
    if (!reader.keyword("startxref") || !reader.number(tableAt) || !reader.keyword("%%EOF")) {
        return false;
    }
    reader.moveTo(tableAt);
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
            const std::string entry(table.bytes(entries + 20 * i, 20));
            TextBytes entryBytes{entry};
            PdfReader fields(entryBytes, 0);
            std::uint64_t offset = 0;
            std::uint64_t generation = 0;
            if (!fields.number(offset) || !fields.number(generation)) {
                return false;
            }
            if (fields.keyword("n")) {
                if (!objectAt(objects, offset, first + i, generation)) {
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

PrintFileCheck checkPrintFile(const std::string& path, std::string_view then)
{
    if (auto refused = refusedPrintFile(path, then)) {
        return {std::move(refused), false};
    }
    const auto made = fileALinkMakes(path);
    if (!made) {
        return {};
    }
    // The file is made in its folder beside it, then renamed into place (see FileBeside).
    const std::string folder = made->substr(0, std::max<std::size_t>(made->rfind('/'), 1));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return {printFailure(path, causeOf(errno), then), false};
    }
    return {std::nullopt, true};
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
