#include "online/PWHelpVideos.h"
#include "online/PWInternetCommandHandler.h"
#include "online/PWPersona.h"
#include "platform/prefs/PWPreference.h"
#include "tests/online/support/RecordingLauncher.h"
#include "tests/platform/support/ScopedPreferences.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HelpVideos : public testing::Test {
protected:
    ScopedPreferences preferences;
    RecordingLauncher launcher;
};

} // namespace

TEST_F(HelpVideos, TheTablesHaveTheirVideosWithLinksOnlyOnceTheHostIsSet) {
    const auto welcome = pw::welcome::GetFeatures();
    ASSERT_EQ(welcome.size(), 3U);
    EXPECT_THAT(std::get<1>(welcome.at(50048)), "Watch a short video on solving the case of the blinking cursor");
    EXPECT_EQ(std::get<0>(welcome.at(50047)), "");
    EXPECT_EQ(pw::whats_new::GetFeatures().size(), 9U);
    EXPECT_FALSE(PWInternetCommandHandler::HasCommandURL(pw::welcome::kWelcomeQuickStartCommand));

    PWPreference().Save(pw::help_videos::kHostKey, std::string("127.0.0.1:9"));
    EXPECT_EQ(std::get<0>(pw::welcome::GetFeatures().at(50049)), "https://127.0.0.1:9/wn13");
    const auto whatsNew = pw::whats_new::GetFeatures();
    EXPECT_EQ(std::get<0>(whatsNew[0]), "https://127.0.0.1:9/ws13");
    EXPECT_EQ(std::get<0>(whatsNew[8]), "https://127.0.0.1:9/bb13");
    EXPECT_EQ(std::get<1>(whatsNew[8]), "Watch a video about the Beat Board and Custom Beat Views");
}

TEST_F(HelpVideos, TheStartDialogsVideoCommandsOpenTheirVideos) {
    PWPreference().Save(pw::help_videos::kHostKey, std::string("127.0.0.1:9"));
    for (const int command : {50047, 50048, 50049}) {
        EXPECT_TRUE(PWInternetCommandHandler::HasCommandURL(command));
        PWInternetCommandHandler::HandleInternetCommand(command);
    }
    EXPECT_THAT(launcher.Opened(),
                ElementsAre("https://127.0.0.1:9/qs13", "https://127.0.0.1:9/sf13", "https://127.0.0.1:9/wn13"));
}

TEST_F(HelpVideos, ThePlayerAndTheWelcomeVideosGoToTheBrowser) {
    PWPersona::OpenQuickStartVideo();
    EXPECT_THAT(launcher.Opened(), IsEmpty()) << "no host, no page";

    PWPreference().Save(pw::help_videos::kMediaHostKey, std::string("127.0.0.1:9"));
    PWPersona::OpenQuickStartVideo();
    PWPersona::OpenWhatsNewVideo();
    EXPECT_THAT(launcher.Opened(), ElementsAre("https://127.0.0.1:9/13/3/media/quick_start.html",
                                               "https://127.0.0.1:9/13/3/media/whats_new.html"));
    EXPECT_EQ(PWVideoPlayer::GetInstance()->GetSize(), (PWGenericDimension<int>{600, 372}));

    PWVideoPlayer::ClearInstance();
    PWPersona::OpenQuickStartVideo();
    EXPECT_EQ(launcher.Opened().size(), 2U) << "without a player, nothing plays";
    PWVideoPlayer::SetInstance(PWVideoPlayer::CreateDefaultInstance());
}
