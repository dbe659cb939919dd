// Where the desktop's accessibility bus cannot start, the tests that read the program through it skip on a
// developer's machine; under CI, which sets PENWICK_REQUIRE_ACCESSIBILITY_BUS=1, they fail and say why.

#include "tests/app/support/RealProgramTest.h"
#include "tests/core/support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

constexpr char kRequireBus[] = "PENWICK_REQUIRE_ACCESSIBILITY_BUS";
/// A test that reads the program through the bus, and cannot go on without it.
constexpr char kBusTest[] = "RealProgramNavigator.TheEmptyNotesTableNamesItsColumnsOnTheBus";

} // namespace

TEST(AccessibilityBusRequirement, WithoutTheBusATestThatReadsItSkipsUnlessTheBusIsRequiredAndThenFailsSayingWhy) {
    const TemporaryFolder folder;
    // A session bus that ends before it gives its address, first on the path of the tests run here.
    const QString daemon = QString::fromStdString(folder.Write("bin/dbus-daemon", "#!/bin/sh\nexit 1\n"));
    QFile::setPermissions(daemon, QFile::ReadOwner | QFile::ExeOwner);

    const struct {
        const char* required; ///< Null for unset.
        int exitCode;
        const char* says;
    } cases[] = {
        {nullptr, 0, "Skipped"},
        {"1", 1, "PENWICK_REQUIRE_ACCESSIBILITY_BUS=1 lets no test that reads it skip"},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", QString::fromStdString(folder.Path("bin")) + ":" + environment.value("PATH"));
        environment.remove(kRequireBus);
        if (c.required)
            environment.insert(kRequireBus, c.required);
        QProcess tests;
        tests.setProcessEnvironment(environment);
        tests.setProcessChannelMode(QProcess::MergedChannels);
        tests.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + kBusTest});
        ASSERT_TRUE(tests.waitForFinished(RealProgramTest::kPatience));
        const std::string output = tests.readAll().toStdString();
        const std::string row = c.required ? c.required : "unset";
        EXPECT_EQ(tests.exitCode(), c.exitCode) << row << ":\n" << output;
        EXPECT_THAT(output, HasSubstr(c.says)) << row;
        EXPECT_THAT(output, HasSubstr("dbus-daemon gave no address for the test's session bus")) << row;
    }
}
