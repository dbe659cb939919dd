#include "tests/productivity/support/ProductivityTest.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWDidSaveDocMessage.h"
#include "core/messaging/messages/PWSprintMessages.h"
#include "document/PWSPDocument.h"
#include "editing/clipboard/SceneClipboard.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/analytics/PWAnalyticsDatabaseMgr.h"
#include "platform/db/DateTime.h"
#include "platform/dialogs/PWWaitCursor.h"
#include "platform/net/PWIORequestImp.h"
#include "platform/prefs/PWPreference.h"
#include "productivity/PWPeerWordCount.h"
#include "productivity/PWProductivityMgr.h"
#include "productivity/PWProductivitySession.h"
#include "productivity/sprints/PWSprintController.h"
#include "productivity/sprints/PWSprintMgr.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "script/text/ScriptTextNotifications.h"
#include "tests/core/support/DrivenScheduler.h"
#include "tests/platform/support/FakePlatform.h"
#include "tests/platform/support/ScopedPreferences.h"
#include "tests/productivity/support/ScriptInFront.h"
#include "tests/productivity/support/WindowlessDashboard.h"
#include "tests/script/support/ScriptFixture.h"

#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr PWTicks kSecond = PWClock::kTicksPerSecond;
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;

std::shared_ptr<PWSPDocument> NewScript() {
    auto document = std::make_shared<PWSPDocument>();
    document->InitializeNew();
    return document;
}

class ProductivityMgr : public ProductivityTest {
protected:
    ProductivityMgr() {
        mDisplays->document = NewScript();
        Post(notifications::kAppSessionStarted);
        // As a window does when it shows the script: a session starts, measuring where the writer begins.
        Post(notifications::kActiveDocumentChanged);
    }

    [[nodiscard]] PWProductivityMgr& Manager() { return mManager; }
    [[nodiscard]] PWSPText& Text() { return *mDisplays->document->GetScript()->GetText(); }
    [[nodiscard]] OneScript& Displays() { return *mDisplays; }

    static void Post(std::string_view name) { pw::Notifications().PostGenericNotification(name); }
    /// A key, as the window reports it, and what it typed.
    void Key(std::string_view typed = {}) {
        Post(notifications::kLogProductivityEvent);
        scheduler.NoteInput();
        if (!typed.empty())
            TypeKeys(Text(), typed);
        Post(notifications::kBufferedDocumentWasPaginated);
        scheduler.Advance(0);
    }
    void Pause(PWTicks ticks) { scheduler.Advance(ticks); }
    [[nodiscard]] int StoredWords(const std::string& column = "WordsAdded") {
        return Database().QueryInt("SELECT SUM(" + column + ") FROM productivity_sessions");
    }

    FakePlatform platform;
    ScopedPreferences preferences;
    DrivenScheduler scheduler;

private:
    PWScopedInstance<PWDisplayMgr> mDisplaysScope{std::make_unique<OneScript>()};
    OneScript* mDisplays = static_cast<OneScript*>(PWDisplayMgr::GetInstance());
    PWProductivityMgr mManager;
};

TEST_F(ProductivityMgr, OpeningThenTypingIsOneSessionFromTheFirstKey) {
    const auto shown = Manager().GetCurrentSession();
    ASSERT_NE(shown, nullptr);
    Pause(40 * kSecond);
    Key("The harbour ");
    const auto session = Manager().GetCurrentSession();
    ASSERT_EQ(session, shown) << "the session begun when the script opened is the one the writing goes on in";
    EXPECT_EQ(session->GetDocumentUUID(), Text().GetUUID());
    EXPECT_EQ(session->GetWordsAdded(), 0) << "nothing is measured while the writer types";
    Key("was ");
    Key("quiet.");
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(session->GetWordsAdded(), 4) << "the key that woke the manager counts too";
    EXPECT_GT(session->GetPagesAdded(), 0);
    EXPECT_LE(session->GetDuration(), 2) << "the wait before the first key is not writing time";
    EXPECT_LE(Manager().GetActivityWritingTime(), 2);

    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(CountRows("productivity_sessions"), 1);
    EXPECT_EQ(StoredWords(), 4);
    EXPECT_EQ(Database().QueryInt("SELECT StartDate FROM productivity_sessions"), session->GetStartDate());
    EXPECT_EQ(CountRows("documents"), 1);
}

TEST_F(ProductivityMgr, APauseLongerThanTheTimeOutEndsTheSessionAndTheNextKeyStartsAnother) {
    Key("One two three ");
    Pause(PWProductivityMgr::kMeasureDelay);
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(Manager().GetCurrentSession(), nullptr);
    EXPECT_EQ(Manager().GetActivityState(), PWProductivityMgr::kIdle);
    EXPECT_EQ(StoredWords(), 3);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NULL"), 0);
    EXPECT_TRUE(scheduler.IsAsleep()) << "an idle manager sets no timer";

    Key("four");
    ASSERT_NE(Manager().GetCurrentSession(), nullptr);
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(Manager().GetCurrentSession()->GetWordsAdded(), 1);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NULL"), 1);
}

TEST_F(ProductivityMgr, AKeyBeforeTheTimeOutKeepsItsSessionWhereverTheWallClocksSecondTurns) {
    // Puts the wall clock a tick before its second turns, well away from the turn of an hour, which ends a session.
    const auto toEndOfSecond = [] {
        // The hours that end sessions are the local ones, which in some zones turn at half past the hour in UTC.
        const std::time_t now = PWClock::WallSeconds();
        std::tm local{};
        localtime_r(&now, &local);
        if (const int intoHour = local.tm_min * kSecondsPerMinute + local.tm_sec; intoHour > kSecondsPerHour / 2)
            PWClock::AdvanceWall(PWTicks{kSecondsPerHour - intoHour + 1} * kSecond);
        const std::int64_t second = PWClock::WallSeconds();
        for (PWTicks tick = 0; tick < kSecond && PWClock::WallSeconds() == second; ++tick)
            PWClock::AdvanceWall(1);
        ASSERT_NE(PWClock::WallSeconds(), second);
        PWClock::AdvanceWall(kSecond - 1);
    };
    for (const int seconds : {1, PWProductivityMgr::kDefaultTimeOut}) {
        PWProductivityMgr::SetTimeOut(seconds);
        toEndOfSecond();
        Key("Rain ");
        const auto session = Manager().GetCurrentSession();
        ASSERT_NE(session, nullptr) << seconds;
        // Half a second short of the time-out, which the wall clock reads as the whole of it.
        Pause(PWTicks{seconds} * kSecond - kSecond / 2);
        Key("fell ");
        EXPECT_EQ(Manager().GetCurrentSession(), session) << seconds;
        Pause(PWTicks{seconds} * kSecond);
        EXPECT_EQ(Manager().GetCurrentSession(), nullptr) << seconds;
        EXPECT_EQ(CountRows("productivity_sessions WHERE WordsAdded = 2"), seconds == 1 ? 1 : 2) << seconds;
    }
}

TEST_F(ProductivityMgr, ASessionEndsAfterTheTimeOutAsItIsSetLast) {
    Key("First ");
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    ASSERT_EQ(Manager().GetCurrentSession(), nullptr);
    // The turn of an hour ends a session too: the sessions below start just after one.
    const std::time_t now = PWClock::WallSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    Pause(PWTicks{kSecondsPerHour - local.tm_min * kSecondsPerMinute - local.tm_sec + 1} * kSecond);
    // Each key after the pause sets its deadline by the time-out as it then stands.
    for (const int seconds : {60, 20, PWProductivityMgr::kDefaultTimeOut}) {
        PWProductivityMgr::SetTimeOut(seconds);
        EXPECT_EQ(PWProductivityMgr::GetTimeOut(), seconds);
        EXPECT_EQ(PWPreference().Get("Productivity Time Out Interval", 0), seconds);
        Key("Words ");
        Pause(PWTicks{seconds - 1} * kSecond);
        EXPECT_NE(Manager().GetCurrentSession(), nullptr) << seconds;
        Pause(PWTicks{2} * kSecond);
        EXPECT_EQ(Manager().GetCurrentSession(), nullptr) << seconds;
    }
}

/// Counts the measures of the script: each shows the wait cursor once.
class CountedMeasures {
public:
    CountedMeasures() {
        PWWaitCursor::SetPresenter([this](bool shown) { count += shown ? 1 : 0; });
    }
    ~CountedMeasures() { PWWaitCursor::SetPresenter({}); }
    CountedMeasures(const CountedMeasures&) = delete;
    CountedMeasures& operator=(const CountedMeasures&) = delete;

    int count = 0;
};

struct BeforeTheTimeOut {
    std::string_view what;
    /// Those after the first pause, the time-out's included.
    int measures;
};

/// What happens between the measure at the first pause and the time-out that ends the session.
class ProductivityMgrTimingOut : public ProductivityMgr, public testing::WithParamInterface<BeforeTheTimeOut> {};

TEST_P(ProductivityMgrTimingOut, TheSessionEndsWithTheScriptsFiguresMeasuringOnlyWhatChanged) {
    const auto pages = [this] { return PWScriptUtils::GetLengthInPages(PWRange(0, Text().GetTextLength()), Text()); };
    const double pagesBefore = pages();
    Key("The harbour was quiet. ");
    Pause(PWProductivityMgr::kMeasureDelay);
    const auto session = Manager().GetCurrentSession();
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(session->GetWordsAdded(), 4);

    const CountedMeasures measures;
    const std::string_view what = GetParam().what;
    if (what == "a late notice") {
        Post(notifications::kBufferedDocumentWasPaginated);
    } else if (what == "typing") {
        Key("A gull called.");
    } else if (what == "typing not yet noticed") {
        TypeKeys(Text(), "A gull called.");
    } else if (what == "a shorter page") {
        Text().SetBottomMargin(Text().GetBottomMargin() + 144);
    }
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    ASSERT_EQ(Manager().GetCurrentSession(), nullptr);
    EXPECT_EQ(measures.count, GetParam().measures);
    EXPECT_EQ(StoredWords(), PWScriptUtils::CountWords(Text()));
    EXPECT_EQ(session->GetWordsAdded(), PWScriptUtils::CountWords(Text()));
    EXPECT_NEAR(session->GetPagesAdded() - session->GetPagesDeleted(), pages() - pagesBefore, 1e-5);
    if (what == "a shorter page") {
        EXPECT_GT(session->GetPagesAdded(), 0) << "the same words take more of a shorter page";
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ProductivityMgrTimingOut,
                         testing::Values(BeforeTheTimeOut{"nothing", 0}, BeforeTheTimeOut{"a late notice", 0},
                                         BeforeTheTimeOut{"typing", 1}, BeforeTheTimeOut{"typing not yet noticed", 1},
                                         BeforeTheTimeOut{"a shorter page", 1}),
                         [](const testing::TestParamInfo<BeforeTheTimeOut>& info) {
                             std::string name(info.param.what);
                             std::erase(name, ' ');
                             return name;
                         });

/// Idle after a session of three words: the next key wakes the manager.
class ProductivityMgrAfterTimeOut : public ProductivityMgr {
protected:
    ProductivityMgrAfterTimeOut() {
        Key("One two three ");
        Pause(PWProductivityMgr::kMeasureDelay);
        Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    }

    [[nodiscard]] int OpenRows() { return CountRows("productivity_sessions WHERE EndDate IS NULL"); }
};

TEST_F(ProductivityMgrAfterTimeOut, TheKeyThatWakesTheManagerWritesNothingAndTheNextPauseStoresItsSession) {
    ASSERT_EQ(Manager().GetActivityState(), PWProductivityMgr::kIdle);
    const int rows = CountRows("productivity_sessions");
    Key("four ");
    const auto session = Manager().GetCurrentSession();
    ASSERT_NE(session, nullptr) << "the session starts with the key, in memory";
    EXPECT_EQ(Manager().GetActivityState(), PWProductivityMgr::kActive);
    Key("five");
    EXPECT_EQ(CountRows("productivity_sessions"), rows) << "no key of the burst waits for the disk";

    // A program killed from here on leaves what it left before: the open session's row, its counts still to come.
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(CountRows("productivity_sessions"), rows + 1);
    ASSERT_EQ(OpenRows(), 1);
    EXPECT_EQ(Database().QueryInt("SELECT StartDate FROM productivity_sessions WHERE EndDate IS NULL"),
              session->GetStartDate());
    EXPECT_EQ(Database().QueryInt("SELECT DocumentIndex FROM productivity_sessions WHERE EndDate IS NULL"),
              Database().QueryInt("SELECT DocumentIndex FROM productivity_sessions WHERE EndDate IS NOT NULL"))
        << "the same script's row";
    EXPECT_EQ(CountRows("documents"), 1);
    EXPECT_EQ(session->GetWordsAdded(), 2) << "measured at the same pause";

    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(OpenRows(), 0);
    EXPECT_EQ(StoredWords(), 5);
    EXPECT_EQ(CountRows("productivity_sessions"), rows + 1) << "one row a session, added once";
}

/// What ends the woken session before the first pause stores it whole, and the one after it as before.
class ProductivityMgrEndedBeforeThePause : public ProductivityMgrAfterTimeOut,
                                           public testing::WithParamInterface<std::string_view> {};

TEST_P(ProductivityMgrEndedBeforeThePause, StoresTheSessionOfTheKeysBeforeIt) {
    const int rows = CountRows("productivity_sessions");
    Key("four ");
    const int start = Manager().GetCurrentSession()->GetStartDate();
    Key("five");
    const std::string_view event = GetParam();
    const auto first = Displays().document;
    if (event == "switch") {
        Displays().document = NewScript();
        Post(notifications::kActiveDocumentChanged);
    } else if (event == "tracking off") {
        PWProductivityMgr::SetTracking(false);
    } else if (event == "sprint") {
        pw::Notifications().PostNotification(PWWritingSprintStartedMessage(600));
    } else {
        Post(notifications::kAppSessionWillEnd);
        ASSERT_TRUE(Database().Initialize());
    }
    EXPECT_EQ(Database().QueryInt(fmt::format("SELECT COUNT(*) FROM productivity_sessions WHERE StartDate = {} AND "
                                              "EndDate IS NOT NULL AND WordsAdded = 2",
                                              start)),
              1);
    EXPECT_EQ(StoredWords(), 5);
    EXPECT_EQ(CountRows("productivity_sessions"), rows + (event == "switch" || event == "sprint" ? 2 : 1));
    EXPECT_EQ(CountRows("documents"), event == "switch" ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Events, ProductivityMgrEndedBeforeThePause,
                         testing::Values("quit", "switch", "tracking off", "sprint"));

TEST_F(ProductivityMgrAfterTimeOut, SavingUnderANewNameBeforeThePauseMovesThePathOfTheScriptsRow) {
    Key("four");
    const auto session = Manager().GetCurrentSession();
    pw::Notifications().PostNotification(PWDidSaveDocMessage(session->GetDocumentUUID(), "/scripts/renamed.pwx"));
    EXPECT_NE(session->GetDocumentIndex(), PWProductivityDatabaseMgr::kNoId);
    std::string id;
    EXPECT_EQ(Database().FindDocument("/scripts/renamed.pwx", id), session->GetDocumentIndex());
    EXPECT_EQ(CountRows("documents"), 1);
}

/// Counts the connections asked for, and makes none.
class CountingNetwork final : public PWIORequestFactory {
public:
    std::unique_ptr<PWIORequestImp> Create(Kind) override {
        ++requests;
        return nullptr;
    }
    int requests = 0;
};

TEST_F(ProductivityMgr, ASessionThatAddedPagesIsReportedAsWritingActivityWhichWaitsForAServer) {
    PWPreference settings;
    settings.Save(PWAnalytics::kOptInKey, true);
    settings.Save(PWAnalytics::kApiKeyKey, std::string("0123456789abcdef0123456789abcdef"));
    std::filesystem::remove(PWAnalyticsDatabaseMgr().GetDatabasePath());
    auto network = std::make_unique<CountingNetwork>();
    const CountingNetwork& counted = *network;
    const PWScopedInstance<PWIORequestFactory> networkScope(std::move(network));
    PWAnalytics analytics;
    analytics.Start();
    const auto reported = [&] {
        std::vector<std::string> properties;
        for (const PWAnalyticsEvent& event : analytics.GetQueue())
            if (event.Get("Name") == "Writing Activity")
                properties.push_back(event.Get("Properties"));
        return properties;
    };

    Key("The harbour was quiet. A gull called from the mast.");
    const int start = Manager().GetCurrentSession()->GetStartDate();
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    ASSERT_EQ(Manager().GetCurrentSession(), nullptr);
    const float pages = Database().GetPagesAddedSince(start);
    ASSERT_GT(pages, 0);
    const std::string expected =
        fmt::format(R"({{"DocumentId":"{}","Pages":"{:f}"}})", static_cast<std::string>(Text().GetUUID()), pages);
    EXPECT_THAT(reported(), testing::ElementsAre(expected));

    // Switching to another script reports the pages of the one left.
    Key("\nThe mast creaked.");
    const auto first = Displays().document;
    const std::string firstId = static_cast<std::string>(Text().GetUUID());
    Displays().document = NewScript();
    Post(notifications::kActiveDocumentChanged);
    ASSERT_EQ(reported().size(), 2U);
    EXPECT_THAT(reported().back(), testing::HasSubstr(R"({"DocumentId":")" + firstId + R"(","Pages":")"));

    // A session that added no pages says nothing.
    Key();
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NOT NULL"), 3);
    EXPECT_EQ(reported().size(), 2U);

    // With no server set the events stay queued, ten minutes pass, and nothing is asked of the network.
    Pause(PWTicks{601} * kSecond);
    analytics.PerformAction();
    EXPECT_EQ(counted.requests, 0);
    EXPECT_EQ(reported().size(), 2U);
    EXPECT_EQ(PWAnalyticsDatabaseMgr().LoadAll().size(), analytics.GetQueue().size());
}

TEST_F(ProductivityMgr, DeletionsAreCountedApartAndPausedPaginationMovesOnlyTheBaseline) {
    Key("alpha beta gamma delta");
    Pause(PWProductivityMgr::kMeasureDelay);
    Key("\b\b\b\b\b\b");
    Pause(PWProductivityMgr::kMeasureDelay);
    const auto session = Manager().GetCurrentSession();
    EXPECT_EQ(session->GetWordsAdded(), 4);
    EXPECT_EQ(session->GetWordsDeleted(), 1);

    Post(notifications::kPausePaginationTracking);
    TypeKeys(Text(), " epsilon zeta");
    Post(notifications::kResumePaginationTracking);
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(session->GetWordsAdded(), 4);
    EXPECT_EQ(session->GetWordsDeleted(), 1);

    // What was typed before a pause counts, even when no repagination has told of it yet.
    TypeKeys(Text(), " eta theta");
    Post(notifications::kPausePaginationTracking);
    TypeKeys(Text(), " iota");
    Post(notifications::kResumePaginationTracking);
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(session->GetWordsAdded(), 6);
}

TEST_F(ProductivityMgr, ScenesCutAndPastedBackElsewhereAreNeitherWrittenNorDeleted) {
    PWScript& script = *Displays().document->GetScript();
    FillScript(script, {{"Scene Heading", "INT. HARBOUR - NIGHT"},
                        {"Action", "The harbour lies quiet under the moon."},
                        {"Scene Heading", "EXT. CLIFF - DAY"},
                        {"Action", "A gull cries."},
                        {"Scene Heading", "INT. CAFE - DAY"},
                        {"Action", "She waits."}});
    Key();
    Pause(PWProductivityMgr::kMeasureDelay);
    script.UpdateSceneList();
    const auto session = Manager().GetCurrentSession();
    const int written = session->GetWordsAdded();
    ASSERT_EQ(written, 21);
    const float pages = session->GetPagesAdded();

    // The first scene, ten words, moves to the end by cut and paste, as the cards' keys move it.
    Key();
    CutScenes(script, {script.GetScene(0)});
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(session->GetWordsDeleted(), 10) << "until it comes back, a cut scene is gone";
    Key();
    script.UpdateSceneList();
    ASSERT_TRUE(PasteScenes(script, script.GetSceneCount() - 1));
    Pause(PWProductivityMgr::kMeasureDelay);
    script.UpdateSceneList();
    EXPECT_EQ(script.GetScene(script.GetSceneCount() - 1).GetHeadingText(), "INT. HARBOUR - NIGHT");
    EXPECT_EQ(session->GetWordsAdded(), written);
    EXPECT_EQ(session->GetWordsDeleted(), 0);
    EXPECT_NEAR(session->GetPagesAdded(), pages, 0.01);
    EXPECT_NEAR(session->GetPagesDeleted(), 0, 0.01);

    // Pasting it again makes a second copy, which is new to the script; so is typing after it.
    Key();
    ASSERT_TRUE(PasteScenes(script, -1));
    Key("Fog.");
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(session->GetWordsAdded(), written + 11);
    EXPECT_EQ(session->GetWordsDeleted(), 0);

    // After a pause, a move is a session of its own that the record holds with no words.
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    const int rows = CountRows("productivity_sessions");
    Key();
    script.UpdateSceneList();
    CutScenes(script, {script.GetScene(1)});
    Pause(PWProductivityMgr::kMeasureDelay);
    Key();
    ASSERT_TRUE(PasteScenes(script, -1));
    Pause(PWProductivityMgr::kMeasureDelay);
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(CountRows("productivity_sessions"), rows + 1);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NULL"), 0);
    EXPECT_EQ(
        Database().QueryInt("SELECT WordsAdded + WordsDeleted FROM productivity_sessions ORDER BY SessionId DESC"), 0);
}

TEST_F(ProductivityMgr, AnotherWritersEditIsLeftOutOfTheWritersWordsFromTheParagraphsItTouches) {
    PeerEdits delegate;
    Text().SetCommandDelegate(&delegate);
    constexpr std::u16string_view kScript = u"one two\rthree four\rfive six\rseven\reight nine";
    const auto at = [&](std::u16string_view words) {
        return static_cast<int>(Text().GetWideText(PWDocumentRangeSpec()).find(words));
    };
    struct Case {
        const char* name;
        /// Where the edit says it will change the script.
        std::function<std::vector<PWRange>()> places;
        std::function<void()> edit;
        bool known = true;
    };
    const Case cases[] = {
        {"a word at the end of a paragraph", [&] { return std::vector{PWRange(at(u" four") + 5, at(u" four") + 5)}; },
         [&] { TypeKeys(Text(), " more"); }},
        {"Enter in the middle of a word", [&] { return std::vector{PWRange(at(u"ree"), at(u"ree"))}; },
         [&] { TypeKeys(Text(), "\r"); }},
        {"Backspace at the start of a paragraph, joining two words",
         [&] { return std::vector{PWRange(at(u"five"), at(u"five"))}; }, [&] { TypeKeys(Text(), "\b"); }},
        {"a deletion over paragraph marks that joins two words",
         [&] { return std::vector{PWRange(at(u"o\rthree") + 1, at(u"our") + 1)}; },
         [&] { Text().DeleteText(PWRangeSpec(at(u"o\rthree") + 1, at(u"our") + 1)); }},
        {"words typed at the end of the script",
         [&] { return std::vector{PWRange(Text().GetTextLength(), Text().GetTextLength())}; },
         [&] { TypeKeys(Text(), " ten eleven"); }},
        {"edits at two places far apart",
         [&] {
             return std::vector{PWRange(at(u"two"), at(u"two") + 3), PWRange(at(u"nine") + 4, at(u"nine") + 4)};
         },
         [&] {
             Text().DeleteText(PWRangeSpec(at(u"two"), at(u"two") + 3));
             Text().SetSelection(PWRangeSpec(Text().GetTextLength()));
             TypeKeys(Text(), " twelve");
         }},
        {"an edit reaching past what was named", [&] { return std::vector{PWRange(0, 0)}; },
         [&] {
             Text().SetSelection(PWRangeSpec(Text().GetTextLength()));
             TypeKeys(Text(), " twelve thirteen");
         },
         false},
    };
    const auto session = Manager().GetCurrentSession();
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.name);
        Text().SetSelection(PWDocumentRangeSpec());
        Key("\b");
        Text().SetWideText(std::u16string(kScript), PWDocumentRangeSpec(), false);
        Pause(PWProductivityMgr::kMeasureDelay);
        const int added = session->GetWordsAdded();
        const int deleted = session->GetWordsDeleted();

        // The writer's own word, and then the other writer's edit, before the next measurement.
        Text().SetSelection(PWRangeSpec(0));
        Key("mine ");
        {
            const std::vector<PWRange> places = edit.places();
            Text().SetSelection(PWRangeSpec(places.front()));
            PWPeerWordCount count(&Manager(), Text());
            for (const PWRange& place : places)
                count.Reach(place);
            delegate.count = &count;
            edit.edit();
            delegate.count = nullptr;
        }
        Post(notifications::kBufferedDocumentWasPaginated);
        Pause(PWProductivityMgr::kMeasureDelay);
        // What is not known leaves the writer's own words out too, rather than give them the other writer's.
        EXPECT_EQ(session->GetWordsAdded(), added + (edit.known ? 1 : 0));
        EXPECT_EQ(session->GetWordsDeleted(), deleted);
    }
    Text().SetCommandDelegate(nullptr);
}

TEST_F(ProductivityMgr, TheTurnOfTheHourEndsTheSession) {
    Key("Words ");
    const int start = Manager().GetCurrentSession()->GetStartDate();
    // Keys every minute until past the hour, so that the time-out never comes.
    for (int minute = 0;
         minute < 61 && Manager().GetCurrentSession() && Manager().GetCurrentSession()->GetStartDate() == start;
         ++minute) {
        Pause(60 * kSecond);
        if (Manager().GetActivityState() == PWProductivityMgr::kActive)
            Post(notifications::kLogProductivityEvent);
    }
    const int end = Database().QueryInt("SELECT MAX(EndDate) FROM productivity_sessions");
    EXPECT_EQ(start / 3600 + 1, end / 3600) << "the session closed in the next hour";
    EXPECT_LT(end % 3600, 60);
}

TEST_F(ProductivityMgr, SwitchingScriptsEndsTheSessionButAnotherWindowOfTheSameDoesNot) {
    Key("In the first script ");
    const int sessions = CountRows("productivity_sessions");
    Post(notifications::kActiveDocumentChanged);
    EXPECT_EQ(CountRows("productivity_sessions"), sessions);

    const auto first = Displays().document;
    Displays().document = NewScript();
    Post(notifications::kActiveDocumentChanged);
    EXPECT_EQ(CountRows("productivity_sessions"), sessions + 1);
    EXPECT_EQ(Manager().GetCurrentSession()->GetDocumentUUID(), Text().GetUUID());
    EXPECT_EQ(StoredWords(), 4);

    // Neither script was ever saved: each keeps its row as the writer goes back and forth.
    const auto second = Displays().document;
    for (const auto& script : {first, second, first}) {
        Displays().document = script;
        Post(notifications::kActiveDocumentChanged);
    }
    EXPECT_EQ(CountRows("documents"), 2);
    EXPECT_EQ(CountRows("productivity_sessions"), sessions + 4);
    EXPECT_EQ(Database().QueryInt("SELECT COUNT(DISTINCT DocumentIndex) FROM productivity_sessions"), 2);
}

TEST_F(ProductivityMgr, TrackingOffStartsNothingAndOnStartsASessionAtOnce) {
    PWProductivityMgr::SetTracking(false);
    EXPECT_EQ(Manager().GetCurrentSession(), nullptr);
    Key("Unrecorded words");
    EXPECT_EQ(Manager().GetCurrentSession(), nullptr);
    EXPECT_EQ(Manager().GetActivityWritingTime(), 0);
    PWProductivityMgr::SetTracking(true);
    EXPECT_NE(Manager().GetCurrentSession(), nullptr);
}

TEST_F(ProductivityMgr, WhetherStatisticsAreKeptFollowsTheSettingAsItIsSwitched) {
    EXPECT_TRUE(PWProductivityMgr::IsTracking());
    for (const bool on : {false, false, true, false, true}) {
        PWProductivityMgr::SetTracking(on);
        EXPECT_EQ(PWProductivityMgr::IsTracking(), on);
        EXPECT_EQ(PWPreference().Get("Track Writing Stats", !on), on);
        EXPECT_EQ(Manager().GetCurrentSession() != nullptr, on);
    }
}

TEST_F(ProductivityMgr, SprintsAreRecordedAndEachEndRestartsTheSession) {
    Key("Sprint ");
    pw::Notifications().PostNotification(PWWritingSprintStartedMessage(1500));
    EXPECT_EQ(Database().QueryInt("SELECT SecondsGoals FROM writing_sprints"), 1500);
    Key("faster");
    pw::Notifications().PostNotification(PWWritingSprintEndedMessage(1200));
    EXPECT_EQ(Database().QueryInt("SELECT ActualSeconds FROM writing_sprints"), 1200);
    // The session begun when the script opened went on with the first key.
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NOT NULL"), 2);
    EXPECT_EQ(StoredWords(), 2);
}

/// A sprint without a window: it starts and completes as the clock would make it, and counts the calls to end it.
class WindowlessSprint final : public PWSprintTimerController {
public:
    void ShowDialog() override {}
    void CloseDialog() override {}
    void EndSprint() override {
        ++endCalls;
        PWSprintTimerController::EndSprint();
    }
    void ShowCompletionNotification() override {}
    [[nodiscard]] bool IsTimerRunning() const override { return running; }
    void PauseTimer() override {}
    void ResumeTimer() override {}

    bool running = false;
    int endCalls = 0;
};

class WindowlessSprints final : public PWSprintDialogFactory {
public:
    std::shared_ptr<PWSprintTimerController> CreateSprintTimerController() override {
        return std::make_shared<WindowlessSprint>();
    }
};

TEST_F(ProductivityMgr, TheEndOfTheRunEndsNoSprintThatHasFinished) {
    const PWScopedInstance<PWSprintDialogFactory> factory(std::make_unique<WindowlessSprints>());
    const PWScopedInstance<PWSprintMgr> sprints(std::make_unique<PWSprintMgr>());
    PWSprintMgr::GetInstance()->ShowSprintTimer();
    auto& sprint = static_cast<WindowlessSprint&>(*PWSprintMgr::GetInstance()->GetController());
    Key("Sprint ");
    sprint.StartSprint(60);
    sprint.running = true;
    Key("faster");
    sprint.running = false;
    sprint.OnSprintCompleted();
    const int sessions = CountRows("productivity_sessions");
    Post(notifications::kAppSessionWillEnd);

    EXPECT_EQ(sprint.endCalls, 0);
    ASSERT_TRUE(Database().Initialize());
    EXPECT_EQ(CountRows("writing_sprints"), 1);
    EXPECT_EQ(Database().QueryInt("SELECT ActualSeconds FROM writing_sprints"), 60);
    EXPECT_EQ(CountRows("productivity_sessions"), sessions) << "no empty session for a second end";
}

TEST_F(ProductivityMgr, TheEndOfTheRunStoresTheOpenSessionThenTheRunThenClosesTheFile) {
    Key("Last words before quitting");
    Post(notifications::kAppSessionWillEnd);
    EXPECT_EQ(Manager().GetCurrentSession(), nullptr);
    EXPECT_EQ(Database().GetDatabase(), nullptr);
    Key("after the end");
    EXPECT_EQ(Manager().GetCurrentSession(), nullptr);

    ASSERT_TRUE(Database().Initialize());
    EXPECT_EQ(StoredWords(), 4);
    EXPECT_EQ(CountRows("app_sessions WHERE EndDate IS NOT NULL"), 1);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NULL"), 0);
}

TEST_F(ProductivityMgr, ANewGoalClosesTheOpenOneOfItsType) {
    const auto daily =
        std::make_shared<PWProductivityGoal>(PWProductivityGoal::kWords, 500.0F, PWProductivityGoal::kDaily, 100, 0);
    Manager().SetGoals({{PWProductivityGoal::kWords, daily}});
    const auto weekly =
        std::make_shared<PWProductivityGoal>(PWProductivityGoal::kWords, 3000.0F, PWProductivityGoal::kWeekly, 200, 0);
    Manager().SetGoals({{PWProductivityGoal::kWords, weekly}});
    EXPECT_EQ(CountRows("productivity_goals"), 2);
    EXPECT_EQ(CountRows("productivity_goals WHERE EndDate IS NULL"), 1);
    EXPECT_EQ(Manager().GetGoal(PWProductivityGoal::kWeekly, PWProductivityGoal::kWords), weekly);
    EXPECT_EQ(Manager().GetGoal(PWProductivityGoal::kDaily, PWProductivityGoal::kWords), nullptr);
    EXPECT_EQ(Manager().GetGoal(7, PWProductivityGoal::kWords), nullptr);

    const PWProductivityMgr reopened;
    EXPECT_FLOAT_EQ(reopened.GetGoal(PWProductivityGoal::kWeekly, PWProductivityGoal::kWords)->GetGoalValue(), 3000);
}

TEST_F(ProductivityMgr, AGoalOfNothingEndsTheOneBeforeItAndStaysGoneAfterARestart) {
    Manager().SetGoals(
        {{PWProductivityGoal::kPages,
          std::make_shared<PWProductivityGoal>(PWProductivityGoal::kPages, 5.0F, PWProductivityGoal::kDaily, 100, 0)}});
    Manager().SetGoals(
        {{PWProductivityGoal::kPages,
          std::make_shared<PWProductivityGoal>(PWProductivityGoal::kPages, 0.0F, PWProductivityGoal::kDaily, 200, 0)}});
    EXPECT_EQ(Manager().GetGoal(PWProductivityGoal::kDaily, PWProductivityGoal::kPages), nullptr);
    EXPECT_EQ(CountRows("productivity_goals"), 1) << "a goal of nothing is not stored";
    EXPECT_EQ(CountRows("productivity_goals WHERE EndDate IS NULL"), 0);

    const PWProductivityMgr restarted;
    EXPECT_TRUE(restarted.GetGoals().empty());
}

TEST_F(ProductivityMgr, ResetEmptiesTheRecordAndGoesOnFromNow) {
    Key("Before the reset ");
    Pause(PWProductivityMgr::kMeasureDelay);
    ASSERT_TRUE(Manager().ResetStatistics());
    EXPECT_EQ(CountRows("productivity_sessions"), 1) << "the open session has a row afresh";
    EXPECT_EQ(StoredWords(), 0);
    EXPECT_EQ(CountRows("app_sessions"), 1);
    Key("after");
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(Manager().GetCurrentSession()->GetWordsAdded(), 1);
}

// The script is laid out a second after it opens and the writer starts before the pause that would measure it: the
// session begun at the opening moves its start to the first key, a change of its row that waits for the same pause.
TEST_F(ProductivityMgr, TheFirstWordsOfASessionBegunAtTheOpeningAreCountedOnceWhileItIsOpen) {
    const auto activityWords = [this] { return static_cast<int>(Manager().GetActivityWordsAdded()); };
    const int opened = Manager().GetCurrentSession()->GetStartDate();
    Pause(kSecond);
    Post(notifications::kBufferedDocumentWasPaginated);
    Pause(PWProductivityMgr::kMeasureDelay / 2);
    Key("One two three ");
    const auto session = Manager().GetCurrentSession();
    ASSERT_NE(session, nullptr);
    ASSERT_GT(session->GetStartDate(), opened);
    Pause(PWProductivityMgr::kMeasureDelay);
    ASSERT_EQ(session->GetWordsAdded(), 3);
    EXPECT_EQ(Database().QueryInt("SELECT StartDate FROM productivity_sessions WHERE EndDate IS NULL"),
              session->GetStartDate())
        << "the start moved to the first key is stored";
    EXPECT_EQ(StoredWords(), 0) << "an open session's row holds no counts";
    EXPECT_EQ(activityWords(), 3);

    Key("four five six seven ");
    Pause(PWProductivityMgr::kMeasureDelay);
    EXPECT_EQ(activityWords(), 7);
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(StoredWords(), 7);
}

/// The dashboard's live figures come from the test's manager.
class Managers final : public PWProductivityMgrFactory {
public:
    explicit Managers(PWProductivityMgr& manager) : mManager(manager) {}
    PWProductivityMgr& GetProductivityMgr() override { return mManager; }

private:
    PWProductivityMgr& mManager;
};

// The writer opens a script and leaves it, goes to another, types a little, starts a sprint and leaves the desk
// until it ends, then quits half an hour later: only the few minutes at the keys are writing time.
TEST_F(ProductivityMgr, TimeAwayFromTheKeysIsNoWritingTime) {
    const auto writtenTime = [this] {
        return Database().QueryInt("SELECT SUM(EndDate - StartDate) FROM productivity_sessions");
    };
    // Half an hour away, from just after the turn of an hour, so that the session typed below ends by the time-out
    // and not at the next hour's turn, whatever the time of day.
    const std::time_t now = PWClock::WallSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    const int toNextHour = kSecondsPerHour - local.tm_min * kSecondsPerMinute - local.tm_sec + 1;
    Pause(PWTicks{toNextHour + 30 * kSecondsPerMinute} * kSecond);
    Displays().document = NewScript();
    Post(notifications::kActiveDocumentChanged);
    EXPECT_EQ(writtenTime(), 0) << "the script left open";

    Key("A few words ");
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    EXPECT_EQ(writtenTime(), PWProductivityMgr::kDefaultTimeOut);

    pw::Notifications().PostNotification(PWWritingSprintStartedMessage(1500));
    Pause(25 * kSecondsPerMinute * kSecond);
    EXPECT_EQ(Manager().GetActivityWritingTime(), 0) << "the sprint's window, while the writer is away";
    const PWScopedInstance<PWProductivityMgrFactory> managers(std::make_unique<Managers>(Manager()));
    WindowlessDashboard today;
    EXPECT_EQ(today.LoadData()->GetMaxValue(), PWProductivityMgr::kDefaultTimeOut / kSecondsPerMinute)
        << "the dashboard's day holds the minutes at the keys alone";
    pw::Notifications().PostNotification(PWWritingSprintEndedMessage(1500));
    Pause(30 * kSecondsPerMinute * kSecond);
    Post(notifications::kAppSessionWillEnd);

    ASSERT_TRUE(Database().Initialize());
    EXPECT_EQ(writtenTime(), PWProductivityMgr::kDefaultTimeOut);
    EXPECT_EQ(Database().QueryInt("SELECT EndDate - StartDate FROM writing_sprints"), 25 * kSecondsPerMinute)
        << "the sprint ran its time, written in or not";
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate IS NULL"), 0);
}

/// What happens to the clocks ten minutes into a sprint of twenty words, a word a minute.
struct ClockChange {
    std::string_view what;
    const char* zone;
    /// When the writing begins, in seconds since 1970 (UTC).
    std::int64_t start;
    /// How far the wall clock alone moves: the system's time set, or the hours of a machine that slept.
    std::int64_t wallJump = 0;
    /// The zone the writer travels to.
    const char* zoneAfter = nullptr;
    /// Of the twenty words, those that count on the local day of the last one.
    int wordsOnTheLastDay = 20;
    /// Of the twenty words, those of the activity that the last one belongs to: the hour turns when summer time
    /// changes, and a machine asleep for longer than the time-out wakes to a new activity.
    int wordsOfTheLastActivity = 20;
};

void PrintTo(const ClockChange& change, std::ostream* out) {
    *out << change.what;
}

class ProductivityMgrClockChange : public ProductivityMgr, public testing::WithParamInterface<ClockChange> {
protected:
    /// An empty record, in the change's zone, with the clocks where its writing begins.
    void BeginAt(const ClockChange& change) {
        PWProductivityMgr::SetTracking(false);
        ASSERT_TRUE(Database().Execute("DELETE FROM productivity_sessions"));
        mZone.emplace(change.zone);
        PWClock::AdvanceWall((change.start - PWClock::WallSeconds()) * kSecond);
        PWProductivityMgr::SetTracking(true);
    }
    /// A minute between words, and halfway through the words the change itself: the clock's jump, the journey.
    void BeforeWord(const ClockChange& change, int word, int words) {
        if (word > 0)
            Pause(kSecondsPerMinute * kSecond);
        if (word == words / 2) {
            PWClock::AdvanceWall(change.wallJump * kSecond);
            if (change.zoneAfter)
                mTravelled.emplace(change.zoneAfter);
        }
    }

    /// The words that the dashboard's first page shows for the open session's hour and day, against what the record
    /// and the session hold for them.
    void ExpectTheDashboardShowsTheOpenSession() {
        const auto session = Manager().GetCurrentSession();
        ASSERT_NE(session, nullptr);
        const int start = session->GetStartDate();
        const auto hour = static_cast<std::size_t>(start % 86400 / kSecondsPerHour);
        const float words = static_cast<float>(session->GetWordsAdded());
        WindowlessDashboard day;
        day.SetYAxisType(PWProductivityDashboardController::kWords);
        EXPECT_EQ(day.LoadData()->GetEntries().at(hour).value,
                  Database().GetWordsAddedForHour(static_cast<int>(hour), start) + words);
        WindowlessDashboard week;
        week.SetXAxisType(PWProductivityDashboardController::kWeek);
        week.SetYAxisType(PWProductivityDashboardController::kWords);
        week.EstimateVisibleDateRangeFromScrollPos();
        float shown = 0;
        for (const auto& bar : week.LoadData()->GetEntries()) {
            if (bar.date / 86400 == start / 86400)
                shown = bar.value;
        }
        EXPECT_EQ(shown, Database().GetWordsAddedForDay(start) + words);
    }

    PWScopedInstance<PWProductivityMgrFactory> mManagers{std::make_unique<Managers>(Manager())};
    std::optional<TimeZone> mZone;
    std::optional<TimeZone> mTravelled;
};

TEST_P(ProductivityMgrClockChange, SessionsKeepTheTimeThatWasWrittenInTheirOwnHourAndDay) {
    const ClockChange& change = GetParam();
    constexpr int kWords = 20;
    BeginAt(change);
    pw::Notifications().PostNotification(PWWritingSprintStartedMessage(PWSprintController::kStopwatch));
    for (int word = 0; word < kWords; ++word) {
        BeforeWord(change, word, kWords);
        Key("word ");
    }
    ExpectTheDashboardShowsTheOpenSession();
    const int typed = (kWords - 1) * kSecondsPerMinute;
    pw::Notifications().PostNotification(PWWritingSprintEndedMessage(typed));
    const int lastDay = PWSQLite::DateTime::GetCurrentUnixTime();
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    ASSERT_EQ(Manager().GetCurrentSession(), nullptr);

    EXPECT_EQ(StoredWords(), kWords);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate < StartDate OR EndDate - StartDate > 3600"), 0);
    EXPECT_EQ(CountRows("productivity_sessions WHERE EndDate / 3600 > StartDate / 3600 AND EndDate % 3600 > 1"), 0)
        << "no session runs on into the next hour";
    const int written = Database().QueryInt("SELECT SUM(EndDate - StartDate) FROM productivity_sessions");
    EXPECT_GE(written, typed);
    EXPECT_LE(written, typed + kSecondsPerMinute + PWProductivityMgr::kDefaultTimeOut);
    EXPECT_EQ(static_cast<int>(Database().GetWordsAddedForDay(lastDay)), change.wordsOnTheLastDay);
    EXPECT_EQ(Database().QueryInt("SELECT EndDate - StartDate FROM writing_sprints"), typed)
        << "the sprint's row spans the time it ran";
}

// The writer goes from one script to another and back, which starts a session each time, after the clock changed:
// the sessions begun since carry dates that may lie before the activity's start, or the sessions of the activity
// before it dates after it.
TEST_P(ProductivityMgrClockChange, TheActivitysFiguresHoldItsSessionsAndNoOthers) {
    const ClockChange& change = GetParam();
    constexpr int kWords = 20;
    BeginAt(change);
    const auto first = Displays().document;
    const auto second = NewScript();
    for (int word = 0; word < kWords; ++word) {
        BeforeWord(change, word, kWords);
        if (word == 12 || word == 16) {
            Displays().document = word == 12 ? second : first;
            Post(notifications::kActiveDocumentChanged);
        }
        Key("word ");
    }
    Pause(PWProductivityMgr::kMeasureDelay);
    ASSERT_EQ(Manager().GetActivityState(), PWProductivityMgr::kActive);
    ASSERT_EQ(CountRows("productivity_sessions"), change.wordsOfTheLastActivity == kWords ? 3 : 4);
    EXPECT_EQ(static_cast<int>(Manager().GetActivityWordsAdded()), change.wordsOfTheLastActivity);
    EXPECT_GT(Manager().GetActivityPagesAdded(), 0);
    const int minutes = change.wordsOfTheLastActivity - 1;
    EXPECT_GE(Manager().GetActivityWritingTime(), minutes * kSecondsPerMinute);
    EXPECT_LE(Manager().GetActivityWritingTime(), minutes * kSecondsPerMinute + 2);
}

constexpr std::int64_t kHour = 3600;

INSTANTIATE_TEST_SUITE_P(Changes, ProductivityMgrClockChange,
                         testing::Values(
                             // 10:20 in London: the clock is put back an hour and the writing goes on.
                             ClockChange{"set back an hour", "Europe/London", 1773138000, -kHour},
                             // 22:40 in New York: the lid closes for five hours over midnight.
                             ClockChange{"asleep over midnight", "America/New_York", 1772682000, 5 * kHour, nullptr,
                                         10, 10},
                             // 01:45 in London, when summer time ends at 02:00 and the clock reads 01:00 again.
                             ClockChange{"summer time ends", "Europe/London", 1792889100, 0, nullptr, 20, 5},
                             // 01:45 in New York, when summer time starts at 02:00 and the clock reads 03:00.
                             ClockChange{"summer time starts", "America/New_York", 1772952300, 0, nullptr, 20, 5},
                             // 01:45 on Lord Howe Island, when its half hour of summer time ends at 02:00.
                             ClockChange{"a half hour of summer time ends", "Australia/Lord_Howe", 1775313900, 0,
                                         nullptr, 20, 5},
                             // 10:20 in London, and the zone becomes New York's while the writing goes on.
                             ClockChange{"travel west", "Europe/London", 1780305600, 0, "America/New_York"}),
                         [](const testing::TestParamInfo<ClockChange>& info) {
                             std::string name(info.param.what);
                             std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                             return name;
                         });

/// What becomes of the statistics' file while the program runs.
class ProductivityMgrFileLost : public ProductivityMgr, public testing::WithParamInterface<std::string_view> {};

TEST_P(ProductivityMgrFileLost, TheWritingGoesOnInAFreshFile) {
    Key("One two ");
    Pause(PWProductivityMgr::kMeasureDelay);
    const std::string path = Database().GetDatabasePath();
    if (GetParam() == "deleted") {
        std::filesystem::remove(path);
    } else {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file << std::string(8192, 'x');
    }
    Key("three four ");
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
    Key("five");
    Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);

    // As another program reads it.
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto count = [file](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        const int value =
            sqlite3_prepare_v2(file, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW
                ? sqlite3_column_int(statement, 0)
                : -1;
        sqlite3_finalize(statement);
        return value;
    };
    EXPECT_EQ(count("SELECT SUM(WordsAdded) FROM productivity_sessions"), 5)
        << "the session open at the loss keeps what it counted";
    EXPECT_EQ(count("SELECT COUNT(*) FROM productivity_sessions WHERE EndDate IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM app_sessions WHERE EndDate IS NULL"), 1) << "the run goes on";
    EXPECT_EQ(count("SELECT COUNT(*) FROM goal_types"), 3);
    sqlite3_close(file);
    EXPECT_EQ(std::filesystem::exists(path + ".damaged"), GetParam() == "overwritten");
}

INSTANTIATE_TEST_SUITE_P(Losses, ProductivityMgrFileLost, testing::Values("deleted", "overwritten"));

// A fortnight in London from Sunday 22 March 2026, a word a minute: each morning at nine, and a day off on the
// Thursday. Summer time starts in the small hours of the second Sunday, while the writer is at it, and on the Tuesday
// after the writing runs on past midnight. Each day of writing starts the program.
TEST_F(ProductivityMgr, AFortnightsFiguresFallOnTheDaysTheyWereWritten) {
    struct Block {
        int day;
        int hour;
        int minute;
        int words;
    };
    std::vector<Block> blocks;
    for (int day = 0; day < 14; ++day) {
        if (day == 7)
            blocks.push_back({day, 0, 50, 20});
        if (day != 4)
            blocks.push_back({day, 9, 0, 10 + day});
        if (day == 9)
            blocks.push_back({day, 23, 55, 10});
    }
    PWProductivityMgr::SetTracking(false);
    ASSERT_TRUE(Database().Reset());
    const TimeZone zone("Europe/London");
    const auto wallAt = [](int day, int hour, int minute) {
        std::tm fields{.tm_min = minute, .tm_hour = hour, .tm_mday = 22 + day, .tm_mon = 2, .tm_year = 126};
        fields.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&fields));
    };
    PWClock::AdvanceWall((wallAt(0, 0, 0) - PWClock::WallSeconds()) * kSecond);
    PWProductivityMgr::SetTracking(true);
    int lastRun = -1;
    int seconds = 0;
    for (const Block& block : blocks) {
        Pause((wallAt(block.day, block.hour, block.minute) - PWClock::WallSeconds()) * kSecond);
        if (std::exchange(lastRun, block.day) != block.day)
            Post(notifications::kAppSessionStarted);
        for (int word = 0; word < block.words; ++word) {
            if (word > 0)
                Pause(kSecondsPerMinute * kSecond);
            Key("word ");
        }
        Pause(PWTicks{PWProductivityMgr::kDefaultTimeOut} * kSecond);
        ASSERT_EQ(Manager().GetCurrentSession(), nullptr);
        seconds += (block.words - 1) * kSecondsPerMinute + PWProductivityMgr::kDefaultTimeOut;
    }

    const int first = LocalDate(2026, 3, 22);
    const auto totals =
        Database().GetTotalsByPeriod(first, first + 13 * 86400, PWProductivityDatabaseMgr::Grouping::Days);
    ASSERT_EQ(totals.size(), 14U);
    for (int day = 0; day < 14; ++day) {
        const int words = day == 4 ? 0 : 10 + day + (day == 7 ? 20 : 0) + (day == 9 || day == 10 ? 5 : 0);
        EXPECT_EQ(static_cast<int>(Database().GetWordsAddedForDay(first + day * 86400)), words) << "day " << day;
        EXPECT_EQ(static_cast<int>(totals[static_cast<std::size_t>(day)].words), words) << "day " << day;
    }
    EXPECT_EQ(Database().GetWritingTimeForDay(first), 9 * kSecondsPerMinute + PWProductivityMgr::kDefaultTimeOut);
    EXPECT_EQ(Database().GetWritingTime(LocalDate(2026, 3, 22, 0), -1), seconds);
    EXPECT_EQ(Database().GetCurWritingStreak(), 9);
    EXPECT_EQ(Database().GetLongestWritingStreak(), 9);
    const std::string report = Database().MakeWritingStatsReport();
    EXPECT_EQ(std::ranges::count(report, '\n'), 14) << report;
    EXPECT_THAT(report, testing::HasSubstr("\"March 29, 2026\",")) << "the night summer time began";
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("\"March 26, 2026\""))) << "the day off";
}

} // namespace
