#include "app/window/CommandLayout.h"
#include "dialogs/app/PXUpdater.h"
#include "online/updates/PWUpdateChecker.h"
#include "online/updates/PWUpdater.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "tests/app/support/AppTest.h"
#include "tests/app/support/ShownDialogs.h"
#include "tests/app/support/UpdateFeedServer.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <map>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

QDialog* FindUpdateWindow() {
    return FindShownDialog(PXUpdater::kWindowName);
}

bool HelpMenuOffersUpdates() {
    for (const MenuEntry& layout : GetMenuLayout()) {
        std::unique_ptr<QMenu> menu(CreateMenu(layout, nullptr));
        for (const QAction* action : menu->actions())
            if (action->text() == "Check for &Updates...")
                return true;
    }
    return false;
}

class UpdateChecks : public AppTest {
protected:
    UpdateChecks() {
        PWPreference().Save(PWUpdateChecker::kFeedKey, server.Url("/penwick/feed.xml"));
        PWPreference().Save(PWUpdateChecker::kSigningKeyKey, signer.PublicKeyBase64());
    }

    void Publish(const std::string& feed, const std::optional<std::string>& signature = std::nullopt) {
        server.files["/penwick/feed.xml"] = feed;
        server.files["/penwick/feed.xml.sig"] = signature.value_or(signer.Sign(feed));
    }

    /// Runs Help > Check for Updates and answers what it says.
    std::vector<std::string> Check() {
        dialogs->messages.clear();
        EXPECT_TRUE(Run(CommandId::CheckForUpdates));
        return dialogs->GetMessageTexts();
    }

    PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer server;
    FeedSigner signer;
    RecordingLauncher launcher;
    const std::string newer =
        MakeFeed({{"1.0", "https://dl.invalid/1.0", "First."}, {"99.1", "https://dl.invalid/99.1", "Cards & maps."}});
};

} // namespace

TEST_F(UpdateChecks, ANewerSignedReleaseShowsItsNotesAndOpensOnlyItsPage) {
    Publish(newer);
    EXPECT_TRUE(HelpMenuOffersUpdates());
    std::string headline;
    std::string notes;
    EXPECT_TRUE(HandleDialog([&] { Run(CommandId::CheckForUpdates); }, FindUpdateWindow,
                             [&](QDialog& dialog) {
                                 for (const QLabel* label : dialog.findChildren<QLabel*>())
                                     headline += label->text().toStdString() + "\n";
                                 notes = dialog.findChild<QPlainTextEdit*>()->toPlainText().toStdString();
                                 for (QPushButton* button : dialog.findChildren<QPushButton*>())
                                     if (button->text() == "&Open Download Page")
                                         button->click();
                             }));
    EXPECT_THAT(headline, HasSubstr(fmt::format("Penwick 99.1 is available. You have {}.", PENWICK_VERSION)));
    EXPECT_THAT(headline, HasSubstr("package tools"));
    EXPECT_EQ(notes, "Cards & maps.");
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://dl.invalid/99.1"));
    EXPECT_THAT(server.Paths(), ElementsAre("/penwick/feed.xml", "/penwick/feed.xml.sig"));
    EXPECT_THAT(dialogs->GetMessageTexts(), IsEmpty());
}

TEST_F(UpdateChecks, OurOwnVersionIsUpToDate) {
    Publish(MakeFeed({{PENWICK_VERSION, "https://dl.invalid/same", "Ours."}}));
    EXPECT_THAT(Check(), ElementsAre(fmt::format("Penwick {} is up to date.", PENWICK_VERSION)));
}

TEST_F(UpdateChecks, EveryUntrustedOrBrokenAnswerIsToldAndOpensNothing) {
    std::string changed = newer;
    changed[changed.find("99.1")] = '8';
    const FeedSigner stranger;
    const struct {
        std::string feed;
        std::optional<std::string> signature;
        const char* message;
    } cases[] = {
        {changed, signer.Sign(newer), "signature does not match"},
        {newer, stranger.Sign(newer), "signature does not match"},
        {std::string(2 << 20, ' '), signer.Sign(" "), "larger than 1 MiB"},
        {newer, std::string(2000, 'A'), "larger than 1 KiB"},
        {MakeFeed({{"99.1", "http://dl.invalid/99.1", ""}}), std::nullopt, "not a secure (https) address"},
        {"<rss><channel><item>", std::nullopt, "could not be read"},
    };
    for (const auto& c : cases) {
        Publish(c.feed, c.signature);
        EXPECT_THAT(Check(), ElementsAre(HasSubstr(c.message))) << c.message;
    }
    Publish(newer);
    server.files.erase("/penwick/feed.xml.sig");
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("not signed")));

    Publish(newer);
    const std::size_t askedBefore = server.Paths().size();
    trust.Reset();
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("certificate is not trusted")));
    EXPECT_EQ(server.Paths().size(), askedBefore);

    EXPECT_THAT(launcher.Opened(), IsEmpty());
    EXPECT_EQ(FindUpdateWindow(), nullptr);
    for (const std::string& path : server.Paths())
        EXPECT_TRUE(path == "/penwick/feed.xml" || path == "/penwick/feed.xml.sig") << path;
}

TEST_F(UpdateChecks, AFeedOfTheWrongKindCutOffOrSlowIsToldAndOpensNothing) {
    Publish(R"({"version": "99.1", "link": "https://dl.invalid/99.1"})");
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("could not be read")));

    Publish(newer);
    server.cutAfter = newer.size() / 2;
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("answer broke off")));

    // The exchange's own time limit, thirty seconds without a byte, ends the wait; the signature is never asked for.
    server.cutAfter.reset();
    server.stall = true;
    const std::size_t askedBefore = server.Paths().size();
    EXPECT_THAT(Check(), ElementsAre("The update server did not answer in time, so Penwick could not check for "
                                     "updates. Try again later."));
    const std::vector<std::string> paths = server.Paths();
    EXPECT_THAT(std::vector(paths.begin() + static_cast<std::ptrdiff_t>(askedBefore), paths.end()),
                ElementsAre("/penwick/feed.xml"));

    EXPECT_THAT(launcher.Opened(), IsEmpty());
    EXPECT_EQ(FindUpdateWindow(), nullptr);
}

TEST_F(UpdateChecks, AFeedThatTricklesInIsAsSlowAsOneThatNeverComes) {
    // A byte every tenth of a second keeps the exchange's thirty seconds without one from passing; its longest,
    // shortened here, ends it well before the feed is through.
    Publish(newer);
    server.trickleMs = 100;
    const int before = pw::net::SetLongestExchange(1000);
    const PWScopedHandler restore([before] { pw::net::SetLongestExchange(before); });
    EXPECT_THAT(Check(), ElementsAre("The update server did not answer in time, so Penwick could not check for "
                                     "updates. Try again later."));
    EXPECT_THAT(server.Paths(), ElementsAre("/penwick/feed.xml"));
    EXPECT_THAT(launcher.Opened(), IsEmpty());
    EXPECT_EQ(FindUpdateWindow(), nullptr);
}

TEST_F(UpdateChecks, WithoutAFeedThereIsNoItemAndNoConnection) {
    Publish(newer);
    PWPreference().Save(PWUpdateChecker::kFeedKey, std::string());
    EXPECT_FALSE(HelpMenuOffersUpdates());
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("cannot check for updates")));
    EXPECT_THAT(server.Paths(), IsEmpty());
}

namespace {

/// The server that the quiet check asks, there before the program starts.
struct AutomaticCheckServer : UpdateFeedServer {
    /// The settings of the check, for the program's start.
    void Configure(bool automatically) {
        SaveFeedSettings();
        PWPreference().Save(PWUpdater::kCheckAutomaticallyKey, automatically);
    }
};

template <bool kAutomatically>
class AutomaticUpdateCheck : protected AutomaticCheckServer, public AppTest {
protected:
    AutomaticUpdateCheck() : AppTest([this] { Configure(kAutomatically); }) {}

    /// Runs the program until the server has answered both files, or for that long.
    void IdleUntilAsked(int milliseconds) {
        for (int waited = 0; server.Paths().size() < 2 && waited < milliseconds; waited += 50)
            Idle(50);
    }

    RecordingLauncher launcher;
};

using AutomaticUpdateChecks = AutomaticUpdateCheck<true>;
using NoAutomaticUpdateChecks = AutomaticUpdateCheck<false>;

constexpr int kBeforeTheCheck = 3500; // milliseconds after start; it comes at 5 s
constexpr int kLongAfterTheCheck = 15'000;

} // namespace

TEST_F(AutomaticUpdateChecks, ANewerReleaseIsShownAWhileAfterStart) {
    Publish(MakeFeed({{"99.1", "https://dl.invalid/99.1", "Cards & maps."}}));
    Idle(kBeforeTheCheck);
    EXPECT_THAT(server.Paths(), IsEmpty()) << "nothing is asked at start";

    std::string headline;
    EXPECT_TRUE(HandleDialog([] {}, FindUpdateWindow,
                             [&](QDialog& dialog) { headline = dialog.findChild<QLabel*>()->text().toStdString(); },
                             kLongAfterTheCheck));
    EXPECT_EQ(headline, fmt::format("Penwick 99.1 is available. You have {}.", PENWICK_VERSION));
    EXPECT_THAT(server.Paths(), ElementsAre("/penwick/feed.xml", "/penwick/feed.xml.sig"));
    EXPECT_THAT(dialogs->GetMessageTexts(), IsEmpty());
    EXPECT_THAT(launcher.Opened(), IsEmpty());
}

TEST_F(AutomaticUpdateChecks, BeingUpToDateIsNotSpokenOf) {
    Publish(MakeFeed({{PENWICK_VERSION, "https://dl.invalid/same", "Ours."}}));
    IdleUntilAsked(kLongAfterTheCheck);
    Idle(200);
    EXPECT_THAT(server.Paths(), ElementsAre("/penwick/feed.xml", "/penwick/feed.xml.sig"));
    EXPECT_THAT(dialogs->GetMessageTexts(), IsEmpty());
    EXPECT_EQ(FindUpdateWindow(), nullptr);
}

TEST_F(NoAutomaticUpdateChecks, WithTheOptionOffNothingIsAskedAfterStart) {
    Publish(MakeFeed({{"99.1", "https://dl.invalid/99.1", "Cards & maps."}}));
    Idle(7000);
    EXPECT_THAT(server.Paths(), IsEmpty());
    EXPECT_EQ(FindUpdateWindow(), nullptr);
}
