#include "fuzzsupport.h"

#include "core/numtext.h"
#include "core/symmetry.h"
#include "core/textutil.h"
#include "core/therm.h"
#include "files/structurefile.h"
#include "files/textlines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// A file's first line loses a byte order mark, which a title typed or imported may begin with:
// each reading drops one and trims what follows. The title without all of them.
std::string_view bareTitle(std::string_view title)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    title = trimmed(title);
    while (title.substr(0, mark.size()) == mark) {
        title = trimmed(title.substr(mark.size()));
    }
    return title;
}

// The same lines, field by field the same text or the same number: a value that rounds to zero
// from below is written "-0.00000" and then reads back as 0, written " 0.00000".
bool sameFileText(std::string_view x, std::string_view y)
{
    const auto xLines = split(x, '\n');
    const auto yLines = split(y, '\n');
    if (xLines.size() != yLines.size()) {
        return false;
    }
    for (std::size_t n = 0; n < xLines.size(); ++n) {
        if (xLines[n] == yLines[n] ||
            (n == 0 && bareTitle(xLines[n]) == bareTitle(yLines[n]))) {
            continue;
        }
        const auto xFields = split(xLines[n], ',');
        const auto yFields = split(yLines[n], ',');
        if (xFields.size() != yFields.size()) {
            return false;
        }
        for (std::size_t f = 0; f < xFields.size(); ++f) {
            const std::string_view a = trimmed(xFields[f]);
            const std::string_view b = trimmed(yFields[f]);
            if (a != b && !(readsWhollyAsNumber(a) && readsWhollyAsNumber(b) &&
                            readNumber(a) == readNumber(b))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

const Model& openedModel()
{
    static const Model opened = [] {
        Model m;
        setOpeningValues(m);
        return m;
    }();
    return opened;
}

void freshModel()
{
    Module1 = openedModel();
}

FreshModel::~FreshModel()
{
    // Assigning would keep the capacity of every string the input lengthened.
    Module1.~Model();
    new (&Module1) Model(openedModel());
}

std::string_view inputText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string_view> inputLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
         feed = text.find('\n', start)) {
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

bool storesOnlyFiniteNumbers(const Model& m)
{
    bool ok = true;
    const auto check = [&ok](Single v) { ok = ok && std::isfinite(v); };
    for (int i = 1; i <= 9; ++i) {
        check(m.a(i));
    }
    for (int i = 1; i <= 3; ++i) {
        check(m.orgn(i));
        for (int j = 1; j <= 3; ++j) {
            check(m.aa(i, j));
            check(m.bb(i, j));
            check(m.refv(i, j));
        }
    }
    for (Integer n = 1; n <= std::min(m.nsym, maxOperators); ++n) {
        for (int i = 1; i <= 3; ++i) {
            check(m.ts(i, n));
            for (int j = 1; j <= 3; ++j) {
                check(m.fs(j, i, n));
            }
        }
    }
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        check(m.kind(i));
        for (int k = 1; k <= 7; ++k) {
            check(m.tp(k, i));
        }
        for (int k = 1; k <= 3; ++k) {
            check(m.pp(k, i));
            check(m.ev(k, i));
            for (int l = 1; l <= 3; ++l) {
                check(m.pa(k, l, i));
            }
        }
    }
    for (Integer j = 1; j <= std::min(m.latom, maxSelected); ++j) {
        for (int k = 1; k <= 3; ++k) {
            check(m.atoms(k, j));
        }
    }
    for (Integer i = 1; i <= std::min(m.nc, maxBondInstructions); ++i) {
        for (int k = 1; k <= 9; ++k) {
            check(m.c(i, k));
        }
    }
    for (const Single v : {m.scal0, m.scal2, m.scal3, m.scal4, m.pf, m.stereorotation}) {
        check(v);
    }
    return ok;
}

namespace {

// The structure file read into an opened model, one of two kept for this, so no run maps fresh
// memory for them; the run ends when the file does not read. notices, when given, receives what
// the reading said.
Model& readBack(const std::string& saved, int slot, std::vector<std::string>* notices = nullptr)
{
    static Model models[2];
    Model& m = models[slot];
    m = openedModel();
    ReadResult read = readStructure(m, saved);
    if (read.status != ReadStatus::ok) {
        std::fprintf(stderr, "fuzz: %s\nfuzz: in the saved file:\n%s\n", read.message.c_str(),
                     saved.c_str());
    }
    require(read.status == ReadStatus::ok, "the saved structure file does not read back");
    if (notices) {
        *notices = std::move(read.notices);
    }
    return m;
}

// Whether an operator of m is no symmetry operation (a part of no x, y or z among them), which
// loads as written with a notice.
bool hasFlatOperator(const Model& m)
{
    for (Integer n = 1; n <= std::min(m.nsym, maxOperators); ++n) {
        if (!isSymmetryOperation(operatorShape(m, n))) {
            return true;
        }
    }
    return false;
}


// Saved, atom i's thermal values are read as they are now: not as the default sphere, an
// isotropic atom or a B where they were none of these.
void requireThermalReadsBack(const Model& m, Integer i)
{
    if (savedReading(m.tp(1, i), m.tp(2, i), m.tp(7, i)) != SavedReading::same) {
        std::fprintf(stderr, "fuzz: atom %d: %s\n", static_cast<int>(i),
                     structureText(m).c_str());
    }
    require(savedReading(m.tp(1, i), m.tp(2, i), m.tp(7, i)) == SavedReading::same,
            "an atom's thermal values read back as another ellipsoid");
}

// A text field as the file gives it back: line ends written as blanks, then trimmed.
std::string asWritten(std::string_view text)
{
    return std::string(trimmed(oneLine(text)));
}

}  // namespace

void requireSavedFileReadsBack(const Model& m)
{
    // The first reading may settle values the reader takes its own way (a translation near a
    // multiple of 1/24 becomes it), but nothing is lost or added, thermal types included, and
    // from then on the file stays as it is.
    std::vector<std::string> notices;
    const Model& once = readBack(structureText(m), 0, &notices);
    require(bareTitle(once.header) == bareTitle(asWritten(m.header)) &&
                once.sgroup == asWritten(m.sgroup) && once.nsym == m.nsym &&
                once.natom == m.natom && once.latom == m.latom && once.nc == m.nc,
            "the saved structure file reads back with other counts or titles");
    // A name typed or imported is one the file keeps as it is, without a notice.
    if (notices.size() > (hasFlatOperator(m) ? 1U : 0U)) {
        std::fprintf(stderr, "fuzz: %s\n", notices.front().c_str());
    }
    require(notices.size() <= (hasFlatOperator(m) ? 1U : 0U),
            "the saved structure file reads back with a notice");
    for (Integer i = 1; i <= m.natom; ++i) {
        require(once.chem(i) == m.chem(i), "an atom's name reads back changed");
        require(once.other(i) == oneLine(m.other(i)), "an atom's comment reads back changed");
        require(once.tp(7, i) == m.tp(7, i), "an atom's thermal type reads back changed");
        requireThermalReadsBack(m, i);
    }
    const std::string saved = structureText(once);
    const std::string resaved = structureText(readBack(saved, 1));
    if (!sameFileText(resaved, saved)) {
        std::fprintf(stderr, "fuzz: saved:\n%s\nfuzz: read back and saved again:\n%s\n",
                     saved.c_str(), resaved.c_str());
    }
    require(sameFileText(resaved, saved), "the saved structure file reads back changed");
}

void requireReadsBackAsRead(const Model& m)
{
    const std::string saved = structureText(m);
    std::vector<std::string> notices;
    const Model& again = readBack(saved, 0, &notices);
    // The writer leaves no value blank, zero or missing that the reader would have to name.
    if (notices.size() > (hasFlatOperator(m) ? 1U : 0U)) {
        std::fprintf(stderr, "fuzz: %s\nfuzz: in the saved file:\n%s\n", notices.front().c_str(),
                     saved.c_str());
    }
    require(notices.size() <= (hasFlatOperator(m) ? 1U : 0U),
            "the saved structure file reads back with a notice");
    const std::string resaved = structureText(again);
    if (!sameFileText(resaved, saved)) {
        std::fprintf(stderr, "fuzz: saved:\n%s\nfuzz: read back and saved again:\n%s\n",
                     saved.c_str(), resaved.c_str());
    }
    require(sameFileText(resaved, saved), "the saved structure file reads back changed");
    require(bareTitle(again.header) == bareTitle(asWritten(m.header)) &&
                again.sgroup == asWritten(m.sgroup) && again.a == m.a,
            "the saved structure file reads back with another title or cell");
    require(again.nsym == m.nsym && again.fs == m.fs, "an operator reads back changed");
    require(again.natom == m.natom, "the saved structure file reads back with other atoms");
    for (Integer i = 1; i <= m.natom; ++i) {
        require(again.chem(i) == asWritten(m.chem(i)) && again.other(i) == oneLine(m.other(i)),
                "an atom's name or comment reads back changed");
        require(again.kind(i) == m.kind(i) && again.tp(7, i) == m.tp(7, i),
                "an atom's kind or thermal type reads back changed");
        requireThermalReadsBack(m, i);
    }
    require(again.latom == m.latom, "the selection reads back changed");
    for (Integer j = 1; j <= m.latom; ++j) {
        require(again.atomsid(j) == m.atomsid(j), "the selection reads back changed");
    }
    require(again.nc == m.nc, "the bond instructions read back changed");
    for (Integer i = 1; i <= m.nc; ++i) {
        for (const int k : {1, 2, 3, 4, 8, 9}) {
            require(again.c(i, k) == m.c(i, k), "a bond instruction reads back changed");
        }
    }
}
