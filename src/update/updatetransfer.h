#pragma once
// The update check's two HTTP connections and the platform facts it needs (network state,
// desktop folder); tests replace the facts and the time-outs through updateHooks().
#include "update/updatecheck.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPoint>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QNetworkReply;
class QSaveFile;

struct UpdateHooks {
    std::chrono::milliseconds versionTimeout{30000};   // the whole blocking version request
    std::chrono::milliseconds downloadTimeout{60000};  // the archive, without any data arriving
    std::function<bool()> networkConnected;  // empty: ask the platform
    std::string desktopFolder;               // empty: the user's desktop
    // Top-left corner of the main window, which the update window places itself against;
    // empty or giving nothing: the active window, else the primary screen.
    std::function<std::optional<QPoint>()> mainWindowPosition;
};

// The one set of hooks the update window reads.
[[nodiscard]] UpdateHooks& updateHooks();

// Whether the network is connected. Where the platform cannot tell, it counts as connected and
// the request itself reports a failure.
[[nodiscard]] bool isNetworkConnected();

// The folder the archive is saved in: the user's desktop, else the home folder.
[[nodiscard]] std::string desktopFolder();

// Fetches the version file with one blocking request (a local event loop that takes no user
// input), certificate checks on, following only redirects to accepted addresses.
class VersionChecker : public QObject {
    Q_OBJECT
public:
    explicit VersionChecker(QObject* parent = nullptr);

    // Empty while another check is waiting: a second check is never started meanwhile.
    [[nodiscard]] std::optional<VersionFetch> fetch(const std::string& address,
                                                    std::chrono::milliseconds timeout);

private:
    QNetworkAccessManager manager_;
};

// Downloads the archive into a temporary file beside the target and renames it into place only
// when the whole archive arrived with a 2xx status; otherwise nothing is left behind.
class ArchiveDownloader : public QObject {
    Q_OBJECT
public:
    enum class Start { started, running, refusedAddress, cannotWrite };

    explicit ArchiveDownloader(QObject* parent = nullptr);
    ~ArchiveDownloader() override;

    // target is the final path; a file there is replaced when the download completes, so the
    // caller asks first: through links, the file they lead to, and only a regular one (else
    // cannotWrite). A transfer already running is left alone.
    [[nodiscard]] Start start(const std::string& address, const std::string& target,
                              std::chrono::milliseconds timeout);
    [[nodiscard]] bool isRunning() const { return reply_ != nullptr; }
    // Stops a running transfer without a signal and removes its partial file.
    void cancel();

signals:
    void progressed(qint64 received, qint64 total);
    void received(const QString& path);  // the complete archive is in place at path
    void failed();                       // nothing was saved

private:
    void readAvailable();
    void finish();

    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    std::unique_ptr<QSaveFile> file_;
    QString target_;  // as the caller named it
    qint64 written_ = 0;
    bool writeFailed_ = false;
};
