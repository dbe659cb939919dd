#include "tests/main/ScratchHome.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    const ScratchHome home;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
