// A scene heading that Typewise learns as it is typed, and a beat's body written in its card on the Beat Board, each
// count as writing in the usage statistics: sent to a server of the test's own while the writer has opted in, and
// never kept, so never sent, while they have not.

#include "boards/beatboard/PWBeatDisplayBoard.h"
#include "boards/qt/PXBeatBoardView.h"
#include "boards/qt/PXBoardView.h"
#include "boards/qt/PXItemBox.h"
#include "document/PWSPDocument.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/net/PXHttpRequest.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"
#include "tests/platform/qt/net/LoopbackHttpsServer.h"
#include "tests/platform/qt/net/TestCertificate.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/fields/PXDisplayItemControl.h"

#include <QApplication>
#include <QTest>
#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

class WritingActivity : public AppTest {
protected:
    WritingActivity() {
        PWPreference preferences;
        preferences.Save(PWAnalytics::kHostKey, server.Host());
        preferences.Save(PWAnalytics::kApiKeyKey, std::string(kKey));
        std::filesystem::remove(PWAnalyticsDatabaseMgr().GetDatabasePath());
        Load({{"Scene Heading", "INT. DOCK - NIGHT"}, {"Action", "Rain on the water."}});
    }
    ~WritingActivity() override {
        PWPreference preferences;
        preferences.Save(PWAnalytics::kOptInKey, false);
        preferences.Save(PWAnalytics::kHostKey, std::string());
        preferences.Save(PWAnalytics::kApiKeyKey, std::string());
    }

    static PWAnalytics& Analytics() { return *PWAnalytics::GetInstance(); }
    static void OptIn(bool on) {
        PWPreference().Save(PWAnalytics::kOptInKey, on);
        Analytics().Start();
    }

    /// A scene heading typed at the end of the script, completed with Enter, then a beat made on the Beat Board with
    /// a double click and its title and body typed.
    void WriteHeadingAndBeat() {
        Document().GetScriptText()->SetEngineSelection(PWRangeSpec(Document().GetScriptText()->GetLength()));
        Editor().setFocus();
        Type("\rint. zyxwvut manor - night\r");
        Idle(100);
        ASSERT_TRUE(Run(CommandId::BeatBoardView));
        auto& view = dynamic_cast<PXBeatBoardView&>(Tabs().GetActiveFrame()->GetActiveView()).GetBoardView();
        const PWGenericPoint<int> at = view.BoardToWindowPoint({100, 100});
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, {at.x, at.y});
        Idle();
        PXDisplayItemControl* title =
            view.GetFocusItemBox() ? view.GetFocusItemBox()->FindControlByKey("Title") : nullptr;
        ASSERT_NE(title, nullptr);
        QTest::keyClicks(&title->GetWidget(), "Zyxwvut");
        QTest::keyClick(&title->GetWidget(), Qt::Key_Tab);
        Idle();
        QTest::keyClicks(QApplication::focusWidget(), "Quiet");
        view.setFocus();
        Idle();
    }

    [[nodiscard]] std::string AllSent() const {
        std::string sent;
        for (const LoopbackHttpsServer::Request& request : server.requests)
            sent += request.body;
        return sent;
    }

    PWScopedInstance<PWIORequestFactory> network{std::make_unique<PXHttpRequestFactory>()};
    PWScopedHandler trust = TrustTestCertificate();
    LoopbackHttpsServer server;
};

TEST_F(WritingActivity, AHeadingAndABeatWrittenWhileOptedInAreSentByTheirSizeAlone) {
    OptIn(true);
    WriteHeadingAndBeat();
    Analytics().PerformAction();
    const std::string sent = AllSent();
    const std::string script = PWUUIDTools::UUIDToString(Document().GetScriptText()->GetUUID());
    EXPECT_THAT(sent, HasSubstr(R"("event_properties":{"DocumentId":")" + script + R"(","Element":"Scene Heading"})"));
    EXPECT_THAT(sent, HasSubstr(R"("event_properties":{"DocumentId":")" + script + R"(","Beat":"5.000000"})"));
    for (const char* word : {"Zyxwvut", "ZYXWVUT", "zyxwvut", "Quiet", "MANOR"})
        EXPECT_THAT(sent, Not(HasSubstr(word)));
}

TEST_F(WritingActivity, WhatIsWrittenWhileOptedOutIsNeverKeptSoNeverSent) {
    OptIn(false);
    WriteHeadingAndBeat();
    EXPECT_TRUE(Analytics().GetQueue().empty());
    // Opting in later sends only what comes after.
    OptIn(true);
    Analytics().PerformAction();
    EXPECT_THAT(AllSent(), Not(HasSubstr("Scene Heading")));
    EXPECT_THAT(AllSent(), Not(HasSubstr(R"("Beat")")));
}

} // namespace
