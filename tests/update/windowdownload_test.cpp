/*
 * Drives the update window end to end against a local test server. Opening the window runs the
 * version check and shows its outcome, and its download button fetches the archive into a
 * temporary desktop folder and opens it. The fixture points the global model and the update hooks
 * at that server and folder, saving both first and restoring them afterwards, since every test
 * shares them. Scripted dialogs answer the window's questions and record what it opens. Tests
 * check the text shown, the visible buttons, the requests the server saw and the files left on the
 * desktop.
 */
#include "update/windowdownload.h"

#include "core/model.h"
#include "filesizelimit.h"
#include "scripteddialogs.h"
#include "specialfiles.h"
#include "testserver.h"
#include "ui/windowregistry.h"
#include "update/updatetransfer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

// The paths the window requests, and the name it saves the archive under.
const QByteArray versionPath = "/Zezezuz_version.txt";
const QByteArray archivePath = "/Zezezuz(linux).zip";
const QString archiveName = "Zezezuz(linux).zip";

// Texts the window must show word for word.
const std::string failedText =
    "The version check was unsuccessful.\nPlease check network or use a browser to access link.";
const std::string downloadFailedText =
    "The download was unsuccessful; nothing was saved.\nPlease use a browser to access link.";
const std::string offerText =
    "The newest version is 3.43 January 1, 2024.\nYou are running version 3.42 August 9, "
    "2022.\n\nDownload latest version to desktop?";

// Waits, handling events, until done() holds or the time is up.
bool waitFor(const std::function<bool()>& done, int milliseconds = 5000)
{
    // qWait keeps the event loop running, so sockets and timers advance while this polls every 5
    // ms; the false return lets a test fail instead of hanging.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

// Bytes that no repeating pattern would fake.
QByteArray archiveBytes(int size)
{
    // A xorshift sequence in which each byte is the low 8 bits of the state after one step, so the
    // data is the same on every run but a lost or shifted chunk shows in the comparison.
    QByteArray bytes(size, '\0');
    quint32 x = 2463534242u;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<char>(x & 0xFF);
    }
    return bytes;
}

std::string text(const QLabel* label)
{
    return label->text().toStdString();
}

class WindowDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.isValid());
        // The model and hooks are copied before any change, so TearDown puts back exactly what was
        // there before.
        savedModel_ = Module1;
        savedHooks_ = updateHooks();
        setOpeningValues(Module1);
        Module1.version = "3.42 August 9, 2022";
        // Points the version check at this test's server.
        Module1.websource = server.base();
        auto& hooks = updateHooks();
        // Reported as connected so the real check runs; one test turns this off.
        hooks.networkConnected = [] { return true; };
        // Downloads land in the temporary folder, not the real desktop.
        hooks.desktopFolder = desktop.path().toStdString();
        // Long enough for a local server, short enough that a missed reply fails within seconds.
        hooks.versionTimeout = 3s;
        hooks.downloadTimeout = 3s;
        // A fixed main window position makes the new window's placement checkable.
        hooks.mainWindowPosition = [] { return QPoint(100, 60); };
    }

    void TearDown() override
    {
        // The window is closed before the model it reads is restored.
        closeWindow();
        Module1 = savedModel_;
        updateHooks() = savedHooks_;
    }

    // windowInstance hands back the open window or creates one; the tests read its text straight
    // after, so opening waits until the version check ends.
    static WindowDownload& open() { return windowInstance<WindowDownload>(); }

    static void closeWindow()
    {
        if (auto* window = existingWindow<WindowDownload>()) {
            window->close();
        }
        // Deletions posted while closing are carried out now, so a window deleted on close is gone
        // before the next open().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window with a newer version on offer.
    WindowDownload& openWithOffer()
    {
        // A newer version on the site makes the window offer the download.
        server.serve(versionPath, {200, "3.43 January 1, 2024"});
        WindowDownload& window = open();
        EXPECT_EQ(text(window.StaticText1), offerText);
        EXPECT_FALSE(window.PushButton2->isHidden());
        return window;
    }

    QStringList desktopFiles() const
    {
        // Hidden files count too, so a leftover partial file would show up.
        return QDir(desktop.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString archiveFile() const { return QDir(desktop.path()).filePath(archiveName); }

    // How many archive requests the server has seen since requests was last cleared.
    qsizetype archiveRequests() const { return server.requests.count(archivePath); }

    TestServer server;
    QTemporaryDir desktop;

private:
    Model savedModel_;
    UpdateHooks savedHooks_;
};

}  // namespace

TEST_F(WindowDownloadTest, OpensBesideTheMainWindowWithTheSiteAddress)
{
    server.serve(versionPath, {200, "3.42 August 9, 2022"});
    WindowDownload& window = open();
    EXPECT_EQ(window.windowTitle(), "Update");
    // At 120, 20 pixels right of the x of 100 that mainWindowPosition reports.
    EXPECT_EQ(window.x(), 120);
    EXPECT_EQ(window.EditField1->text().toStdString(), server.base());
    EXPECT_EQ(window.PushButton1->height(), 30);
    EXPECT_EQ(window.PushButton2->height(), 30);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(WindowDownloadTest, ReportsMissingNetworkWithoutSendingARequest)
{
    // With no network the check must stop before sending anything.
    updateHooks().networkConnected = [] { return false; };
    WindowDownload& window = open();
    EXPECT_EQ(text(window.StaticText1),
              "Web connection was unsuccessful.\nPlease check network or use a browser to access "
              "link.");
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(window.PushButton1->text(), "Close");
    EXPECT_TRUE(window.PushButton2->isHidden());
}

TEST_F(WindowDownloadTest, ShowsTheOutcomeOfTheSitesVersion)
{
    struct Case { QByteArray body; std::string want; bool offered; };
    const Case cases[] = {
        {"<html><body>Moved</body></html>",
         "There is a problem with the update link.\nPlease use a browser to access link.", false},
        {"3.43 <br>",
         "There is a problem with the update link.\nPlease use a browser to access link.", false},
        {"3.43 January 1, 2024", offerText, true},
        {"3.100 March 3, 2030",
         "The newest version is 3.100 March 3, 2030.\nYou are running version 3.42 August 9, "
         "2022.\n\nDownload latest version to desktop?", true},
        {"3.41 May 5, 2021",
         "You are running version 3.42 August 9, 2022\nwhich is newer than online 3.41 May 5, "
         "2021.", false},
        {"3.42 AUGUST 9, 2022",
         "You are running version 3.42 August 9, 2022.\n\nThis 64 bit version of Zezezuz is up "
         "to date.", false},
        {"3.42 August 9, 2022\n",
         "You are running version 3.42 August 9, 2022.\n\nThis 64 bit version of Zezezuz is up "
         "to date.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // Cleared here and the window closed at the end, so each case makes its own single request
        // through a fresh check.
        server.requests.clear();
        server.serve(versionPath, {200, c.body});
        WindowDownload& window = open();
        EXPECT_EQ(text(window.StaticText1), c.want);
        EXPECT_EQ(window.PushButton1->text(), c.offered ? "Later" : "Close");
        EXPECT_EQ(window.PushButton2->isHidden(), !c.offered);
        EXPECT_EQ(server.requests, QList<QByteArray>{versionPath});
        closeWindow();
    }
}

TEST_F(WindowDownloadTest, ReportsUnusableRepliesAsAFailedCheck)
{
    struct Case { const char* why; CannedReply reply; };
    // "cut short" announces 4000 bytes but sends 4 and closes, so the body arrives short and the
    // check fails.
    const Case cases[] = {
        {"not found", {404, "3.43"}},
        {"not found page", {404, "<html>Not Found</html>"}},
        {"server error", {500, "3.43 January 1, 2024"}},
        {"oversize", {200, "3.43" + QByteArray(100000, ' ')}},
        {"not a version", {200, "Service unavailable"}},
        {"cut short", {200, "3.43", {}, 0, false, 4000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        server.serve(versionPath, c.reply);
        WindowDownload& window = open();
        EXPECT_EQ(text(window.StaticText1), failedText);
        EXPECT_EQ(window.PushButton1->text(), "Close");
        EXPECT_TRUE(window.PushButton2->isHidden());
        closeWindow();
    }
}

TEST_F(WindowDownloadTest, GivesUpWhenTheSiteDoesNotAnswerInTime)
{
    server.serve(versionPath, {200, "3.43", {}, 0, true});
    // 150 ms bounds the wait; the silent reply would never end it.
    updateHooks().versionTimeout = 150ms;
    QElapsedTimer timer;
    timer.start();
    WindowDownload& window = open();
    EXPECT_GE(timer.elapsed(), 100);   // it waited (a coarse timer may fire 5% early)
    EXPECT_LT(timer.elapsed(), 5000);  // it did not wait for an answer that never comes
    EXPECT_EQ(server.requests, QList<QByteArray>{versionPath});
    EXPECT_EQ(text(window.StaticText1), failedText);
}

TEST_F(WindowDownloadTest, ReportsARefusedConnection)
{
    // A port that refuses the connection makes the fetch fail.
    Module1.websource = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    WindowDownload& window = open();
    EXPECT_EQ(text(window.StaticText1), failedText);
    EXPECT_TRUE(window.PushButton2->isHidden());
}

TEST_F(WindowDownloadTest, SendsNothingToAPlainHttpSiteElsewhere)
{
    // 0.0.0.0 reaches this machine's server, but is not a loopback address: were the
    // request sent, the server would see it.
    server.serve(versionPath, {200, "3.43"});
    Module1.websource = server.base("0.0.0.0");
    WindowDownload& window = open();
    EXPECT_EQ(text(window.StaticText1), failedText);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(WindowDownloadTest, FollowsRedirectsOnlyToAcceptedAddresses)
{
    struct Case { std::string host; bool followed; };
    const Case cases[] = {{"127.0.0.1", true}, {"0.0.0.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        server.requests.clear();
        const std::string target = server.base(c.host) + "moved.txt";
        // A 302 with an empty body and a Location header.
        server.serve(versionPath, {302, "", QByteArray::fromStdString(target)});
        server.serve("/moved.txt", {200, "3.43 January 1, 2024"});
        WindowDownload& window = open();
        EXPECT_EQ(text(window.StaticText1), c.followed ? offerText : failedText);
        EXPECT_EQ(server.requests.count("/moved.txt"), c.followed ? 1 : 0);
        closeWindow();
    }
}

TEST_F(WindowDownloadTest, RefusesAServerWhoseCertificateIsNotTrusted)
{
    QTemporaryDir keys;
    ASSERT_TRUE(keys.isValid());
    const QString key = keys.filePath("key.pem");
    const QString certificate = keys.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                              "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out",
                              certificate, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1"});
    ASSERT_TRUE(openssl.waitForFinished(20000)) << "openssl is needed to make a certificate";
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile keyFile(key);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    const auto certificates = QSslCertificate::fromPath(certificate);
    ASSERT_EQ(certificates.size(), 1);

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificates.front());
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    TestServer secure(&tls);
    secure.serve(versionPath, {200, "3.43 January 1, 2024"});
    Module1.websource = secure.base();

    // Untrusted, the certificate is refused before any request reaches the server, and the check
    // reports failure.
    open();
    EXPECT_EQ(text(existingWindow<WindowDownload>()->StaticText1), failedText);
    EXPECT_TRUE(secure.requests.isEmpty());
    closeWindow();

    // The same server once its certificate is trusted: the refusal above was the check.
    const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = original;
    trusting.addCaCertificate(certificates.front());
    // Trust is granted only around open(), which waits for the check; restoring it straight after
    // keeps later tests on the system's own trust.
    QSslConfiguration::setDefaultConfiguration(trusting);
    WindowDownload& window = open();
    QSslConfiguration::setDefaultConfiguration(original);
    EXPECT_EQ(text(window.StaticText1), offerText);
    EXPECT_EQ(secure.requests, QList<QByteArray>{versionPath});
}

TEST_F(WindowDownloadTest, StartsNoSecondCheckWhileOneWaitsOrAfterItsEnd)
{
    // The 150 ms delay keeps the check waiting, and the event loop runs the timer below during
    // that wait.
    server.serve(versionPath, {200, "3.43 January 1, 2024", {}, 150});
    WindowDownload* askedMeanwhile = nullptr;
    std::optional<VersionFetch> nested = VersionFetch{};
    // Inside the wait, asking for the window again must give the same one, and a second checker's
    // fetch must return nothing; nested starts with a value so that an empty result is visible.
    QTimer::singleShot(0, [&] {
        askedMeanwhile = &windowInstance<WindowDownload>();
        VersionChecker other;
        nested = other.fetch(Module1.websource + "Zezezuz_version.txt", 1s);
    });
    WindowDownload& window = open();
    EXPECT_EQ(askedMeanwhile, &window);
    EXPECT_FALSE(nested.has_value());
    EXPECT_EQ(&windowInstance<WindowDownload>(), &window);
    // Only the first check's request reached the server.
    EXPECT_EQ(server.requests, QList<QByteArray>{versionPath});
    EXPECT_EQ(text(window.StaticText1), offerText);
}

TEST_F(WindowDownloadTest, DownloadsTheArchiveOpensItOnceAndCloses)
{
    const QByteArray archive = archiveBytes(300000);
    server.serve(archivePath, {200, archive});
    QPointer<WindowDownload> window = &openWithOffer();
    int barValue = -1;
    int barMaximum = -1;
    // Records the bar on every received signal; the last values seen must be the archive's full
    // size out of that size.
    QObject::connect(window->FileDownloader, &ArchiveDownloader::received, [&] {
        barValue = window->ProgressBar1->value();
        barMaximum = window->ProgressBar1->maximum();
    });
    ScriptedDialogs script;
    // The script expects the saved archive to be opened with its default application.
    script.expectOpenWithDefaultApplication();

    window->PushButton2->click();
    EXPECT_FALSE(window->ProgressBar1->isHidden());
    EXPECT_FALSE(window->StaticText2->isHidden());
    // After opening the archive the window closes and deletes itself, which nulls the QPointer.
    ASSERT_TRUE(waitFor([&] { return window.isNull(); }));

    QFile saved(archiveFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll() == archive);
    // Only the archive remains, with no partial or temporary file beside it.
    EXPECT_EQ(desktopFiles(), QStringList{archiveName});
    EXPECT_EQ(script.shown(),
              std::vector<std::string>{"default application: " + archiveFile().toStdString()});
    EXPECT_EQ(barMaximum, archive.size());
    EXPECT_EQ(barValue, archive.size());
    EXPECT_EQ(server.requests, (QList<QByteArray>{versionPath, archivePath}));
}

TEST_F(WindowDownloadTest, LeavesNothingBehindWhenTheDownloadFails)
{
    struct Case { const char* why; CannedReply reply; };
    // "cut short" announces 5000 bytes, sends 1000 and closes.
    const Case cases[] = {
        {"not found", {404, "<html>Not Found</html>"}},
        {"server error", {500, archiveBytes(1000)}},
        {"cut short", {200, archiveBytes(1000), {}, 0, false, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        server.serve(archivePath, c.reply);
        WindowDownload& window = openWithOffer();
        window.PushButton2->click();
        ASSERT_TRUE(waitFor([&] { return text(window.StaticText1) == downloadFailedText; }));
        EXPECT_TRUE(desktopFiles().isEmpty());
        // A failed download hides the progress display and leaves the window open.
        EXPECT_TRUE(window.ProgressBar1->isHidden());
        EXPECT_TRUE(window.StaticText2->isHidden());
        EXPECT_TRUE(window.isVisible());
        closeWindow();
    }
}

TEST_F(WindowDownloadTest, KeepsNoArchiveThatTheFileSizeLimitCut)
{
    // Small enough to wait whole in a write buffer, which the limit then cuts at the end.
    server.serve(archivePath, {200, archiveBytes(5000)});
    WindowDownload& window = openWithOffer();
    // Held through the download: the 5000-byte archive cannot be written whole under a 2000-byte
    // limit.
    const FileSizeLimit limit(2000);
    window.PushButton2->click();
    ASSERT_TRUE(waitFor([&] { return text(window.StaticText1) == downloadFailedText; }));
    EXPECT_TRUE(desktopFiles().isEmpty());
}

TEST_F(WindowDownloadTest, AsksBeforeReplacingAFileOfTheSameName)
{
    struct Case { int answer; bool replaced; };
    // Choice answers as the dialogs return them: 1 is the action button, here Replace; 0 and 3
    // leave the user's file as it was.
    const Case cases[] = {{3, false}, {0, false}, {1, true}};
    const QByteArray archive = archiveBytes(5000);
    server.serve(archivePath, {200, archive});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Recreated each round, so every case starts with the user's own file in place.
        QFile existing(archiveFile());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own file");
        existing.close();
        server.requests.clear();

        QPointer<WindowDownload> window = &openWithOffer();
        ScriptedDialogs script;
        script.answerChoice(c.answer);
        if (c.replaced) {
            script.expectOpenWithDefaultApplication();
        }
        window->PushButton2->click();
        EXPECT_EQ(script.lastChoice.message,
                  "Zezezuz(linux).zip is already in " + desktop.path().toStdString() + ".");
        EXPECT_EQ(script.lastChoice.action, "Replace");
        if (c.replaced) {
            ASSERT_TRUE(waitFor([&] { return window.isNull(); }));
        } else {
            // A short wait in which a download, had one started, would show its progress bar.
            QTest::qWait(50);
            EXPECT_TRUE(window->ProgressBar1->isHidden());
        }
        EXPECT_EQ(archiveRequests(), c.replaced ? 1 : 0);
        QFile kept(archiveFile());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll() == archive, c.replaced);
        EXPECT_EQ(desktopFiles(), QStringList{archiveName});
        closeWindow();
    }
}

// The desktop a link to a folder, the archive's name there a relative link: its text counts from
// the folder it really stands in. The archive replaces the file the system reaches, never one
// the path as spelt would lead to, and a named pipe reached is refused before any request.
TEST_F(WindowDownloadTest, SavesThroughLinksTheFileTheyLeadTo)
{
    const QByteArray archive = archiveBytes(5000);
    server.serve(archivePath, {200, archive});
    QDir root(desktop.path());
    for (const char* folder : {"data/proj/out", "data/proj/runs", "home/runs"}) {
        ASSERT_TRUE(root.mkpath(folder));
    }
    const auto at = [&](const char* path) { return root.filePath(path).toStdString(); };
    // The desktop as shown is home/latest, a link to data/proj/out.
    ASSERT_EQ(::symlink("../data/proj/out", at("home/latest").c_str()), 0);
    const std::string shown = at("home/latest");
    updateHooks().desktopFolder = shown;
    const std::string link = at("data/proj/out/Zezezuz(linux).zip");
    // Read from data/proj/out, where the link really stands, ../runs/archive.zip is
    // data/proj/runs/archive.zip, the older archive; read from the spelt path under home/latest it
    // would be home/runs/archive.zip, the named pipe made below.
    ASSERT_EQ(::symlink("../runs/archive.zip", link.c_str()), 0);
    QFile older(root.filePath("data/proj/runs/archive.zip"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older archive");
    older.close();
    ASSERT_EQ(::mkfifo(at("home/runs/archive.zip").c_str(), 0600), 0);
    {
        QPointer<WindowDownload> window = &openWithOffer();
        ScriptedDialogs script;
        // Answer 1 is Replace.
        script.answerChoice(1).expectOpenWithDefaultApplication();
        window->PushButton2->click();
        ASSERT_TRUE(waitFor([&] { return window.isNull(); }));
        // The archive is opened by the path as shown, through the links.
        EXPECT_EQ(script.shown().back(), "default application: " + shown + "/" +
                                             archiveName.toStdString());
    }
    older.open(QIODevice::ReadOnly);
    EXPECT_TRUE(older.readAll() == archive);
    // The link stays a link and the pipe stays a pipe, with no file added beside either.
    EXPECT_EQ(fileTypeOf(link), S_IFLNK);
    EXPECT_EQ(fileTypeOf(at("home/runs/archive.zip")), S_IFIFO);
    EXPECT_EQ(QDir(root.filePath("data/proj/runs")).entryList(QDir::Files | QDir::System),
              QStringList{"archive.zip"});
    EXPECT_EQ(QDir(root.filePath("home/runs")).entryList(QDir::Files | QDir::System),
              QStringList{"archive.zip"});

    // Now the file the link really reaches is itself a named pipe.
    ASSERT_EQ(::unlink(older.fileName().toStdString().c_str()), 0);
    ASSERT_EQ(::mkfifo(older.fileName().toStdString().c_str(), 0600), 0);
    server.requests.clear();
    WindowDownload& window = openWithOffer();
    ScriptedDialogs script;
    script.answerChoice(1);
    window.PushButton2->click();
    // The pipe is refused at once, and the message names the folder as shown.
    EXPECT_EQ(text(window.StaticText1), "Zezezuz(linux).zip could not be saved in " + shown
                                            + ".\nPlease use a browser to access link.");
    // Time for a request to arrive, had one been sent.
    QTest::qWait(20);
    EXPECT_EQ(archiveRequests(), 0);
    EXPECT_EQ(fileTypeOf(older.fileName().toStdString()), S_IFIFO);
}

TEST_F(WindowDownloadTest, IgnoresASecondDownloadPressAndDropsTheTransferOnClose)
{
    // The server sends the first 1000 bytes of 300000 and then waits; they come a little
    // after the head, as Qt reports no progress within 100 ms of the request's start.
    server.serve(archivePath, {200, archiveBytes(300000), {}, 0, false, -1, 1000, 150});
    WindowDownload& window = openWithOffer();
    window.PushButton2->click();
    // The first 1000 bytes have arrived; the bar's maximum comes from the announced 300000.
    ASSERT_TRUE(waitFor([&] { return window.ProgressBar1->value() == 1000; }));
    EXPECT_EQ(window.ProgressBar1->maximum(), 300000);

    // A second press during the transfer must start no second request.
    window.PushButton2->click();
    QTest::qWait(50);
    EXPECT_EQ(archiveRequests(), 1);
    EXPECT_FALSE(desktopFiles().contains(archiveName));  // the partial file is not the archive

    // Closing drops the transfer: nothing is left and nothing is opened (no dialog scripted).
    closeWindow();
    // Closing removes the partial file as well.
    QTest::qWait(50);
    EXPECT_TRUE(desktopFiles().isEmpty());
}

TEST_F(WindowDownloadTest, ReportsADesktopFolderThatCannotBeWritten)
{
    const std::string missing = desktop.filePath("missing").toStdString();
    // A folder that does not exist cannot take the archive, which is refused before any request.
    updateHooks().desktopFolder = missing;
    WindowDownload& window = openWithOffer();
    window.PushButton2->click();
    EXPECT_EQ(text(window.StaticText1), "Zezezuz(linux).zip could not be saved in " + missing
                                            + ".\nPlease use a browser to access link.");
    EXPECT_TRUE(window.ProgressBar1->isHidden());
    QTest::qWait(20);
    EXPECT_EQ(archiveRequests(), 0);
}
