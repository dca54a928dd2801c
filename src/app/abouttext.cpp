/*
 * Fills the model's version and update-site fields and builds the about window's two texts, each
 * line of the instruction text and the break inside the version text being the model's CR string.
 */
#include "app/abouttext.h"

#include "core/model.h"
#include "update/updatecheck.h"

void setAboutValues(Model& m)
{
    m.version = runningVersion;
    m.websource = updateSiteAddress();
}

std::string instructionText(const Model& m)
{
    const char* lines[] = {
        "To plot a crystal structure, enter values for",
        "\u2013 the unit cell dimensions (axes in \u00C5ngstroms, angles in degrees),",
        "\u2013 the space group symmetry (equivalent positions and centering),",
        "\u2013 a unique name, fractional coordinates, and thermal parameters for each atom.",
        "",
        "To cite this program in a publication:",
        "Zezezuz, Thermal-Ellipsoid Plots of Crystal Structures,",
        "the Zezezuz authors, 2022.",
    };
    std::string text;
    // Every line, the empty one included, is followed by m.CR, so the text ends with a line end
    // and holds eight of them.
    for (const char* line : lines) {
        text += line;
        text += m.CR;
    }
    return text;
}

std::string versionText(const Model& m, bool darkMode)
{
    return "Zezezuz \u00A9 2022\u20132026 the Zezezuz authors" + m.CR + "Version " + m.version
           + " (64 bit) HiDPI" + (darkMode ? " dark mode" : "") + ".";
}
