#include "app/window/CommandLayout.h"
#include "dialogs/app/PXUpdater.h"
#include "online/updates/PWUpdateChecker.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "tests/app/support/AppTest.h"
#include "tests/online/support/FeedSigner.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/qt/net/TestCertificate.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSslServer>
#include <QTcpSocket>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <map>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// Serves each path the test put there and 404 elsewhere, over TLS on the loopback; keeps the paths asked for.
class FeedServer {
public:
    FeedServer() {
        mServer.setSslConfiguration(TestServerConfiguration());
        mServer.listen(QHostAddress::LocalHost);
        QObject::connect(&mServer, &QSslServer::pendingConnectionAvailable, [this] {
            QTcpSocket* client = mServer.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, [this, client] { Serve(*client); });
            QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        });
    }

    [[nodiscard]] std::string Url(std::string_view path) const {
        return fmt::format("https://127.0.0.1:{}{}", mServer.serverPort(), path);
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> asked;

private:
    void Serve(QTcpSocket& client) {
        std::string& request = mPending[&client];
        request += client.readAll().toStdString();
        if (!request.ends_with("\r\n\r\n"))
            return;
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        asked.push_back(path);
        mPending.erase(&client);
        const auto found = files.find(path);
        const std::string body = found == files.end() ? "missing" : found->second;
        client.write(fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n",
                                 found == files.end() ? "404 Not Found" : "200 OK", body.size())
                         .c_str());
        client.write(body.data(), static_cast<qint64>(body.size()));
        client.disconnectFromHost();
    }

    QSslServer mServer;
    std::map<const QTcpSocket*, std::string> mPending;
};

QDialog* FindUpdateWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == PXUpdater::kWindowName)
            return qobject_cast<QDialog*>(widget);
    return nullptr;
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
    FeedServer server;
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
    EXPECT_THAT(server.asked, ElementsAre("/penwick/feed.xml", "/penwick/feed.xml.sig"));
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
    const std::size_t askedBefore = server.asked.size();
    trust.Reset();
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("certificate is not trusted")));
    EXPECT_EQ(server.asked.size(), askedBefore);

    EXPECT_THAT(launcher.Opened(), IsEmpty());
    EXPECT_EQ(FindUpdateWindow(), nullptr);
    for (const std::string& path : server.asked)
        EXPECT_TRUE(path == "/penwick/feed.xml" || path == "/penwick/feed.xml.sig") << path;
}

TEST_F(UpdateChecks, WithoutAFeedThereIsNoItemAndNoConnection) {
    Publish(newer);
    PWPreference().Save(PWUpdateChecker::kFeedKey, std::string());
    EXPECT_FALSE(HelpMenuOffersUpdates());
    EXPECT_THAT(Check(), ElementsAre(HasSubstr("cannot check for updates")));
    EXPECT_THAT(server.asked, IsEmpty());
}
