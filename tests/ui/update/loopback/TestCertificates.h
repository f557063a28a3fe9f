// Certificates made for one test run with the openssl program: a test authority, a server
// certificate it signed for 127.0.0.1, and a stranger's self-signed one for the same address.
#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace delver::uitest {

struct CertifiedKey {
    QSslCertificate certificate;
    QSslKey key;
};

struct TestCertificates {
    QSslCertificate authority;
    CertifiedKey server;    // signed by `authority`
    CertifiedKey stranger;  // self-signed: verifies against no authority

    // Made once per process (fails the calling test when openssl fails).
    static const TestCertificates& get();
};

}  // namespace delver::uitest
