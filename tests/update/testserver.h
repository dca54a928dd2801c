#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: canned replies by path, optionally
// over TLS. It listens on a port the system picks and stops when it is destroyed.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>

#include <memory>
#include <string>

class QTcpServer;
class QTcpSocket;

struct CannedReply {
    int status = 200;
    QByteArray body{};
    QByteArray location{};        // a Location header, for redirects
    int delayMs = 0;              // wait before answering
    bool silent = false;          // never answer
    qint64 announcedLength = -1;  // Content-Length to announce; -1: the body's size
    qint64 stallAfter = -1;       // send only this much of the body, then keep the line open
    int bodyDelayMs = 0;          // between the head and the body
};

class TestServer : public QObject {
    Q_OBJECT
public:
    // With a configuration, the server speaks TLS with its certificate.
    explicit TestServer(const QSslConfiguration* tls = nullptr);
    ~TestServer() override;

    void serve(const QByteArray& path, CannedReply reply);
    // "http://127.0.0.1:port/" (or https); host replaces 127.0.0.1.
    [[nodiscard]] std::string base(const std::string& host = "127.0.0.1") const;
    [[nodiscard]] quint16 port() const;

    QList<QByteArray> requests;  // request paths in order of arrival

private:
    void acceptPending();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const CannedReply& reply);
    void sendBody(QTcpSocket* socket, const CannedReply& reply);

    std::unique_ptr<QTcpServer> server_;
    QMap<QByteArray, CannedReply> replies_;
    bool tls_ = false;
};

// A port on 127.0.0.1 on which nothing listens.
[[nodiscard]] quint16 closedPort();
