#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/prefs/PWAppPrefs.h"
#include "speech/PWAssignVoicesCommand.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/PWSpeechOutput.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/PWTextToSpeechPlayer.h"
#include "speech/premium/PWPremiumVoices.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXSPDocument.h"

namespace {

using State = PWTextToSpeechPlayer::State;

class RefreshOnFinish final : public PWObserver {
public:
    RefreshOnFinish() { pw::Notifications().AddObserver(this, speech::kFinishedSpeaking); }
    void Notify(const PWNotification&) override { PXCommandRouter::Get().CommandStatesChanged(); }
};

constexpr char kNoActor[] = "There is no actor to read this.";
constexpr char kNoActorDetail[] = "Give the characters and the narrator actors in Assign Voices.";
constexpr char kExportExtension[] = "mp3";
constexpr char kExportFilter[] = "MP3 Files (*.mp3)|*.mp3|All Files (*.*)|*.*|";

/// The entries of the table read's choice of voices, in the order of kTableReadVoicesCommands.
constexpr std::pair<std::string_view, std::string_view> kVoiceLevels[] = {
    {"standard", "Standard Voices"},
    {"premium", "Premium Voices"},
};

/// The premium voices come from the gateway that the writer has set; without one there are none to offer.
bool HasPremiumVoices() {
    return !PWPremiumVoices::GetTableReadURL().empty();
}

int CurrentVoiceLevel() {
    return HasPremiumVoices() && PWAppPrefs::GetTableReadVoicesLevel() == kVoiceLevels[1].first ? 1 : 0;
}

PWContextMenuItems ListVoiceLevels() {
    PWContextMenuItems items;
    for (int index = 0; index < (HasPremiumVoices() ? std::ssize(kVoiceLevels) : 1); ++index) {
        items.push_back(MakeCommandItem(std::string(kVoiceLevels[index].second), kTableReadVoicesCommands.At(index),
                                        true, index == CurrentVoiceLevel()));
    }
    return items;
}

void EnableWithSpeech(PWCommandUIObject& ui) {
    ui.Enable(PWTextToSpeechEngine::IsTextToSpeechAvailable());
}

/// A read that nobody could hear is not begun: the writer is told why, rather than shown a read going on in silence.
bool SaidWhyNothingCanBeHeard() {
    const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine();
    const std::string silence = engine ? engine->GetSilenceReason() : std::string();
    if (silence.empty())
        return false;
    PWDialogFactory::Message(kSpeechCannotBeHeard, silence, DialogChoices::OK, kWarningDialogType);
    return true;
}

} // namespace

std::shared_ptr<PWTextToSpeechPlayer> PXSPDocument::GetPlayer() {
    if (!mPlayer && PWTextToSpeechEngine::IsTextToSpeechAvailable() && PWTextToSpeechEngine::GetTextToSpeechEngine()) {
        mPlayer = std::make_shared<PWTextToSpeechPlayer>();
        mSpeechListener = std::make_unique<RefreshOnFinish>();
    }
    return mPlayer;
}

void PXSPDocument::StartReading() {
    const std::shared_ptr<PWTextToSpeechPlayer> player = GetPlayer();
    // A read that is still loading its voices ignores the press, which leaves nothing of its own to warn about.
    if (!player || player->IsLoadingCatalogue())
        return;
    if (player->IsPaused()) {
        player->Resume();
        return;
    }
    if (SaidWhyNothingCanBeHeard())
        return;
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    const PWTextDisplay* display = displays ? displays->GetActiveTextDisplay() : nullptr;
    bool started = true;
    if (display && !display->GetSelection().IsEmpty())
        started = player->Play(PWSelectionRangeSpec());
    else if (player->GetState() == State::Stopped)
        started = player->Play(PWSelectionRangeSpec());
    if (!started)
        SayWhyNothingIsHeard(*player);
}

void PXSPDocument::StepReading(void (PWTextToSpeechPlayer::*step)()) {
    const std::shared_ptr<PWTextToSpeechPlayer> player = GetPlayer();
    if (!player || player->IsLoadingCatalogue() || SaidWhyNothingCanBeHeard())
        return;
    ((*player).*step)();
    // A step that reads nothing leaves the player stopped, as Play does.
    if (player->GetState() == State::Stopped)
        SayWhyNothingIsHeard(*player);
}

void PXSPDocument::SayWhyNothingIsHeard(const PWTextToSpeechPlayer& player) {
    // Nothing to hear because nobody in the cast can read it: the writer is told why, not left with silence. Past the
    // end of the script there is simply nothing to read, and nothing is said.
    if (player.LackedAnActor())
        PWDialogFactory::Message(kNoActor, kNoActorDetail, DialogChoices::OK, kWarningDialogType);
}

void PXSPDocument::ExportTableRead() {
    const std::shared_ptr<PWTextToSpeechPlayer> player = GetPlayer();
    PWCommonDialogFactory* dialogs = PWCommonDialogFactory::GetInstance();
    // As the read's other presses are: the read that loads the voices drops the export's audio once they are in.
    if (!player || !dialogs || player->IsLoadingCatalogue())
        return;
    const PWFileSpec proposed = player->GetDefaultExportFile();
    const auto dialog = dialogs->CreateSaveAsDialog(proposed.GetFullPath(), kExportExtension, kExportFilter);
    if (!dialog || !dialog->DoModal())
        return;
    const std::string path = dialog->GetFileSpec().GetFullPath();
    if (!path.empty())
        player->ExportTableRead(PWTextToSpeechPlayer::WithMP3Extension(path));
}

void PXSPDocument::AddSpeechCommands() {
    using enum CommandId;
    const auto withPlayer = [this](void (PWTextToSpeechPlayer::*operation)()) {
        return [this, operation] {
            if (const std::shared_ptr<PWTextToSpeechPlayer> player = GetPlayer())
                ((*player).*operation)();
        };
    };
    // Start and Pause are each offered only where they do something: Start while nothing is heard, Pause while it is.
    const auto isPlaying = [this] { return mPlayer && mPlayer->GetState() == State::Playing; };
    mCommands.On(
        StartReading, [this] { this->StartReading(); },
        [isPlaying](PWCommandUIObject& ui) {
            ui.Enable(PWTextToSpeechEngine::IsTextToSpeechAvailable() && !isPlaying());
        });
    // The ribbon's one button pauses while a read goes on.
    mCommands.On(
        SpeechControl,
        [this] {
            if (mPlayer && mPlayer->GetState() == State::Playing)
                mPlayer->Pause();
            else
                this->StartReading();
        },
        [this](PWCommandUIObject& ui) {
            EnableWithSpeech(ui);
            const bool playing = mPlayer && mPlayer->GetState() == State::Playing;
            ui.SetText(playing ? "&Pause" : "&Play");
            ui.SetPictureOf(playing ? PauseReading : SpeechControl);
        });
    // Pause acts on a read that is heard. Stop stays offered, so that a paused read can be given up and the next Play
    // reads from the caret. The paragraph steps stay offered too: from a stopped read they start reading at the
    // paragraph after or before the one last read.
    mCommands.On(PauseReading, withPlayer(&PWTextToSpeechPlayer::Pause), [isPlaying](PWCommandUIObject& ui) {
        ui.Enable(PWTextToSpeechEngine::IsTextToSpeechAvailable() && isPlaying());
    });
    mCommands.On(StopReading, withPlayer(&PWTextToSpeechPlayer::Stop), EnableWithSpeech);
    mCommands.On(
        NextParagraph, [this] { StepReading(&PWTextToSpeechPlayer::FastForward); }, EnableWithSpeech);
    mCommands.On(
        PreviousParagraph, [this] { StepReading(&PWTextToSpeechPlayer::Rewind); }, EnableWithSpeech);
    mCommands.On(
        ReadAlong,
        [this] {
            if (const std::shared_ptr<PWTextToSpeechPlayer> player = GetPlayer())
                player->SetReadAlong(!player->IsReadAlong());
        },
        [this](PWCommandUIObject& ui) {
            EnableWithSpeech(ui);
            ui.SetCheck(!mPlayer || mPlayer->IsReadAlong());
        });
    mCommands.Bind({AssignVoices}, [](CommandId) { return PWCommand::Make<PWAssignVoicesCommand>(); });
    mCommands.On(
        CommandId::ExportTableRead, [this] { this->ExportTableRead(); }, EnableWithSpeech);

    // Which voices the next read speaks with: any entry after the first is the premium voices.
    mCommands.OnList(TableReadVoices, ListVoiceLevels);
    mCommands.OnUpdate({TableReadVoices}, [](PWCommandUIObject& ui) {
        EnableWithSpeech(ui);
        ui.SetText(std::string(kVoiceLevels[CurrentVoiceLevel()].second));
    });
    mCommands.OnRange(
        kTableReadVoicesCommands,
        [](int index) { PWAppPrefs::SetTableReadVoicesLevel(std::string(kVoiceLevels[index > 0 ? 1 : 0].first)); },
        [](PWCommandUIObject& ui) {
            EnableWithSpeech(ui);
            ui.SetRadio(kTableReadVoicesCommands.IndexOf(ui.GetCommandId()) == CurrentVoiceLevel());
        });
}
