#include "speech/qt/PXAudioSinkSpeechOutput.h"

#include "core/PWImmortal.h"
#include "core/files/PWModules.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "speech/PWSoundLibrary.h"

#include <QTimer>

namespace {

constexpr char kNoOutputDevice[] = "There are no speakers or headphones to play it on. Connect some, or turn on a "
                                   "sound output in the desktop's sound settings, and press Play again.";
constexpr char kRefusedFormat[] = "The sound output will not take speech at %1 samples a second, and the read goes "
                                  "on in silence. Choose another sound output in the desktop's sound settings.";
constexpr char kNoSoundModule[] = "Penwick could not load its sound module; the log in its data folder says why.";

/// Null, once the reason is in the log, when the module cannot be loaded.
const PWSoundLibrary* FindLibrary() {
    static const PWSoundLibrary* const library = [] {
        std::string failure;
        auto* const entry = reinterpret_cast<PWGetSoundLibraryEntry*>(
            pw::modules::FindEntry(kSoundModule, kSoundLibraryEntry, failure));
        if (!entry) {
            pw::Notifications().PostNotification(
                PWLogErrorMessage("Sound is not available, and the table read cannot be heard: " + failure, {}));
            return static_cast<const PWSoundLibrary*>(nullptr);
        }
        return entry();
    }();
    return library;
}

struct DeviceCheck {
    std::function<bool()> answer;
};

} // namespace

PXAudioSinkSpeechOutput::PXAudioSinkSpeechOutput() {
    mSilent.SetHeardHandler([this] { TellHeard(); });
}

PXAudioSinkSpeechOutput::~PXAudioSinkSpeechOutput() {
    Stop();
}

PWAudibleOutput* PXAudioSinkSpeechOutput::GetAudible() {
    if (!mAudibleTried) {
        mAudibleTried = true;
        if (const PWSoundLibrary* library = FindLibrary())
            mAudible = library->MakeOutput();
    }
    return mAudible.get();
}

void PXAudioSinkSpeechOutput::Start(std::shared_ptr<const PWSpeechClip> clip, bool suspended) {
    Stop();
    // A clip with nothing to hear needs no sound output, nor its module.
    if (clip && !clip->samples.empty()) {
        if (PWAudibleOutput* audible = GetAudible()) {
            mPlaysAudibly = audible->Start(clip, suspended, [this] { TellHeard(); });
            if (mPlaysAudibly)
                mRefusalTold = false;
            else if (!mRefusalTold && mRefused && HasOutputDevice()) {
                // With an output there, it refused this clip's format: silence that nobody had been told of.
                mRefusalTold = true;
                std::string reason = kRefusedFormat;
                reason.replace(reason.find("%1"), 2, std::to_string(clip->sampleRate));
                QTimer::singleShot(0, [told = mRefused, reason] { told(reason); });
            }
        }
    }
    if (!mPlaysAudibly)
        mSilent.Start(std::move(clip), suspended);
}

void PXAudioSinkSpeechOutput::Stop() {
    if (mPlaysAudibly)
        mAudible->Stop();
    mPlaysAudibly = false;
    mSilent.Stop();
}

void PXAudioSinkSpeechOutput::Suspend() {
    if (mPlaysAudibly)
        mAudible->Suspend();
    else
        mSilent.Suspend();
}

void PXAudioSinkSpeechOutput::Resume() {
    if (mPlaysAudibly)
        mAudible->Resume();
    else
        mSilent.Resume();
}

bool PXAudioSinkSpeechOutput::HasOutputDevice() {
    if (const std::function<bool()>& check = pw::Immortal<DeviceCheck>().answer)
        return check();
    const PWSoundLibrary* library = FindLibrary();
    return library && library->HasOutputDevice();
}

void PXAudioSinkSpeechOutput::SetDeviceCheck(std::function<bool()> check) {
    pw::Immortal<DeviceCheck>().answer = std::move(check);
}

std::string PXAudioSinkSpeechOutput::GetSilenceReason() const {
    if (HasOutputDevice())
        return {};
    if (!FindLibrary())
        return kNoSoundModule;
    return kNoOutputDevice;
}

bool PXAudioSinkSpeechOutput::IsAudible() const {
    return mPlaysAudibly;
}

std::int64_t PXAudioSinkSpeechOutput::GetPlayedFrames() const {
    return mPlaysAudibly ? mAudible->GetPlayedFrames() : mSilent.GetPlayedFrames();
}
