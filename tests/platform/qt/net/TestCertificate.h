#pragma once

#include "core/PWScopedHandler.h"

#include <QSslConfiguration>

/// A server's configuration with a self-signed certificate for 127.0.0.1, made once for the test run.
[[nodiscard]] const QSslConfiguration& TestServerConfiguration();

/// Makes clients trust that certificate while the result lives.
PWScopedHandler TrustTestCertificate();
