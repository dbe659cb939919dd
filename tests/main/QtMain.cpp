#include "tests/main/ScratchHome.h"

#include <QApplication>
#include <cstdio>
#include <gmock/gmock.h>

namespace {

/// The offscreen platform remarks on everything that only a window manager could do.
void PrintUnlessRemark(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message) {
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    const ScratchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintUnlessRemark);
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
