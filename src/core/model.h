#pragma once
// The global data model: every property of the structure and view state, and its start values.
#include "core/table.h"

#include <cstdint>
#include <string>
#include <vector>

using Single = float;          // coordinates, parameters, geometry, kind codes, scale factors
using Integer = std::int64_t;  // counts, atom designator codes, settings

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Color&) const = default;
};

// Capacities of the tables below.
inline constexpr Integer maxAtoms = 400;
inline constexpr Integer maxOperators = 100;
inline constexpr Integer maxSelected = 1000;
inline constexpr Integer maxBondInstructions = 25;
inline constexpr Integer maxBonds = 1200;
inline constexpr Integer maxOutlinePoints = 130;

// One value holds the whole state, so a load or an import can fill a copy and commit it only
// when it succeeded. Tables are declared by upper bound; index 0 exists but is never a row,
// operator, atom or entry, and stays zero. Lowering a count leaves the rows above it as they
// were. A default-constructed Model holds the values the program starts with (every number 0,
// every text empty, every flag false, every colour black).
struct Model {
    // Cell and metric.
    Table<Single, 9> a;       // a(1..3) edges in Å, a(4..6) cos α, β, γ, a(7..9) angles in degrees
    Table<Single, 3, 3> aa;   // metric tensor G, Å²
    Table<Single, 3, 3> bb;   // inverse of aa, Å⁻²

    // Symmetry: operator n maps x to x'(i) = ts(i, n) + sum over j of fs(j, i, n)·x(j).
    Integer nsym = 0;
    Table<Single, 3, 3, maxOperators> fs;
    Table<Single, 3, maxOperators> ts;
    Table<Integer, maxOperators> symId;  // identity of operator n (see freshIdentity)
    std::string sgroup;

    // Parameter atoms, rows 1 to natom.
    Integer natom = 0;
    Table<std::string, maxAtoms> chem;   // names, trimmed
    Table<Single, 3, maxAtoms> pp;       // fractional coordinates pp(k, i)
    Table<std::string, maxAtoms> other;  // comments
    Table<Single, maxAtoms> kind;        // 100·solid + 10·colour + atom type; 0 = not set
    Table<Integer, maxAtoms> atomId;     // identity of atom i (see freshIdentity)

    // Thermal parameters and ellipsoids.
    Table<Single, 7, maxAtoms> tp;       // tp(1..6, i) coefficients, tp(7, i) type code 0..9
    Table<Single, 3, maxAtoms> ev;       // rms amplitudes along the principal axes, Å
    Table<Single, 3, 3, maxAtoms> pa;    // pa(k, m, i): crystal component k of principal axis m
    std::string aniso;                   // coefficient order of tp(4..6)
    std::string thermal;                 // anisotropic rows of the last CIF import
    std::vector<Integer> thermalIds;     // the atom identity each row of thermal is for

    // Selected-atom list and search runs.
    Integer latom = 0;
    Table<Single, 3, maxSelected> atoms;  // fractional position of entry i, taken when stored
    Table<Integer, maxSelected> atomsid;  // atom designator code of entry i
    Table<Integer, 4> ar;                 // ar(1..2) origin run codes, ar(3..4) target atom numbers
    Single ar5 = 0;                       // distance limit of the search, Å
    std::string quest;                    // mode word of the shared tool windows

    // Drawing list, bonds and drawing scratch.
    Table<Single, 5, maxSelected> catom;  // catom(1..3, i) drawing frame Å, catom(4..5, i) pixels
    Table<Integer, maxSelected> catomid;
    Integer nbonds = 0;
    Table<Single, maxBonds, 4> bonds;     // depth key, two drawing-list rows, instruction number
    Table<Single, 3, 3> matrix1;
    Table<Single, 3, 3> matrix2;
    Table<Single, 3, 3> matrix3;
    Table<Single, 3, 3> da;
    Table<Single, 3, maxOutlinePoints> d;
    Table<Single, 2, maxOutlinePoints> dp;
    Table<Single, 3, 3> qq;
    Table<Single, 3, 3> pat;
    Table<Single, 3, 3> pac;
    Table<Single, 5> rms;

    // Bond instructions, rows 1 to nc.
    Integer nc = 0;
    Table<Single, maxBondInstructions, 9> c;

    // Orientation: refv(k, m) is crystal component k of screen axis m.
    Table<Single, 3, 3> refv;
    Table<Single, 3, 3> wrkv;
    Table<Single, 3, 3> aarev;
    Table<Single, 3, 3> aawrk;
    Table<Single, 3> orgn;
    Integer downx = 0;
    Integer downy = 0;
    bool downz = false;

    // Settings and scale factors.
    Single scal2 = 0;           // ellipsoid scale factor
    Single scal0 = 0;           // overall scale factor
    Single scal4 = 0;           // hydrogen scale factor
    Single scal3 = 0;           // line thickness
    Single pf = 0;              // picture size multiplier
    Single stereorotation = 0;  // degrees, each stereo image
    Single scal1 = 0;           // drawing scale, pixels per Å
    Integer autoscale = 0;
    Single view = 0;            // perspective viewing distance; 0 = parallel projection
    Integer stereo = 0;
    Integer istereo = 0;
    Integer iw = 0;             // plot window size preset 0..7
    Integer bonderrorflag = 0;
    Integer translate = 0;
    std::string PrinterSettings;
    Table<Color, 10> kolor;

    // The identity of the structure as a whole: another one read from a file, imported or
    // begun by New takes a fresh one, so a window can tell its edits were made for another.
    Integer structureId = 0;

    // Texts.
    std::string header;
    std::string filename;
    std::string CR;
    std::string degree;
    std::string angstrom;
    std::string version;
    std::string websource;
    std::string appname;

    // Window-open flags.
    bool graphopen = false;
    bool keyopen = false;
    bool orientopen = false;
    bool adjustopen = false;
    bool Vectoropen = false;
    bool kindopen = false;
    bool bondopen = false;
    bool bondeditopen = false;
    bool chooseopen = false;
    bool ORGTARopen = false;
    bool ORGopen = false;
    bool cellopen = false;
    bool HelpADCopen = false;
    bool dihedralopen = false;
    bool Paramopen = false;
    bool Thermalopen = false;
};

// A number no atom, operator or structure of this run has had. Identities live in memory only:
// the structure file does not store them, and a read gives every atom and operator a fresh one.
// Windows match their lines to atoms and operators by identity, never by name or number, which
// change under them; copies of the model (a draft, a snapshot) carry the identities along.
[[nodiscard]] Integer freshIdentity();

// The one data model of the running program.
extern Model Module1;

// The values the application's opening gives the model, in their fixed order.
void setOpeningValues(Model& m);

// An empty structure, as New and a file read start: drops the atoms, operators, selected atoms,
// bond instructions and imported thermal rows by their counts (the rows behind the counts stay),
// clears the atoms' kind codes and gives the structure a fresh identity.
void newStructure(Model& m);

// Puts the structure of from back into m: title, space group, cell and metric, operators,
// atoms with their thermal parameters, ellipsoids, kinds and identities, imported thermal rows,
// selected atoms and bond instructions, whole tables rather than counts, and the structure's
// identity. The view, the settings and the window flags stay as m holds them.
void restoreStructure(Model& m, const Model& from);
