/*
 * Pure rules of the update check. judgeVersionReply runs a fetched reply through the size and
 * status limits, the "<" test, trimming and the one-line version test, then compares it against
 * the running version with compareVersions. resultText turns the outcome into the shown message,
 * and the address helpers build request targets by appending file names to websource.
 * progressBarValues scales byte counts into the int range of a progress bar.
 */
#include "update/updatecheck.h"

#include "core/model.h"

#include <QHostAddress>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <vector>

#ifndef ZEZEZUZ_UPDATE_SITE
#define ZEZEZUZ_UPDATE_SITE "https://updates.zezezuz.invalid/"
#endif

namespace {

bool isDigit(char c)
{
    // ASCII digits only, whatever the locale; bytes of multibyte UTF-8 never count as digits.
    return c >= '0' && c <= '9';
}

char foldCase(char c)
{
    // Only ASCII letters are folded; every other byte is returned unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// White space at both ends, and a byte order mark that some editors put before the text.
std::string_view trimmed(std::string_view s)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // substr from position 0 never throws, so a text shorter than the mark simply compares
    // unequal.
    if (s.substr(0, bom.size()) == bom) {
        s.remove_prefix(bom.size());
    }
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The parts of the dotted number at the front of text ("3.42 August" gives 3, 42), each
// without leading zeros so that parts of any length compare as numbers; empty when text
// does not begin with a digit.
std::vector<std::string_view> leadingNumber(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) {
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
        std::string_view part = text.substr(i, end - i);
        // Drops leading zeros but keeps one digit: "007" becomes "7" and "000" becomes "0".
        while (part.size() > 1 && part.front() == '0') {
            part.remove_prefix(1);
        }
        parts.push_back(part);
        // A dot continues the number only when a digit follows it: "3.42." gives 3, 42 and "3.x"
        // gives 3 alone.
        if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
            i = end + 1;
        } else {
            break;
        }
    }
    return parts;
}

int compareParts(std::string_view a, std::string_view b)
{
    // Parts carry no leading zeros, so a longer digit string is the larger number ("100" against
    // "42" gives 1), and equal lengths compare lexically as numbers, with no overflow at any
    // length.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Character by character without regard to case; the first difference decides by its code,
// and a text that is the beginning of the other is the smaller.
int compareText(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes of 0x80 and above order after every ASCII character.
        const auto x = static_cast<unsigned char>(foldCase(a[i]));
        const auto y = static_cast<unsigned char>(foldCase(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool isValidUtf8(std::string_view s)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Only the decoder's error flag is used; the decoded text is discarded.
    const QString text = decoder(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    return !decoder.hasError();
}

// One line of UTF-8 beginning with a dotted number of at least two parts.
bool looksLikeVersion(std::string_view text)
{
    // At least two parts: "3" alone is refused, "3.42" is accepted.
    if (leadingNumber(text).size() < 2) {
        return false;
    }
    // Rejects every byte below 0x20 and DEL, so tabs and a line break inside the text refuse it;
    // the ends were already trimmed.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    return !control && isValidUtf8(text);
}

}  // namespace

std::string updateSiteAddress()
{
    std::string address = ZEZEZUZ_UPDATE_SITE;
    // An empty setting stays empty; a missing final slash is added once.
    if (!address.empty() && address.back() != '/') {
        address += '/';
    }
    return address;
}

bool isAcceptedUpdateAddress(std::string_view address)
{
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == "https") {
        return true;
    }
    if (scheme != "http") {
        return false;
    }
    const QString host = url.host().toLower();
    return host == "localhost" || QHostAddress(host).isLoopback();
}

std::string versionFileAddress(const Model& m)
{
    return m.websource + std::string(versionFileName);
}

std::string archiveAddress(const Model& m)
{
    return m.websource + archiveFileName(m);
}

std::string archiveFileName(const Model& m)
{
    return m.appname + ".zip";
}

int compareVersions(std::string_view a, std::string_view b)
{
    const auto x = leadingNumber(a);
    const auto y = leadingNumber(b);
    // Either side without a leading number makes the whole comparison textual.
    if (x.empty() || y.empty()) {
        return compareText(a, b);
    }
    const std::size_t n = std::max(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A missing part counts as "0": "3.42" against "3.42.0" compares 0 with 0 and ends equal.
        const std::string_view p = i < x.size() ? x[i] : "0";
        const std::string_view q = i < y.size() ? y[i] : "0";
        if (const int order = compareParts(p, q); order != 0) {
            return order;
        }
    }
    return 0;
}

CheckOutcome judgeVersionReply(const Model& m, const VersionFetch& fetch)
{
    CheckOutcome outcome;
    // Every early return keeps the default result, failed; a body of maxVersionReplyBytes + 1
    // bytes counts as oversize.
    if (!fetch.answered || fetch.status < 200 || fetch.status > 299
        || fetch.body.size() > maxVersionReplyBytes) {
        return outcome;
    }
    // Checked on the untrimmed body before the version test, so a web page gives badLink even when
    // it does not look like a version.
    if (fetch.body.find('<') != std::string::npos) {
        outcome.result = CheckResult::badLink;
        return outcome;
    }
    const std::string_view reply = trimmed(fetch.body);
    if (!looksLikeVersion(reply)) {
        return outcome;
    }
    outcome.reply = std::string(reply);
    // Positive means the site's text is newer than the running version; 0 gives same.
    const int order = compareVersions(reply, m.version);
    outcome.result = order > 0 ? CheckResult::newer
                               : (order < 0 ? CheckResult::older : CheckResult::same);
    return outcome;
}

std::string resultText(const Model& m, const CheckOutcome& outcome, bool darkMode)
{
    const std::string& cr = m.CR;
    switch (outcome.result) {
    // judgeVersionReply never returns noNetwork; this result comes from the outcome the caller
    // passes in.
    case CheckResult::noNetwork:
        return "Web connection was unsuccessful." + cr
               + "Please check network or use a browser to access link.";
    case CheckResult::badLink:
        return "There is a problem with the update link." + cr
               + "Please use a browser to access link.";
    case CheckResult::newer:
        return "The newest version is " + outcome.reply + "." + cr + "You are running version "
               + m.version + "." + cr + cr + "Download latest version to desktop?";
    case CheckResult::older:
        return "You are running version " + m.version + cr + "which is newer than online "
               + outcome.reply + ".";
    case CheckResult::same: {
        std::string text = "You are running version " + m.version + "." + cr + cr
                           + "This 64 bit version of Zezezuz is up to date.";
        if (darkMode) {
            text += cr + "Currently running in dark mode.";
        }
        return text;
    }
    case CheckResult::failed:
        // failed, and any value outside the enumeration, reach the generic message after the
        // switch.
        break;
    }
    return "The version check was unsuccessful." + cr
           + "Please check network or use a browser to access link.";
}

std::string downloadFailureText(const Model& m)
{
    return "The download was unsuccessful; nothing was saved." + m.CR
           + "Please use a browser to access link.";
}

std::string unwritableFolderText(const Model& m, const std::string& folder)
{
    return archiveFileName(m) + " could not be saved in " + folder + "." + m.CR
           + "Please use a browser to access link.";
}

std::string replaceQuestion(const Model& m, const std::string& folder)
{
    return archiveFileName(m) + " is already in " + folder + ".";
}

ProgressBarValues progressBarValues(std::int64_t received, std::int64_t total)
{
    if (total <= 0) {
        return {};
    }
    // Clamping keeps the value between 0 and the maximum before scaling.
    received = std::clamp<std::int64_t>(received, 0, total);
    // Halving both keeps their ratio. Example: a total of 6,000,000,000 is halved twice to
    // 1,500,000,000, below INT_MAX, and received is divided by 4 along with it.
    while (total > INT_MAX) {
        total /= 2;
        received /= 2;
    }
    return {static_cast<int>(received), static_cast<int>(total)};
}
