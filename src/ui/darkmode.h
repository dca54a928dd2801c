#pragma once
// Whether the desktop is in dark mode at this moment.

// Qt 6.4 has no colour-scheme query; a palette whose text is lighter than its windows is dark.
[[nodiscard]] bool systemInDarkMode();
