#include "platform/qt/PXApplicationLauncher.h"

#include <QDesktopServices>
#include <QUrl>

void PXApplicationLauncher::OpenURL(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}
