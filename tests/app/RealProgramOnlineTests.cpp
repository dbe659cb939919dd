// The program itself against services of the test's own: an update feed on the loopback, which it trusts only through
// the system's certificate folder, and the cloud-document page's links handed over by a second start.

#include "online/depot/PWDepotActionCtrler.h"
#include "online/updates/PWUpdateChecker.h"
#include "online/updates/PWUpdater.h"
#include "platform/prefs/PWPreference.h"
#include "tests/app/support/RealProgramTest.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QTest>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RealProgramOnline : public RealProgramTest {
protected:
    void PublishNewerRelease() {
        PWPreference().Save(PWUpdateChecker::kFeedKey, server.Url("/penwick/feed.xml"));
        PWPreference().Save(PWUpdateChecker::kSigningKeyKey, signer.PublicKeyBase64());
        const std::string feed = MakeFeed({{"99.1", "https://dl.invalid/99.1", "Cards & maps."}});
        server.files["/penwick/feed.xml"] = feed;
        server.files["/penwick/feed.xml.sig"] = signer.Sign(feed);
    }

    void TearDown() override {
        RealProgramTest::TearDown();
        PWPreference preferences;
        for (const char* key :
             {PWUpdateChecker::kFeedKey, PWUpdateChecker::kSigningKeyKey, PWDepotActionCtrler::kAddressKey})
            preferences.Save(key, std::string());
        preferences.Save(PWUpdater::kCheckAutomaticallyKey, false);
    }

    /// Hands the link to the program that runs, as the desktop does when a page follows one.
    void HandOver(const QString& link) {
        QProcess second;
        Start(second, {link});
        ASSERT_TRUE(second.waitForFinished(kPatience));
        EXPECT_EQ(second.exitCode(), 0) << link.toStdString();
    }

    /// The ids of the visible windows with that title.
    QStringList Windows(const QString& title) {
        const QString found = XDoTool({"search", "--onlyvisible", "--name", title});
        return found.isEmpty() ? QStringList() : found.split('\n');
    }

    /// The first paragraph of the message in front, as a triple click selects it for the X selection.
    QString MessageText(const QString& window) {
        constexpr int kIntoTheText = 90; // past the margin and the icon
        constexpr int kFirstLine = 24;
        XDoTool({"mousemove", "--window", window, QString::number(kIntoTheText), QString::number(kFirstLine)});
        XDoTool({"click", "--repeat", "3", "--delay", "60", "1"});
        QTest::qWait(200);
        QProcess clip;
        clip.setProcessEnvironment(environment);
        clip.start("xclip", {"-o", "-selection", "primary"});
        clip.waitForFinished(kPatience);
        return QString::fromUtf8(clip.readAllStandardOutput()).trimmed();
    }

    /// Quits from the main window, once the dialog in front has gone.
    void Quit() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Shows("^Penwick$") && !Shows("^Software Update$"); }, kPatience));
        ASSERT_TRUE(Focus("^Untitled - Penwick"));
        Press("ctrl+q");
        ASSERT_TRUE(program.waitForFinished(kPatience));
    }

    LoopbackHttpsServer server;
    FeedSigner signer;
};

} // namespace

TEST_F(RealProgramOnline, TheUpdateDialogComesOnlyWhereTheSystemTrustsTheFeedsServer) {
    if (!CanHaveMountNamespace()) {
        // Run as an ordinary user to show that the namespace needs no privilege, the test must not pass unseen.
        if (qEnvironmentVariableIsSet("PENWICK_NEEDS_NAMESPACE"))
            FAIL() << "an ordinary user could not make a user and mount namespace";
        GTEST_SKIP() << "no mount namespace for a certificate folder of the test's own";
    }
    PublishNewerRelease();

    // With the system's own certificates the test server is a stranger: the check ends at its handshake.
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    XDoTool(QString("key --delay 300 alt+h u Return").split(' '));
    ASSERT_TRUE(Focus("^Penwick$")) << "no message";
    EXPECT_THAT(MessageText(Windows("^Penwick$").front()).toStdString(), testing::HasSubstr("not trusted"));
    EXPECT_FALSE(Shows("^Software Update$"));
    EXPECT_THAT(server.requests, IsEmpty());
    Press("Return");
    Quit();

    // The same program where the system's certificate folder holds the server's certificate.
    StartTrusting(TestServerConfiguration().localCertificate());
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    XDoTool(QString("key --delay 300 alt+h u Return").split(' '));
    ASSERT_TRUE(Focus("^Software Update$"));
    Press("Return"); // Open Download Page
    EXPECT_TRUE(QTest::qWaitFor([&] { return !OpenedAddresses().empty(); }, kPatience));
    EXPECT_THAT(OpenedAddresses(), ElementsAre("https://dl.invalid/99.1"));
    EXPECT_THAT(server.Paths(), ElementsAre("/penwick/feed.xml", "/penwick/feed.xml.sig"));
    Quit();
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(RealProgramOnline, TheQuietCheckAfterStartShowsANewerRelease) {
    if (!CanHaveMountNamespace())
        GTEST_SKIP() << "no mount namespace for a certificate folder of the test's own";
    PublishNewerRelease();
    PWPreference().Save(PWUpdater::kCheckAutomaticallyKey, true);
    StartTrusting(TestServerConfiguration().localCertificate());
    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    EXPECT_THAT(server.requests, IsEmpty()) << "the check waits a while after start";
    ASSERT_TRUE(Focus("^Software Update$"));
    EXPECT_THAT(server.Paths(), ElementsAre("/penwick/feed.xml", "/penwick/feed.xml.sig"));
    Press("Escape");
    Quit();
}

TEST_F(RealProgramOnline, DepotLinksReachTheRunningProgramOnceItsPageWasOpened) {
    PWPreference().Save(PWDepotActionCtrler::kAddressKey, std::string("https://127.0.0.1:9"));
    Start(program);
    ASSERT_TRUE(Focus("^Untitled - Penwick"));

    HandOver("penwick://depot/open/ABC");
    ASSERT_TRUE(Focus("^Penwick$"));
    EXPECT_EQ(MessageText(Windows("^Penwick$").front()), "Penwick could not follow this link.");
    Press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Windows("^Penwick$").isEmpty(); }, kPatience));

    ASSERT_TRUE(Focus("^Untitled - Penwick"));
    XDoTool(QString("key --delay 300 alt+f d").split(' '));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !OpenedAddresses().empty(); }, kPatience));
    EXPECT_THAT(OpenedAddresses(), ElementsAre("https://127.0.0.1:9/embed/depot"));

    // Forms that only look like a Depot action show nothing; each waits for the one before.
    for (const char* link : {"penwick://depot/Open/ABC", "penwick://depotx/open/1", "penwick://depot"})
        HandOver(link);
    HandOver("penwick://depot/open/ABC");
    ASSERT_TRUE(Focus("^Penwick$"));
    QTest::qWait(500);
    const QStringList messages = Windows("^Penwick$");
    ASSERT_EQ(messages.size(), 1) << "only the action link speaks";
    EXPECT_EQ(MessageText(messages.front()), "HandleOpen");
    Press("Return");
    Quit();
}
