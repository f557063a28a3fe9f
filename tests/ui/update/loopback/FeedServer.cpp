// A small HTTPS server on 127.0.0.1 for the update check's tests: fixed answers by path, counted.
#include "tests/ui/update/loopback/FeedServer.h"

#include <gtest/gtest.h>

#include <QSslConfiguration>
#include <QSslSocket>

namespace delver::uitest {

// The server presents the given identity; VerifyNone means it asks the client for no certificate.
FeedServer::FeedServer(const CertifiedKey& identity) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(identity.certificate);
    tls.setPrivateKey(identity.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(tls);
    // Port 0 lets the system pick a free port, which address() reads back.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0)) << server_.errorString().toStdString();
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Drains every queued connection, because one signal may stand for several.
        while (QTcpSocket* socket = server_.nextPendingConnection())
            serve(socket);
    });
}

QUrl FeedServer::address(const QString& path) const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(server_.serverPort());
    url.setPath(path);
    return url;
}

void FeedServer::serve(QTcpSocket* socket) {
    // Each socket deletes itself once the client has gone.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The mutable capture keeps `received` across readyRead calls, so a request that arrives in
    // pieces is assembled until the blank line ending its headers; any request body is ignored.
    auto read = [this, socket, received = QByteArray()]() mutable {
        received.append(socket->readAll());
        if (!received.contains("\r\n\r\n"))
            return;
        // The path is the second field of the request line: "GET /moved.json HTTP/1.1" gives
        // "/moved.json". A query string stays part of it, so only exact paths match.
        const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
        const QString path =
            requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
        received.clear();
        // Counted before the lookup, so requests answered with 404 count too.
        ++requests_;
        const Answer answer = answers_.value(path, Answer{404, "not here", {}});
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\n";
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        for (const auto& [name, value] : answer.headers)
            response += name + ": " + value + "\r\n";
        // Connection: close, followed by the disconnect, allows one request per connection.
        response += "Connection: close\r\n\r\n" + answer.body;
        socket->write(response);
        socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::readyRead, socket, read);
    // Data that arrived before the connection was made would raise no readyRead, so it is read at
    // once.
    if (socket->bytesAvailable() > 0)
        read();
}

PlainListener::PlainListener() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
}

// Connections are only taken from the queue here and dropped unanswered; the count covers what the
// event loop has queued by the time of the call.
int PlainListener::connections() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        socket->deleteLater();
    }
    return connections_;
}

}  // namespace delver::uitest
