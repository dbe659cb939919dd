#include "tests/speech/support/PlayerTest.h"

#include "core/async/PWAsync.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCharacter.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/text/PWSPText.h"
#include "speech/PWSpeechNotifications.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

std::unique_ptr<PWDisplayMgr> MakeDisplays(OneScriptWindow*& displays) {
    auto made = std::make_unique<OneScriptWindow>();
    displays = made.get();
    return made;
}

} // namespace

PlayerTest::PlayerTest() : mDisplayMgr(MakeDisplays(mDisplays)) {
    const ScopedEnvironment all("LC_ALL", "en_US.UTF-8");
    auto output = std::make_unique<ClipLog>();
    mClips = output->mClips;
    mOnStart = output->mOnStart;
    mKeep = output->mKeep;
    mNoted = output->mNoted;
    mMostLive = output->mMostLive;
    mEngine = std::make_unique<PWTextToSpeechEngine>(std::move(output));
}

PlayerTest::~PlayerTest() {
    mPlayer.reset();
    mEngine.reset();
    mDisplays->pane = nullptr;
}

void PlayerTest::OpenScript(const Paragraphs& paragraphs) {
    mDisplays->pane = nullptr;
    Open(paragraphs);
    mDisplays->pane = &Pane();
    Script().GetActorList() = {PWActor("MARA VOICE", kMaraVoice), PWActor("OTIS VOICE", kOtisVoice),
                               PWActor("NARRATOR VOICE", kNarratorVoice)};
    PWCharacter mara("MARA");
    mara.SetActor("Mara Voice");
    PWCharacter otis("Otis");
    otis.SetActor("OTIS VOICE");
    Script().GetCharacterList() = {mara, otis};
    PWCharacter narrator("Narrator");
    narrator.SetActor("NARRATOR VOICE");
    Script().GetVoicePrefs().SetNarratorCharacter(narrator);
    // A window makes its player when it is first asked to read, over the display that is then in front.
    if (!mPlayer)
        mPlayer = std::make_shared<PWTextToSpeechPlayer>();
}

void PlayerTest::KeepNoClips() {
    *mKeep = false;
    mClips->clear();
}

std::vector<std::string> PlayerTest::DescribeQueue() const {
    std::vector<std::string> described;
    for (const auto& clip : mPlayer->GetQueue())
        described.push_back(clip->GetVoice().GetID() + ": " + clip->text);
    return described;
}

void PlayerTest::RunUntil(const std::function<bool()>& condition) {
    constexpr int kTries = 3000;
    constexpr PWTicks kStep = 500;
    for (int i = 0; i < kTries && !condition(); ++i) {
        scheduler.Advance(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PlayerTest::FinishExports() {
    std::promise<void> written;
    pw::async::DispatchOnSerialQueue(speech::kExportQueue, [&written] { written.set_value(); });
    written.get_future().wait();
    // The UI thread runs what is posted to it in order, so whatever the exports posted runs before this.
    bool settled = false;
    pw::async::RunOnMainThreadAsync([&settled] { settled = true; });
    RunUntil([&] { return settled; });
    ASSERT_TRUE(settled);
}

std::vector<std::string> PlayerTest::PlayToEnd() {
    std::vector<std::string> selections;
    *mOnStart = [&] { selections.push_back(Selected()); };
    RunUntil([&] { return mPlayer->GetState() == PWTextToSpeechPlayer::State::Stopped; });
    *mOnStart = nullptr;
    return selections;
}
