/*
 * The update window lays out its fixed-size controls in the constructor and then runs the version
 * check there, so the blocking request to the site ends before the caller can show the window. A
 * newer version relabels the close button "Later" and reveals Download. Pressing Download asks
 * before replacing an archive already on the desktop and starts FileDownloader. Its progressed,
 * received and failed signals drive the progress bar, open the finished archive, or put a failure
 * text in StaticText1. Closing the window cancels any transfer still running.
 */
#include "update/windowdownload.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "ui/darkmode.h"
#include "ui/fonts.h"
#include "ui/toolwindow.h"
#include "ui/windowregistry.h"
#include "update/updatecheck.h"
#include "update/updatetransfer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>


namespace {

// Every label in the window comes from here, so all share plain text, top-left alignment, word
// wrap and black text.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);  // replies and folder names are never markup
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    useBlackText(label);
    return label;
}

}  // namespace

WindowDownload::WindowDownload()
{
    setWindowTitle("Update");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // All geometries below are absolute pixels inside this 370 by 200 window.
    setFixedSize(370, 200);

    // Created in this order, so later controls lie on top where they overlap.
    ProgressBar1 = new QProgressBar(this);
    // Stays hidden until a download has started; showDownloadFailure hides it again.
    ProgressBar1->setGeometry(18, 155, 335, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    // Shown only once start() reports started, together with the progress bar.
    StaticText2 = makeLabel(this, "Downloading to desktop...\nThis window will close when finished.",
                            QRect(18, 124, 248, 35));
    StaticText2->hide();

    StaticText1 = makeLabel(this, "You are running version", QRect(17, 43, 341, 75));

    PushButton1 = new QPushButton("Close", this);
    PushButton1->setGeometry(192, 119, 80, 20);
    // Without auto-default, focus on Close does not take Enter away from Download, the default
    // button once shown.
    PushButton1->setAutoDefault(false);

    PushButton2 = new QPushButton("Download", this);
    PushButton2->setGeometry(278, 119, 80, 20);
    PushButton2->setDefault(true);
    PushButton2->hide();
    // The downloading note lies partly under the buttons beside it; where the system font is
    // too wide for the room left of them, the note alone gets a smaller size.
    shrinkFontToFit(StaticText2, PushButton1->x() - 4 - StaticText2->x());

    StaticText3 = makeLabel(this, "Zezezuz", QRect(17, 13, 100, 20));
    setBold(StaticText3);

    // Frameless, so it reads like a label while its address can still be selected and copied.
    EditField1 = new QLineEdit(this);
    EditField1->setGeometry(14, 173, 342, 22);
    EditField1->setFrame(false);
    useBlackOnWhite(EditField1);

    Label1 = makeLabel(this, "Made with\nQt 6", QRect(280, 4, 88, 38));
    setPointSize(Label1, 12);

    // Both are children of the window and go with it; the downloader's destructor cancels any
    // running transfer.
    FileDownloader = new ArchiveDownloader(this);
    Checker = new VersionChecker(this);

    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, EditField1);

    connect(PushButton1, &QPushButton::clicked, this, &WindowDownload::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowDownload::PushButton2_Pressed);
    connect(FileDownloader, &ArchiveDownloader::progressed, this,
            &WindowDownload::FileDownloader_ReceivingProgressed);
    connect(FileDownloader, &ArchiveDownloader::received, this,
            &WindowDownload::FileDownloader_FileReceived);
    connect(FileDownloader, &ArchiveDownloader::failed, this,
            &WindowDownload::FileDownloader_Failed);

    // The check below waits for the site; the registry hands out this window meanwhile, so
    // asking for the window again cannot create a second one with a second check.
    enterRegistry(this);
    // Runs inside the constructor, so the whole check, with its time-out of up to versionTimeout,
    // happens before the window is first shown.
    Event_Opening();
}

void WindowDownload::Event_Opening()
{
    // Both buttons grow from the 20 pixels set above to 30.
    PushButton1->resize(PushButton1->width(), 30);
    PushButton2->resize(PushButton2->width(), 30);
    EditField1->setText(QString::fromStdString(Module1.websource));
    placeWindow();

    // When fetch returns empty because another check is still waiting, this default outcome is
    // what gets judged and shown.
    CheckOutcome outcome;
    if (!isNetworkConnected()) {
        outcome.result = CheckResult::noNetwork;
    } else if (const auto fetched = Checker->fetch(versionFileAddress(Module1),
                                                   updateHooks().versionTimeout)) {
        outcome = judgeVersionReply(Module1, *fetched);
    }
    // Only a newer version offers the download; every other result leaves just the Close button.
    if (outcome.result == CheckResult::newer) {
        PushButton1->setText("Later");
        PushButton2->show();
    }
    StaticText1->setText(
        QString::fromStdString(resultText(Module1, outcome, systemInDarkMode())));
}

void WindowDownload::placeWindow()
{
    // The reference is tried in order: the hook, then an active window other than this one, then
    // the primary screen. With none, the window stays where the system puts it. A reference of
    // (100, 50) places the window at (120, 70).
    std::optional<QPoint> reference;
    if (updateHooks().mainWindowPosition) {
        reference = updateHooks().mainWindowPosition();
    }
    if (QWidget* active = QApplication::activeWindow(); !reference && active && active != this) {
        reference = active->frameGeometry().topLeft();
    }
    if (QScreen* screen = QApplication::primaryScreen(); !reference && screen) {
        reference = screen->availableGeometry().topLeft();
    }
    if (reference) {
        move(reference->x() + 20, reference->y() + 20);
    }
}

void WindowDownload::PushButton1_Pressed()
{
    close();
}

void WindowDownload::PushButton2_Pressed()
{
    // A second press during a transfer does nothing; start() would also answer running.
    if (FileDownloader->isRunning()) {
        return;
    }
    const std::string folder = desktopFolder();
    const QString target =
        QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(archiveFileName(Module1)));
    // Only an answer of 1 goes on; any other answer leaves the existing file untouched and starts
    // nothing.
    if (QFileInfo::exists(target)
        && dialogs().choice(replaceQuestion(Module1, folder), std::string(replaceExplanation),
                            "Replace", "", "Cancel")
               != 1) {
        return;
    }
    switch (FileDownloader->start(archiveAddress(Module1), target.toStdString(),
                                  updateHooks().downloadTimeout)) {
    case ArchiveDownloader::Start::started:
        // Reset on each start, since progress from an earlier attempt may have changed the range.
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        StaticText2->show();
        break;
    case ArchiveDownloader::Start::running:
        break;
    case ArchiveDownloader::Start::refusedAddress:
        showDownloadFailure(downloadFailureText(Module1));
        break;
    case ArchiveDownloader::Start::cannotWrite:
        showDownloadFailure(unwritableFolderText(Module1, folder));
        break;
    }
}

void WindowDownload::FileDownloader_ReceivingProgressed(qint64 received, qint64 total)
{
    // The range is set again on every signal, because progressBarValues derives the maximum as
    // well as the value from the received and total counts.
    const ProgressBarValues bar = progressBarValues(received, total);
    ProgressBar1->setRange(0, bar.maximum);
    ProgressBar1->setValue(bar.value);
}

void WindowDownload::FileDownloader_FileReceived(const QString& path)
{
    // By the time received is emitted, finish() has already cleared the reply and committed the
    // file, so the cancel in closeEvent finds nothing to drop.
    dialogs().openWithDefaultApplication(path.toStdString());
    close();
}

void WindowDownload::FileDownloader_Failed()
{
    // The window stays open with the Download button still shown, so another attempt can be
    // started.
    showDownloadFailure(downloadFailureText(Module1));
}

void WindowDownload::showDownloadFailure(const std::string& text)
{
    ProgressBar1->hide();
    StaticText2->hide();
    StaticText1->setText(QString::fromStdString(text));
}

void WindowDownload::closeEvent(QCloseEvent* event)
{
    // A transfer the user walks away from is dropped with its partial file, and opens nothing.
    FileDownloader->cancel();
    // Closing always goes ahead; the transfer is never allowed to hold the window open.
    event->accept();
}
