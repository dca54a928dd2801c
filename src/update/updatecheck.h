#pragma once
// The update check's rules: the site's addresses, the reading and comparison of version texts,
// the result texts and the download target. No widgets and no network here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Model;  // core/model.h; not included, so Qt's moc can read headers that include this one

inline constexpr std::string_view versionFileName = "Zezezuz_version.txt";

// A version text is one short line; anything longer is not a version file.
inline constexpr std::size_t maxVersionReplyBytes = 256;

// The update site's folder address as built in (the build setting ZEZEZUZ_UPDATE_SITE),
// ending with "/" so that file names can be appended directly.
[[nodiscard]] std::string updateSiteAddress();

// Whether the program may send a request to address: https anywhere, plain http only to this
// machine (127.0.0.1, ::1, localhost), which the tests serve. Anything else is refused.
[[nodiscard]] bool isAcceptedUpdateAddress(std::string_view address);

// The addresses are built by plain concatenation onto websource.
[[nodiscard]] std::string versionFileAddress(const Model& m);
[[nodiscard]] std::string archiveAddress(const Model& m);
// "Zezezuz(linux).zip": the archive's name on the site and on the desktop.
[[nodiscard]] std::string archiveFileName(const Model& m);

// Orders two version texts: negative when a is older than b, 0 when they are the same
// version, positive when a is newer. The leading dotted numbers decide, numerically and part by
// part, a missing part counting as 0 ("3.100" > "3.42", "3.42" == "3.42.0"); only when either
// text has no leading number are the texts compared character by character without regard to
// case, a text that is the beginning of the other being the older.
[[nodiscard]] int compareVersions(std::string_view a, std::string_view b);

// What the version request brought back.
struct VersionFetch {
    bool answered = false;  // false: no reply at all (time-out, refused, certificate, address)
    int status = 0;         // HTTP status of the reply
    std::string body;       // at most maxVersionReplyBytes + 1 bytes: more means oversize
};

enum class CheckResult {
    noNetwork,  // A: the network is not connected; nothing was sent
    badLink,    // B: the reply holds "<", a web page in place of the version file
    newer,      // C: the site's version is newer; the download is offered
    older,      // D: the running version is newer
    same,       // E: up to date
    failed,     // no usable reply: no answer, a status other than 2xx, oversize, not a version
};

struct CheckOutcome {
    CheckResult result = CheckResult::failed;
    std::string reply;  // the site's version text, trimmed; empty unless newer, older or same
};

// Judges a fetched reply against the running version m.version: only a 2xx reply of at most
// maxVersionReplyBytes counts; "<" anywhere makes it a web page; otherwise, trimmed of white
// space, it must be one line of UTF-8 beginning with a dotted number ("3.43 ...").
[[nodiscard]] CheckOutcome judgeVersionReply(const Model& m, const VersionFetch& fetch);

// The text the window shows for an outcome; darkMode adds a line to the up-to-date text.
[[nodiscard]] std::string resultText(const Model& m, const CheckOutcome& outcome, bool darkMode);

// Texts of the download's failures and of the question before replacing a file.
[[nodiscard]] std::string downloadFailureText(const Model& m);
[[nodiscard]] std::string unwritableFolderText(const Model& m, const std::string& folder);
[[nodiscard]] std::string replaceQuestion(const Model& m, const std::string& folder);
inline constexpr std::string_view replaceExplanation = "Replace it with the downloaded archive?";

// The progress bar's value and maximum for a byte count out of a total; both are scaled down
// together when the total exceeds an int. An unknown total (0 or less) gives 0 out of 0, a busy
// bar.
struct ProgressBarValues {
    int value = 0;
    int maximum = 0;
    bool operator==(const ProgressBarValues&) const = default;
};
[[nodiscard]] ProgressBarValues progressBarValues(std::int64_t received, std::int64_t total);
