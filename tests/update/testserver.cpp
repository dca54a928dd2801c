/*
 * Serves canned HTTP replies to the update tests from a localhost listener, either plain or over
 * TLS. Each accepted socket gathers its request until the blank line that ends the header, records
 * the path in requests, and then answers once. The answer is the reply registered for that path,
 * or a 404 page. A reply's fields can delay the answer, cut it short or withhold it altogether.
 */
#include "testserver.h"

#include <QHostAddress>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

TestServer::TestServer(const QSslConfiguration* tls)
    : tls_(tls != nullptr)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(*tls);
        server_ = std::move(server);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // Port 0 lets the system pick a free port, which port() reads back from the listener.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
            &TestServer::acceptPending);
}

TestServer::~TestServer()
{
    server_->close();
}

void TestServer::serve(const QByteArray& path, CannedReply reply)
{
    replies_[path] = std::move(reply);
}

std::string TestServer::base(const std::string& host) const
{
    return (tls_ ? "https://" : "http://") + host + ":" + std::to_string(port()) + "/";
}

quint16 TestServer::port() const
{
    return server_->serverPort();
}

void TestServer::acceptPending()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes already waiting would not raise readyRead again, so they are read now.
        if (socket->bytesAvailable() > 0) {
            readRequest(socket);
        }
    }
}

void TestServer::readRequest(QTcpSocket* socket)
{
    // The request so far is kept on the socket itself, so a header split over several reads is
    // joined.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", buffer);
    if (!buffer.contains("\r\n\r\n") || socket->property("answered").toBool()) {
        return;
    }
    socket->setProperty("answered", true);
    // In "GET /path HTTP/1.1" the second space-separated word is the path, the key into the
    // replies.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() > 1 ? requestLine[1] : QByteArray();
    requests.push_back(path);
    CannedReply reply{404, "<html><body>Not Found</body></html>"};
    if (replies_.contains(path)) {
        reply = replies_[path];
    }
    if (reply.silent) {
        return;
    }
    if (reply.delayMs > 0) {
        // With the socket as context, the timer is dropped if the socket is deleted first.
        QTimer::singleShot(reply.delayMs, socket, [this, socket, reply] { answer(socket, reply); });
    } else {
        answer(socket, reply);
    }
}

void TestServer::answer(QTcpSocket* socket, const CannedReply& reply)
{
    const qint64 length = reply.announcedLength >= 0 ? reply.announcedLength : reply.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Canned\r\n"
                      + "Content-Type: application/octet-stream\r\n"
                      + "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (!reply.location.isEmpty()) {
        head += "Location: " + reply.location + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (reply.bodyDelayMs > 0) {
        CannedReply rest = reply;
        rest.bodyDelayMs = 0;
        QTimer::singleShot(reply.bodyDelayMs, socket, [this, socket, rest] { sendBody(socket, rest); });
        return;
    }
    sendBody(socket, reply);
}

void TestServer::sendBody(QTcpSocket* socket, const CannedReply& reply)
{
    // Only the first stallAfter bytes go out and the line stays open, so the body stays short of
    // its announced length.
    if (reply.stallAfter >= 0) {
        socket->write(reply.body.left(reply.stallAfter));
        return;
    }
    socket->write(reply.body);
    socket->disconnectFromHost();
}

// The port is bound, read and released, so nothing listens there once this returns.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
