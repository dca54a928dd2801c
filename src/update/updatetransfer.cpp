#include "update/updatetransfer.h"

#include "files/filewrite.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

bool checkWaiting = false;

QUrl toUrl(const std::string& address)
{
    return QUrl(QString::fromStdString(address), QUrl::StrictMode);
}

// Redirects are followed only to addresses the program would ask itself, so a site on this
// machine cannot hand the request on to plain http elsewhere.
QNetworkRequest guardedRequest(const std::string& address)
{
    QNetworkRequest request(toUrl(address));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    return request;
}

void verifyRedirects(QNetworkReply* reply)
{
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& url) {
        if (isAcceptedUpdateAddress(url.toString().toStdString())) {
            emit reply->redirectAllowed();
        } else {
            reply->abort();
        }
    });
}

std::optional<int> httpStatus(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        return std::nullopt;
    }
    return status.toInt();
}

}  // namespace

UpdateHooks& updateHooks()
{
    static UpdateHooks hooks;
    return hooks;
}

bool isNetworkConnected()
{
    if (updateHooks().networkConnected) {
        return updateHooks().networkConnected();
    }
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(
        QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    if (!loaded || !information) {
        return true;
    }
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

std::string desktopFolder()
{
    if (!updateHooks().desktopFolder.empty()) {
        return updateHooks().desktopFolder;
    }
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists()) {
        return desktop.toStdString();
    }
    return QDir::homePath().toStdString();
}

VersionChecker::VersionChecker(QObject* parent)
    : QObject(parent)
{
}

std::optional<VersionFetch> VersionChecker::fetch(const std::string& address,
                                                  std::chrono::milliseconds timeout)
{
    if (checkWaiting) {
        return std::nullopt;
    }
    VersionFetch result;
    if (!isAcceptedUpdateAddress(address)) {
        return result;
    }
    checkWaiting = true;
    QNetworkReply* reply = manager_.get(guardedRequest(address));
    verifyRedirects(reply);

    // One byte past the limit is enough to know the reply is too long.
    const auto limit = static_cast<qint64>(maxVersionReplyBytes) + 1;
    bool oversize = false;
    QByteArray body;
    QEventLoop loop;  // also the context of the connections below, which end with it
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(limit - body.size());
        if (body.size() >= limit) {
            oversize = true;
            reply->abort();
        }
    });
    QTimer timer;
    timer.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeout);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const bool finished = reply->isFinished();
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    if (!finished) {
        reply->abort();  // time-out, or the program is ending
    }
    checkWaiting = false;

    const auto status = httpStatus(*reply);
    if (finished && !oversize && reply->isOpen()) {
        body += reply->read(limit - body.size());
    }
    // Error statuses count as answers (a 404 page is an answer, only not a version); a reply
    // cut short by the network does not.
    const bool answered = finished && status
                          && (reply->error() == QNetworkReply::NoError || oversize
                              || *status >= 300);
    reply->deleteLater();
    if (answered) {
        result.answered = true;
        result.status = *status;
        result.body = body.toStdString();
    }
    return result;
}

ArchiveDownloader::ArchiveDownloader(QObject* parent)
    : QObject(parent)
{
}

ArchiveDownloader::~ArchiveDownloader()
{
    cancel();
}

ArchiveDownloader::Start ArchiveDownloader::start(const std::string& address,
                                                  const std::string& target,
                                                  std::chrono::milliseconds timeout)
{
    if (reply_) {
        return Start::running;
    }
    if (!isAcceptedUpdateAddress(address)) {
        return Start::refusedAddress;
    }
    // Only a regular file or a new one is replaced, and through links the one the system
    // reaches: QSaveFile reads a link's text against the path as spelt, which misses where the
    // desktop is a link to a folder, so it is given the file the links lead to.
    const ReplacedFile replaced = replacedFile(target);
    if (replaced.refused) {
        return Start::cannotWrite;
    }
    // QSaveFile writes to a temporary file in the target's folder and renames it on commit.
    // Unbuffered, so every failed write shows where it happens: commit() does not report a
    // buffered rest that fails to reach the disk, and would keep a cut archive.
    auto file = std::make_unique<QSaveFile>(QString::fromStdString(replaced.path));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Start::cannotWrite;
    }
    file_ = std::move(file);
    target_ = QString::fromStdString(target);
    written_ = 0;
    writeFailed_ = false;

    QNetworkRequest request = guardedRequest(address);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    // Bytes as stored on the site, so the count can be held against the announced length.
    request.setRawHeader("Accept-Encoding", "identity");
    reply_ = manager_.get(request);
    verifyRedirects(reply_);
    connect(reply_, &QNetworkReply::readyRead, this, &ArchiveDownloader::readAvailable);
    connect(reply_, &QNetworkReply::downloadProgress, this, &ArchiveDownloader::progressed);
    connect(reply_, &QNetworkReply::finished, this, &ArchiveDownloader::finish);
    return Start::started;
}

void ArchiveDownloader::cancel()
{
    if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    file_.reset();  // an uncommitted QSaveFile removes its temporary file
}

void ArchiveDownloader::readAvailable()
{
    if (!reply_ || writeFailed_ || !reply_->isOpen()) {
        return;  // an aborted reply has nothing more to read
    }
    const QByteArray data = reply_->readAll();
    if (file_->write(data) != data.size()) {
        writeFailed_ = true;
        reply_->abort();  // finishes the transfer at once, through finish()
        return;
    }
    written_ += data.size();
}

void ArchiveDownloader::finish()
{
    readAvailable();
    QNetworkReply* reply = std::exchange(reply_, nullptr);
    if (!reply) {
        return;
    }
    reply->disconnect(this);
    const auto status = httpStatus(*reply);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    bool complete = reply->error() == QNetworkReply::NoError && !writeFailed_ && status
                    && *status >= 200 && *status <= 299
                    && (!length.isValid() || length.toLongLong() == written_);
    reply->deleteLater();

    auto file = std::move(file_);
    // Something else may have taken the name while the archive arrived.
    complete = complete && !refusedTarget(file->fileName().toStdString());
    if (complete) {
        complete = file->commit();
    } else {
        file->cancelWriting();
    }
    file.reset();
    if (complete) {
        emit received(target_);
    } else {
        emit failed();
    }
}
