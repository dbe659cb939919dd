#include "tests/main/ScratchHome.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    const ScratchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
