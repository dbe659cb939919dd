#include "speech/PXTextToSpeechEngineImp.h"

#include "core/async/PWAsync.h"
#include "core/strings/PWStringUtils.h"
#include "speech/PWMP3Decoding.h"
#include "speech/PWSilentSpeechOutput.h"
#include "speech/PWTextToSpeechException.h"
#include "speech/PXEspeakVoices.h"
#include "speech/PXSpeechLibraries.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <future>

namespace {

constexpr std::array kWordsPerMinute{80, 120, 175, 250, 350};
constexpr std::array kPitchLevels{10, 30, 50, 70, 90};
constexpr const char* kPlainLocaleLanguage = "en-us";

template <typename Scale, std::size_t N>
int Lookup(const std::array<int, N>& table, Scale value) {
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(value));
    return index < N ? table[index] : table.back();
}

/// Runs the work on the synthesis queue and waits for its result. Work that the queue drops, at shut-down,
/// counts as a synthesiser that is not there.
template <typename Work>
auto RunOnSynthesisQueue(Work work) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    auto result = task->get_future();
    pw::async::DispatchOnSerialQueue(PXTextToSpeechEngineImp::kSynthesisQueue, [task] { (*task)(); });
    try {
        return result.get();
    } catch (const std::future_error&) {
        throw PWTextToSpeechException();
    }
}

} // namespace

/// One text on its way through espeak-ng, on the synthesis queue.
struct PXTextToSpeechEngineImp::Synthesis {
    struct EspeakWord {
        int position; ///< In code points, from 1.
        int length;
        int milliseconds;
    };

    std::uint32_t speech = 0;
    std::shared_ptr<const std::atomic<std::uint32_t>> current;
    std::string text;
    std::string voice;
    std::string fallbackVoice;
    int wordsPerMinute = 0;
    int pitch = 0;

    std::shared_ptr<PWSpeechClip> clip = std::make_shared<PWSpeechClip>();
    std::vector<EspeakWord> words;

    /// The one being synthesised. Only the synthesis queue's thread touches it.
    static inline Synthesis* sRunning = nullptr;

    [[nodiscard]] bool IsDropped() const { return current->load() != speech; }

    static int Receive(short* samples, int count, espeak_EVENT* events) {
        Synthesis* self = sRunning;
        if (!self)
            return 1;
        if (samples && count > 0)
            self->clip->samples.insert(self->clip->samples.end(), samples, samples + count);
        for (const espeak_EVENT* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
            if (event->type == espeakEVENT_WORD)
                self->words.push_back({event->text_position, event->length, event->audio_position});
        }
        return self->IsDropped() ? 1 : 0; // 1 asks espeak-ng to give up.
    }

    /// espeak-ng counts code points; the engine's callers count UTF-16 units.
    void PlaceWords() {
        const std::u16string wide = PWStringUtils::GetWStringFromUTF8(text);
        std::vector<int> unitOfCodePoint;
        for (std::size_t unit = 0; unit < wide.size(); ++unit) {
            unitOfCodePoint.push_back(static_cast<int>(unit));
            if (PWStringUtils::IsHighSurrogate(wide[unit]) && unit + 1 < wide.size())
                ++unit;
        }
        unitOfCodePoint.push_back(static_cast<int>(wide.size()));
        const auto unitAt = [&](int codePoint) {
            return unitOfCodePoint[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(codePoint, 0)), 0,
                                                           unitOfCodePoint.size() - 1)];
        };
        for (const EspeakWord& word : words) {
            const int start = word.position - 1;
            const PWGenericRange<int> range(unitAt(start), unitAt(start + std::max(word.length, 0)));
            // A mark that is no word, as at the end of the text, is not told.
            if (range.IsEmpty())
                continue;
            const std::int64_t frame = std::int64_t{word.milliseconds} * clip->sampleRate / 1000;
            clip->words.push_back({range, std::clamp<std::int64_t>(frame, 0, clip->GetFrameCount())});
        }
        std::ranges::stable_sort(clip->words, {}, &PWSpeechClip::Word::frame);
    }

    void Run(int sampleRate) {
        clip->sampleRate = sampleRate;
        if (IsDropped())
            return;
        const PXEspeak& espeak = *PXEspeak::Get();
        if (espeak.setVoiceByName(voice.c_str()) != EE_OK)
            espeak.setVoiceByName(fallbackVoice.c_str());
        espeak.setParameter(espeakRATE, wordsPerMinute, 0);
        espeak.setParameter(espeakPITCH, pitch, 0);
        sRunning = this;
        espeak.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        sRunning = nullptr;
        PlaceWords();
    }
};

namespace {

/// The synthesiser's sample rate, kept by the queue that owns it; 0 until it has started. Once started it stays
/// for the life of the process: espeak-ng 1.51 does not shut down cleanly a second time.
int gSampleRate = 0;

/// The sample rate, or 0. espeak_Initialize() would end the process when its data is missing; these report it.
int StartSynthesiser() {
    if (gSampleRate > 0)
        return gSampleRate;
    const PXEspeak& espeak = *PXEspeak::Get();
    espeak.initializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak.initialize(&context);
    if (context)
        espeak.clearErrorContext(&context);
    if (status != ENS_OK || espeak.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        espeak.terminate();
        return 0;
    }
    espeak.setSynthCallback(&PXTextToSpeechEngineImp::Synthesis::Receive);
    gSampleRate = espeak.getSampleRate();
    return gSampleRate;
}

} // namespace

PXTextToSpeechEngineImp::PXTextToSpeechEngineImp(std::unique_ptr<PWSpeechOutput> output)
    : mOutput(output ? std::move(output) : std::make_unique<PWSilentSpeechOutput>()) {
    // The library is loaded here, on the UI thread, where its absence can be told.
    if (!PXEspeak::Get())
        throw PWTextToSpeechException();
    const std::string language = GetUserLanguage();
    mVoices = RunOnSynthesisQueue([&language] {
        if (StartSynthesiser() <= 0)
            throw PWTextToSpeechException();
        return pw::speech::ArrangeVoices(language, pw::speech::ListEspeakLanguageVoices(),
                                         pw::speech::ListEspeakVariants());
    });
    if (mVoices.empty())
        throw PWTextToSpeechException();
    mSelf = std::make_shared<PXTextToSpeechEngineImp*>(this);
    mOutput->SetHeardHandler([this] { ClipHeard(); });
}

PXTextToSpeechEngineImp::~PXTextToSpeechEngineImp() {
    mSelf.reset();
    DropSpeech();
}

int PXTextToSpeechEngineImp::GetWordsPerMinute(PWVoiceSpec::Speed speed) {
    return Lookup(kWordsPerMinute, speed);
}

int PXTextToSpeechEngineImp::GetPitchLevel(PWVoiceSpec::Pitch pitch) {
    return Lookup(kPitchLevels, pitch);
}

std::string PXTextToSpeechEngineImp::GetUserLanguage() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            locale = value;
            break;
        }
    }
    // "en_US.UTF-8@euro" is "en-us".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return kPlainLocaleLanguage;
    std::ranges::replace(locale, '_', '-');
    std::ranges::transform(locale, locale.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return locale;
}

const PXTextToSpeechEngineImp::Voice* PXTextToSpeechEngineImp::FindVoice(const std::string& id) const {
    const auto voice = std::ranges::find(mVoices, id, &Voice::id);
    return voice == mVoices.end() ? nullptr : &*voice;
}

std::vector<std::string> PXTextToSpeechEngineImp::GetVoices(Gender gender, Age age) const {
    const bool anyGender = gender == Gender::Neutral || gender == Gender::All;
    // An age off the scale, as a damaged file may hold, asks for adults.
    const auto ageValue = static_cast<std::int32_t>(age);
    if (ageValue < static_cast<std::int32_t>(Age::Toddler) || ageValue > static_cast<std::int32_t>(Age::All))
        age = Age::Adult;
    std::vector<std::string> ids;
    for (const Voice& voice : mVoices) {
        if ((anyGender || voice.gender == gender) && (age == Age::All || voice.age == age))
            ids.push_back(voice.id);
    }
    return ids;
}

std::string PXTextToSpeechEngineImp::GetVoiceName(const std::string& id) const {
    const Voice* voice = FindVoice(id);
    return voice ? voice->name : std::string();
}

std::string PXTextToSpeechEngineImp::GetVoiceIDFromName(const std::string& name) const {
    const auto voice = std::ranges::find(mVoices, name, &Voice::name);
    return voice == mVoices.end() ? std::string() : voice->id;
}

PWVoiceSpec::Age PXTextToSpeechEngineImp::GetVoiceAge(const std::string& id) const {
    const Voice* voice = FindVoice(id);
    return voice ? voice->age : Age::All;
}

PWVoiceSpec::Gender PXTextToSpeechEngineImp::GetVoiceGender(const std::string& id) const {
    const Voice* voice = FindVoice(id);
    return voice ? voice->gender : Gender::All;
}

void PXTextToSpeechEngineImp::DropSpeech() {
    mSpeech->fetch_add(1);
    mTimer.reset();
    mOutput->Stop();
    mClip.reset();
    mNextWord = 0;
    mClipHeard = false;
    mSynthesising = false;
}

void PXTextToSpeechEngineImp::SpeakText(const std::string& text, const PWVoiceSpec& voice,
                                        const std::shared_ptr<PWSpeechCallbackObject>& callback) {
    DropSpeech();
    mCallback.Attach(callback);
    mSynthesising = true;

    auto synthesis = std::make_shared<Synthesis>();
    synthesis->speech = mSpeech->load();
    synthesis->current = mSpeech;
    synthesis->text = text;
    // An id that names no voice is spoken by the first one, as the platform's default.
    synthesis->voice = FindVoice(voice.GetID()) ? voice.GetID() : mVoices.front().id;
    synthesis->fallbackVoice = mVoices.front().id;
    synthesis->wordsPerMinute = GetWordsPerMinute(voice.GetSpeed());
    synthesis->pitch = GetPitchLevel(voice.GetPitch());

    pw::async::DispatchOnSerialQueue(kSynthesisQueue, [synthesis, self = std::weak_ptr(mSelf)] {
        synthesis->Run(gSampleRate);
        if (synthesis->IsDropped())
            return;
        pw::async::RunOnMainThreadAsync([synthesis, self] {
            if (const auto engine = self.lock())
                (*engine)->ClipReady(synthesis->speech, synthesis->clip);
        });
    });
}

void PXTextToSpeechEngineImp::SpeakPremiumText(const std::string& path,
                                               const std::shared_ptr<PWSpeechCallbackObject>& callback) {
    // No file is no speech: nothing starts, and nothing that plays stops.
    if (path.empty())
        return;
    DropSpeech();
    mCallback.Attach(callback);
    mSynthesising = true;
    // Decoding is quick, and the caller may delete the file as soon as this returns.
    auto clip = std::make_shared<const PWSpeechClip>(pw::speech::DecodeMP3File(path));
    pw::async::RunOnMainThreadAsync([speech = mSpeech->load(), clip, self = std::weak_ptr(mSelf)] {
        if (const auto engine = self.lock())
            (*engine)->ClipReady(speech, clip);
    });
}

void PXTextToSpeechEngineImp::ClipReady(std::uint32_t speech, std::shared_ptr<const PWSpeechClip> clip) {
    if (speech != mSpeech->load() || !mSynthesising)
        return;
    mSynthesising = false;
    mClip = std::move(clip);
    mNextWord = 0;
    mClipHeard = false;
    mOutput->Start(mClip, mPaused);
    if (!mPaused)
        StartWordClock();
}

void PXTextToSpeechEngineImp::StartWordClock() {
    const std::int64_t rate = std::max(mClip->sampleRate, 1);
    mClipClockStart = PWClock::Now() - mOutput->GetPlayedFrames() * PWClock::kTicksPerSecond / rate;
    ScheduleNextWord();
}

void PXTextToSpeechEngineImp::ScheduleNextWord() {
    mTimer.reset();
    // Words that nobody follows are told with the end, so the clip plays through without waking the program.
    const auto callback = mCallback.GetPlug();
    if (!callback || !callback->FollowsWords() || mNextWord >= mClip->words.size())
        return;
    // The first tick at which the word's frame counts as played.
    const std::int64_t rate = std::max(mClip->sampleRate, 1);
    const PWTicks due = mClipClockStart + (mClip->words[mNextWord].frame * PWClock::kTicksPerSecond + rate - 1) / rate;
    const auto delay = static_cast<int>(std::max<PWTicks>(due - PWClock::Now(), 0));
    mTimer = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, delay);
}

bool PXTextToSpeechEngineImp::TellWordsUpTo(std::int64_t frame) {
    const std::uint32_t speech = mSpeech->load();
    while (mNextWord < mClip->words.size() && mClip->words[mNextWord].frame <= frame) {
        const PWGenericRange<int> word = mClip->words[mNextWord++].range;
        if (const auto callback = mCallback.GetPlug())
            callback->WordBoundary(word);
        // The callback may have stopped, paused or replaced the speech.
        if (speech != mSpeech->load() || mPaused || !mClip)
            return false;
    }
    return true;
}

void PXTextToSpeechEngineImp::ClipHeard() {
    if (!mClip)
        return;
    if (mPaused) {
        mClipHeard = true;
        return;
    }
    mTimer.reset();
    if (TellWordsUpTo(mClip->GetFrameCount()))
        FinishSpeech();
}

void PXTextToSpeechEngineImp::PerformAction() {
    mTimer.reset();
    if (!mClip || mPaused)
        return;
    if (mClipHeard) {
        ClipHeard();
        return;
    }
    const std::int64_t rate = std::max(mClip->sampleRate, 1);
    if (TellWordsUpTo((PWClock::Now() - mClipClockStart) * rate / PWClock::kTicksPerSecond))
        ScheduleNextWord();
}

void PXTextToSpeechEngineImp::FinishSpeech() {
    DropSpeech();
    const auto callback = mCallback.GetPlug();
    mCallback.Attach(nullptr);
    if (callback)
        callback->FinishedSpeaking();
}

void PXTextToSpeechEngineImp::StopSpeaking() {
    mCallback.Attach(nullptr);
    Resume();
    DropSpeech();
}

void PXTextToSpeechEngineImp::Pause() {
    if (mPaused || !IsSpeaking())
        return;
    mOutput->Suspend();
    mTimer.reset();
    mPaused = true;
}

void PXTextToSpeechEngineImp::Resume() {
    if (!mPaused)
        return;
    mPaused = false;
    mOutput->Resume();
    if (!mClip)
        return;
    if (mClipHeard)
        mTimer = PWPeriodicActionFactory::GetInstance()->CreateOneShotTimerInvoker(this, 0);
    else
        StartWordClock();
}
