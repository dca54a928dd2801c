#pragma once
// The update window: checks the site's version when it opens and downloads the archive.
#include <QWidget>

class ArchiveDownloader;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class VersionChecker;

// Open it with windowInstance<WindowDownload>(); creating it runs the check before it shows.
class WindowDownload : public QWidget {
    Q_OBJECT
public:
    WindowDownload();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* StaticText2 = nullptr;  // "Downloading to desktop..."
    QLabel* StaticText1 = nullptr;  // the result text
    QPushButton* PushButton1 = nullptr;  // "Close", or "Later" when a download is offered
    QPushButton* PushButton2 = nullptr;  // "Download"
    QLabel* StaticText3 = nullptr;
    QLineEdit* EditField1 = nullptr;  // the site's address, for a browser
    QLabel* Label1 = nullptr;         // credit line
    ArchiveDownloader* FileDownloader = nullptr;
    VersionChecker* Checker = nullptr;

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void FileDownloader_FileReceived(const QString& path);
    void FileDownloader_ReceivingProgressed(qint64 received, qint64 total);
    void FileDownloader_Failed();
    void Event_Opening();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeWindow();
    void showDownloadFailure(const std::string& text);
};
