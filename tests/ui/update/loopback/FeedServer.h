// A small HTTPS server on 127.0.0.1 for the update check's tests: fixed answers by path, counted.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslServer>
#include <QTcpServer>
#include <QUrl>

#include "tests/ui/update/loopback/TestCertificates.h"

namespace delver::uitest {

// Serves each request once with the answer set for its path (404 for others) and closes the
// connection. Runs on the thread's event loop; main thread only.
class FeedServer : public QObject {
  public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    explicit FeedServer(const CertifiedKey& identity);
    // The https address of `path` on this server.
    QUrl address(const QString& path) const;
    void answer(const QString& path, Answer answer) { answers_[path] = std::move(answer); }
    // Requests read so far (after a completed handshake).
    int requests() const { return requests_; }

  private:
    void serve(QTcpSocket* socket);

    QSslServer server_;
    QMap<QString, Answer> answers_;
    int requests_ = 0;
};

// A plain TCP listener on 127.0.0.1 that only counts the connections it is offered.
class PlainListener {
  public:
    PlainListener();
    quint16 port() const { return server_.serverPort(); }
    int connections();

  private:
    QTcpServer server_;
    int connections_ = 0;
};

}  // namespace delver::uitest
