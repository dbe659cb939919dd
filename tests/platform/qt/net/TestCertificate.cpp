#include "tests/platform/qt/net/TestCertificate.h"

#include <QProcess>
#include <QSslKey>

namespace {

QSslConfiguration MakeConfiguration() {
    QProcess openssl;
    openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                         "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout - -out -");
    openssl.waitForFinished();
    const QByteArray pem = openssl.readAllStandardOutput();

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(pem));
    configuration.setPrivateKey(QSslKey(pem, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

} // namespace

const QSslConfiguration& TestServerConfiguration() {
    static const QSslConfiguration configuration = MakeConfiguration();
    return configuration;
}

PWScopedHandler TrustTestCertificate() {
    const QSslConfiguration usual = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = usual;
    trusting.setCaCertificates({TestServerConfiguration().localCertificate()});
    QSslConfiguration::setDefaultConfiguration(trusting);
    return PWScopedHandler([usual] { QSslConfiguration::setDefaultConfiguration(usual); });
}
