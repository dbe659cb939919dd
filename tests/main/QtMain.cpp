#include "tests/main/ScratchHome.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <gmock/gmock.h>

namespace {

/// The offscreen platform remarks on everything that only a window manager could do.
void PrintUnlessRemark(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

/// The offscreen screen is 800 by 600 pixels, which at a scale factor of two is a screen of 400 by 300, smaller than
/// any that such a factor is set for. It is made as large as the factor, so that the tests see one screen at any scale.
QByteArray OffscreenPlatform() {
    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (factor <= 1)
        return "offscreen";
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/offscreen.json";
    QFile file(path);
    const QJsonObject screen{
        {"name", "OffscreenScreen"}, {"width", qRound(kWidth * factor)}, {"height", qRound(kHeight * factor)}};
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson()) < 0)
        return "offscreen";
    return "offscreen:configfile=" + QFile::encodeName(path);
}

} // namespace

int main(int argc, char** argv) {
    const ScratchHome home;
    qputenv("QT_QPA_PLATFORM", OffscreenPlatform());
    qInstallMessageHandler(PrintUnlessRemark);
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
