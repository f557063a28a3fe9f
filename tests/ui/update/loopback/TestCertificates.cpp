// Certificates made for one test run with the openssl program.
#include "tests/ui/update/loopback/TestCertificates.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace delver::uitest {

namespace {

// Runs openssl inside the temporary folder. Output and errors are merged, so a failure message
// carries all of it; the wait allows up to two minutes. An ASSERT fails the test but returns only
// from this helper.
void openssl(const QTemporaryDir& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    ASSERT_TRUE(process.waitForFinished(120'000)) << "openssl did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

// A file that cannot be opened fails the test and gives empty bytes.
QByteArray contents(const QTemporaryDir& folder, const char* name) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Pairs a PEM certificate with its key; the key is read as an elliptic-curve key, which matches
// the key options used in make().
CertifiedKey load(const QTemporaryDir& folder, const char* certificate, const char* key) {
    CertifiedKey made{QSslCertificate(contents(folder, certificate), QSsl::Pem),
                      QSslKey(contents(folder, key), QSsl::Ec, QSsl::Pem)};
    EXPECT_FALSE(made.certificate.isNull()) << certificate;
    EXPECT_FALSE(made.key.isNull()) << key;
    return made;
}

// Makes the authority, a request for the server key, the signed server certificate and a separate
// self-signed certificate, all in one temporary folder that is removed when the function returns,
// after everything is loaded into memory.
TestCertificates make() {
    QTemporaryDir folder;
    // A fresh P-256 key for each call; -nodes leaves the key unencrypted, so it loads without a
    // passphrase.
    const QStringList ecKey{
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The self-signed authority, valid for two days.
    openssl(folder, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                        QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                    QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                    QStringLiteral("-days"), QStringLiteral("2"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=Delver Test CA")});
    // The server's request; clients match an IP address against subjectAltName rather than the
    // common name, hence the extension file below.
    openssl(folder, QStringList{QStringLiteral("req")} + ecKey +
                        QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                    QStringLiteral("-out"), QStringLiteral("server.csr"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
    {
        // The block closes the file before openssl reads it, so the contents are written by then.
        QFile extensions(folder.filePath(QStringLiteral("server.ext")));
        EXPECT_TRUE(extensions.open(QIODevice::WriteOnly));
        // An IP subjectAltName, not an authority itself, and usable only for server
        // authentication.
        extensions.write(
            "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
            "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n");
    }
    // The authority signs the request with those extensions; -CAcreateserial writes its serial
    // file into the temporary folder.
    openssl(
        folder,
        QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                    QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                    QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    // Same subject and the same IP subjectAltName as the server, but self-signed, so it only fails
    // the check against the authority.
    openssl(folder,
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("stranger.key"),
                            QStringLiteral("-out"), QStringLiteral("stranger.pem"),
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1")});
    TestCertificates made;
    made.authority = QSslCertificate(contents(folder, "ca.pem"), QSsl::Pem);
    EXPECT_FALSE(made.authority.isNull());
    made.server = load(folder, "server.pem", "server.key");
    made.stranger = load(folder, "stranger.pem", "stranger.key");
    return made;
}

}  // namespace

const TestCertificates& TestCertificates::get() {
    // A function-local static: the first call runs make(), later calls share its result, and
    // initialisation is thread-safe.
    static const TestCertificates made = make();
    return made;
}

}  // namespace delver::uitest
