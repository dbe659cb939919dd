#include "speech/PWTextToSpeechPlayer.h"

#include "core/PWImmortal.h"
#include "core/PWScopedHandler.h"
#include "core/async/MainLoop.h"
#include "core/async/PWAsync.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "panes/PaneNotifications.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWUserLiason.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/elements/PWCharacterElement.h"
#include "script/elements/PWElementList.h"
#include "script/text/PWSPText.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/premium/PWPremiumVoices.h"
#include "tables/ScriptWords.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

/// The part of the range that lies within the bounds; the flag is dropped.
PWGenericRange<int> CutTo(const PWGenericRange<int>& range, const PWGenericRange<int>& bounds) {
    const int start = std::max(range.start, bounds.start);
    return {start, std::max(start, std::min(range.end, bounds.end))};
}

/// The paragraphs that Play visits before it speaks the first clip, and then at each idle moment of the event loop
/// until the queue is built: small enough that a stretch stays short, large enough that a short script is built at
/// once.
constexpr std::size_t kFirstStretchParagraphs = 64;
constexpr std::size_t kParagraphsPerTurn = 2000;
/// How often stretches may run while the program is otherwise idle: one each millisecond.
constexpr double kStretchesPerSecond = 1000;

bool EndsSentence(char16_t unit) {
    return unit == u'.' || unit == u'?' || unit == u'!';
}

/// Where an offset lies after `delta` units were inserted at `at`, or with a negative `delta` deleted from there.
/// What was inserted at the offset itself comes after it; what lay in a deletion goes to its start.
int AfterEdit(int offset, int at, int delta) {
    if (delta >= 0)
        return offset > at ? offset + delta : offset;
    if (offset <= at)
        return offset;
    return std::max(at, offset + delta);
}

void MoveWithEdit(PWGenericRange<int>& range, int at, int delta) {
    range.start = AfterEdit(range.start, at, delta);
    range.end = std::max(range.start, AfterEdit(range.end, at, delta));
}

} // namespace

PWTextToSpeechPlayer::PWTextToSpeechPlayer()
    : mDisplay(PWDisplayMgr::ActiveTextDisplay()), mEngine(PWTextToSpeechEngine::GetTextToSpeechEngine()) {
    pw::Notifications().AddObserver(this, speech::kEditingVoices);
    pw::Notifications().AddObserver(this, notifications::kTextPaneDestroyed);
    pw::Notifications().AddObserver(this, notifications::kScriptDestroyed);
}

PWTextToSpeechPlayer::~PWTextToSpeechPlayer() {
    pw::Notifications().RemoveObserver(this);
    ListenToEditsOf(nullptr);
    if (mState != State::Stopped && mEngine && DrivesEngine())
        mEngine->StopSpeaking();
    mState = State::Stopped;
    if (sReader == this)
        sReader = nullptr;
}

PWSPText* PWTextToSpeechPlayer::GetSPText() const {
    return mDisplay ? dynamic_cast<PWSPText*>(mDisplay->GetStyledText()) : nullptr;
}

const PWVoiceSpec& PWTextToSpeechPlayer::AudioRange::GetVoice() const {
    struct DefaultVoice {
        const PWVoiceSpec spec;
    };
    return voice ? *voice : pw::Immortal<DefaultVoice>().spec;
}

// ---- Transport

bool PWTextToSpeechPlayer::Play(const PWRangeSpec& range) {
    if (mLoadingCatalogue)
        return false;
    TakeEngine();
    mDisplay = PWDisplayMgr::ActiveTextDisplay();
    mEngine = PWTextToSpeechEngine::GetTextToSpeechEngine();
    PWSPText* text = GetSPText();
    ListenToEditsOf(text ? text->GetScript() : nullptr);
    if (text)
        mCurrentRange = mPosition = text->GetRange(range);
    mFailuresTold.clear();
    // The first clips go to the synthesiser before the rest of the queue is built, so that the first sound does
    // not wait for the whole script.
    const bool queued = StartQueue(range);
    // Loading the premium voices lets the window run: another script may have begun to read meanwhile, and the read
    // asked for last is the one heard.
    if (sReader != this) {
        DropQueueBuild();
        mState = State::Stopped;
        return false;
    }
    if (queued)
        std::ignore = ExtendQueue(kFirstStretchParagraphs, true);
    mState = State::Playing;
    const bool speaking = SpeakNext();
    ScheduleQueueBuild();
    return speaking;
}

void PWTextToSpeechPlayer::PlayAll() {
    if (mLoadingCatalogue)
        return;
    const PWSPText* text = GetSPText();
    mCurrentRange = {0, text ? text->GetLength() : 0};
    // Play builds a new queue, so the old one need not be finished.
    DropQueueBuild();
    Stop();
    Play(PWRangeSpec(mCurrentRange));
}

void PWTextToSpeechPlayer::Stop() {
    if (mLoadingCatalogue)
        return;
    // What the engine speaks for another script's read is that read's own.
    const bool drives = DrivesEngine();
    if (mState != State::Stopped && mEngine && drives)
        mEngine->StopSpeaking();
    // The queue is kept whole, as if Play had built it at once.
    FinishQueue();
    // Premium audio that has not been asked for yet will not be.
    if (drives)
        pw::async::CancelDispatchPool(speech::kVoicePool);
    mAwaited.reset();
    mState = State::Stopped;
}

void PWTextToSpeechPlayer::Pause() {
    if (mLoadingCatalogue)
        return;
    if (IsPaused())
        return;
    if (mEngine && DrivesEngine())
        mEngine->Pause();
    mState = State::Paused;
}

void PWTextToSpeechPlayer::Resume() {
    if (mLoadingCatalogue)
        return;
    if (!IsPaused())
        return;
    if (mEngine)
        mEngine->Resume();
    mState = State::Playing;
    // A clip whose audio came during the pause is spoken now.
    if (mAwaited && mAwaited->audioRequest && mAwaited->audioRequest->IsSettled())
        AudioArrived(mAwaited);
}

bool PWTextToSpeechPlayer::IsPaused() const {
    // The engine's pause is that of the read it speaks. Waiting for a clip's audio is part of speaking it, so a
    // pause then holds too.
    return (mEngine && DrivesEngine() && mEngine->IsPaused()) || (mAwaited && mState == State::Paused);
}

void PWTextToSpeechPlayer::TakeEngine() {
    if (sReader && sReader != this && sReader->mState != State::Stopped)
        sReader->Stop();
    sReader = this;
}

void PWTextToSpeechPlayer::MoveToEnd() {
    const PWSPText* text = GetSPText();
    const int end = text ? text->GetLength() : 0;
    mCurrentRange = {end, end};
}

PWSPText* PWTextToSpeechPlayer::StopToMove() {
    if (mLoadingCatalogue)
        return nullptr;
    DropQueueBuild();
    Stop();
    return GetSPText();
}

void PWTextToSpeechPlayer::FastForward() {
    PWSPText* text = StopToMove();
    if (!text)
        return;
    const int next = text->GetRange(PWParagraphRangeSpec(ParagraphMode::WithMark, PWRangeSpec(mPosition.start))).end;
    mPosition = {next, next};
    text->SetEngineSelection(PWRangeSpec(next));
    Play(PWRangeSpec(next));
}

void PWTextToSpeechPlayer::Rewind() {
    const PWSPText* text = StopToMove();
    if (!text)
        return;
    int from = mPosition.start;
    for (;;) {
        const int paragraph = text->GetRange(PWParagraphRangeSpec(ParagraphMode::WithMark, PWRangeSpec(from))).start;
        const int start =
            paragraph < 1
                ? 0
                : text->GetRange(PWParagraphRangeSpec(ParagraphMode::WithMark, PWRangeSpec(paragraph - 1))).start;
        // Paragraphs that are not read are stepped over, back to the first one that is.
        if (start >= 1 && !IsSpokenElement(*text, text->GetElement(start).GetName())) {
            Select(start);
            from = start;
            continue;
        }
        mPosition = {start, start};
        Select(start);
        Play(PWRangeSpec(start));
        return;
    }
}

// ---- The engine's callbacks

bool PWTextToSpeechPlayer::FinishedSpeaking() {
    bool wentOn = false;
    if (mState != State::Stopped) {
        mState = State::Playing;
        wentOn = SpeakNext();
    }
    pw::Notifications().PostGenericNotification(speech::kFinishedSpeaking);
    return wentOn;
}

void PWTextToSpeechPlayer::WordBoundary(PWGenericRange<int> /*word*/) {}

void PWTextToSpeechPlayer::Notify(const PWNotification& notification) {
    if (notification.GetMessageName() == speech::kEditingVoices) {
        Stop();
        return;
    }
    if (mDisplay && notification.GetSender() == static_cast<const PWSubject*>(static_cast<PWDisplayPane*>(mDisplay))) {
        // The pane's text is going: nothing more is read from it.
        DropQueueBuild();
        Stop();
        mCurrentRange = mPosition = {0, 0};
        mDisplay = nullptr;
        ListenToEditsOf(nullptr);
        return;
    }
    if (notification.GetMessageName() == notifications::kScriptDestroyed && mEditsFrom &&
        notification.GetSender() == static_cast<const PWSubject*>(mEditsFrom))
        mEditsFrom = nullptr;
}

void PWTextToSpeechPlayer::ListenToEditsOf(PWScript* script) {
    if (script == mEditsFrom)
        return;
    if (mEditsFrom)
        mEditsFrom->RemoveEditListener(this);
    mEditsFrom = script;
    if (mEditsFrom)
        mEditsFrom->AddEditListener(this);
}

void PWTextToSpeechPlayer::TextChanged(int offset, int delta) {
    for (const std::shared_ptr<AudioRange>& clip : mClips)
        MoveWithEdit(clip->range, offset, delta);
    MoveWithEdit(mPosition, offset, delta);
    MoveWithEdit(mCurrentRange, offset, delta);
    if (mBuild) {
        // The paragraph that the next stretch starts with begins where it began, unless the edit took it away.
        mBuild->next = AfterEdit(mBuild->next, offset, delta);
        MoveWithEdit(mBuild->extent.visit, offset, delta);
        MoveWithEdit(mBuild->extent.clip, offset, delta);
    }
}

// ---- The queue

std::optional<PWTextToSpeechPlayer::Extent> PWTextToSpeechPlayer::ComputeExtent(const PWSPText& text,
                                                                                const PWRangeSpec& range) {
    const PWGenericRange<int> resolved = text.GetRange(range);
    const int s = resolved.start;
    const int e = resolved.end;
    const int end = text.GetLength();
    const bool caret = s >= e;
    if (s >= end)
        return std::nullopt;

    const PWGenericRange<int> word = text.GetRange(PWWordRangeSpec(PWRangeSpec(s)));
    const int clipStart = s == word.end ? s + 1 : word.start;

    int clipEnd = end;
    if (!caret) {
        const PWGenericRange<int> lastWord = text.GetRange(PWWordRangeSpec(PWRangeSpec(e)));
        int E = e == lastWord.start ? e - 1 : lastWord.end;
        // A closing mark comes along, where there is a character to look at.
        if (E >= 0 && E < end && EndsSentence(text.GetCharacterAt(E)))
            ++E;
        clipEnd = std::min(E, end);
    }

    const PWGenericRange<int> paragraph =
        text.GetRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(s)));
    const int visitStart = caret && s == paragraph.end ? s + 1 : paragraph.start;
    return Extent{{std::min(visitStart, clipEnd), clipEnd}, {std::min(clipStart, clipEnd), clipEnd}};
}

std::string PWTextToSpeechPlayer::PrepareText(std::string text, ElementType type) {
    PWStringUtils::MakeStraightQuotes(text);
    text = PWStringUtils::ReplaceOccurrences(text, "...", " ... ");
    std::erase_if(text, [](char c) { return c == '"' || c == '\n' || c == '\r'; });
    PWStringUtils::Trim(text, PWStringUtils::kWhitespace);
    if (type == ElementType::SceneHeading) {
        const std::size_t space = text.find(' ');
        const std::string_view first = std::string_view(text).substr(0, space);
        for (const auto& [abbreviation, expansion] : kSpeechExpansions) {
            if (PWStringUtils::EqualsNoCase(first, abbreviation)) {
                text.replace(0, first.size(), expansion);
                break;
            }
        }
    }
    return text;
}

bool PWTextToSpeechPlayer::IsSpokenElement(const PWSPText& text, const std::string& elementName) const {
    const PWElementList* elements = text.GetElementList();
    const PWElement* dialogue = elements ? elements->GetDialogueElement() : nullptr;
    if (dialogue && dialogue->GetName() == elementName)
        return true;
    std::string upper = elementName;
    PWStringUtils::ToUpper(upper);
    return !mSkippedElements.contains(upper);
}

PWTextToSpeechPlayer::Clips PWTextToSpeechPlayer::TakeQueue() {
    FinishQueue();
    Clips clips = std::exchange(mClips, {});
    mCurrentClip = mClips.end();
    return clips;
}

void PWTextToSpeechPlayer::LoadCatalogue() {
    if (mLoadingCatalogue)
        return;
    mLoadingCatalogue = true;
    const PWScopedHandler loaded([this] { mLoadingCatalogue = false; });
    pw::async::RunMainLoopWhile([](std::atomic<bool>& done) {
        std::ignore = PWPremiumVoices::GetInstance();
        done = true;
    });
}

bool PWTextToSpeechPlayer::AppendPremiumClip(const PWCharacter& speaker, const PWGenericRange<int>& range,
                                             const std::string& text) {
    // A service that names no voice for the character chooses none, whatever the catalogue calls its voices.
    const auto voice = speaker.GetServiceMap().find(speaker.GetCurrentVoiceService());
    if (speaker.GetCurrentVoiceService().empty() || voice == speaker.GetServiceMap().end())
        return false;
    const PWPremiumVoices* voices = PWPremiumVoices::GetInstance();
    const PWPremiumActor* actor = voices ? voices->GetActor(voice->second) : nullptr;
    if (!actor) {
        // The writer chose this voice, and hears another: say why, once a reading. Without a server the menus
        // offer standard voices only, and say so.
        if (!PWPremiumVoices::GetTableReadURL().empty())
            TellOnce(fmt::format("The premium voice \u201c{}\u201d is not offered now; reading with the system voice.",
                                 voice->second));
        return false;
    }
    auto clip = std::make_shared<AudioRange>();
    clip->range = range;
    clip->text = text;
    clip->audioRequest = std::make_shared<PWPendingAudio>();
    // The job owns the promise: dropped unrun, it settles the clip with nothing.
    pw::async::DispatchOnPool(speech::kVoicePool,
                              [promise = std::make_shared<PWPendingAudio::Promise>(clip->audioRequest), text, actor] {
                                  PWPremiumVoices::SpeechFailure why = PWPremiumVoices::SpeechFailure::None;
                                  pw::fs::TemporaryFileSpec file = PWPremiumVoices::RequestAudio(text, *actor, &why);
                                  promise->Fulfil(std::move(file), PWPremiumVoices::DescribeSpeechFailure(why));
                              });
    mClips.push_back(std::move(clip));
    return true;
}

void PWTextToSpeechPlayer::BuildQueue(const PWRangeSpec& range) {
    if (StartQueue(range))
        FinishQueue();
}

bool PWTextToSpeechPlayer::StartQueue(const PWRangeSpec& range) {
    // Loading the catalogue lets the window run, so it comes before the text is read.
    const bool premium = PWPremiumVoices::IsPremiumLevel();
    if (premium)
        LoadCatalogue();
    // The requests that wait on the pool belong to the read that the engine speaks, which may be another script's.
    if (DrivesEngine())
        pw::async::CancelDispatchPool(speech::kVoicePool);
    mClips.clear();
    mCurrentClip = mClips.end();
    mAwaited.reset();
    DropQueueBuild();
    mLackedAnActor = false;
    return PrepareQueueBuild(range, premium);
}

bool PWTextToSpeechPlayer::PrepareQueueBuild(const PWRangeSpec& range, bool premium) {
    PWSPText* text = GetSPText();
    PWScript* script = text ? text->GetScript() : nullptr;
    if (!script)
        return false;
    mSkippedElements = script->GetVoicePrefs().GetNarratorElements();
    const std::optional<Extent> extent = ComputeExtent(*text, range);
    if (!extent)
        return false;
    QueueBuild build;
    build.extent = *extent;
    build.next = extent->visit.start;
    build.premium = premium;
    mBuild = std::move(build);
    return true;
}

void PWTextToSpeechPlayer::FinishQueue() {
    while (mBuild && !ExtendQueue(std::numeric_limits<std::size_t>::max(), false)) {
    }
    mBuildInvoker.reset();
}

bool PWTextToSpeechPlayer::ExtendQueue(std::size_t paragraphs, bool needClip) {
    if (!mBuild)
        return true;
    QueueBuild& build = *mBuild;
    PWSPText* text = GetSPText();
    PWScript* script = text ? text->GetScript() : nullptr;
    // The text may have been edited since the last stretch: what lies past its end is not read.
    const int visitEnd = text ? std::min(build.extent.visit.end, text->GetLength()) : 0;
    if (!script || build.next >= visitEnd) {
        mBuild.reset();
        return true;
    }
    const Extent& extent = build.extent;
    const bool premium = build.premium;

    const PWCharacter narrator = script->GetVoicePrefs().GetNarratorCharacter();
    const std::vector<PWCharacter>& characters = script->GetCharacterList();
    const std::vector<PWActor>& actors = script->GetActorList();
    const auto findCharacter = [&](std::string_view name) -> const PWCharacter* {
        const auto found = std::ranges::find_if(
            characters, [&](const PWCharacter& c) { return PWStringUtils::EqualsNoCase(c.GetName(), name); });
        return found == characters.end() ? nullptr : &*found;
    };
    const PWCharacter* speaker = build.speaker ? findCharacter(*build.speaker) : nullptr;
    const PWCharacter* held = build.held ? findCharacter(*build.held) : nullptr;
    std::size_t visited = 0;
    std::optional<int> stoppedAt;

    const auto step = [&](const std::vector<PWRange>& ranges, PWStyledText* holder, ElementType type,
                          const PWElement& element) {
        // A stretch ends only before a paragraph of the script itself, never inside a column of dual dialogue.
        if (ranges.size() == 1) {
            if (visited >= paragraphs && (!needClip || !mClips.empty())) {
                stoppedAt = ranges.front().start;
                return PWVisitorStatus::Stop;
            }
            ++visited;
        }
        PWGenericRange<int> said = ranges.back();
        if (ranges.size() == 1)
            said = CutTo(said, extent.clip);
        // An object in the text (the block of a dual dialogue, the mark of an omitted scene, a picture) has no
        // words to say: its columns are visited on their own.
        const std::string spoken = PrepareText(holder->GetText(PWRangeSpec(said), kWithoutEmbeds), type);
        if (spoken.empty())
            return PWVisitorStatus::Continue;

        switch (type) {
        case ElementType::Character:
            // The cast knows "MARA", whatever her cue adds to it: "(V.O.)", "(CONT'D)".
            speaker = findCharacter(PWCharacterElement::StripExtension(spoken));
            held = nullptr;
            break;
        case ElementType::Parenthetical:
            held = speaker;
            speaker = nullptr;
            break;
        case ElementType::Dialogue:
            if (held)
                speaker = std::exchange(held, nullptr);
            // A column of dual dialogue has offsets of its own, which say nothing of the script's cues.
            if (!speaker && ranges.size() == 1)
                speaker =
                    findCharacter(PWCharacterElement::StripExtension(script->GetSpeakingCharacterName(said.start)));
            break;
        default:
            speaker = nullptr;
            held = nullptr;
            break;
        }
        if (!IsSpokenElement(*text, element.GetName()))
            return PWVisitorStatus::Continue;

        const PWCharacter& reader = speaker ? *speaker : narrator;
        const PWGenericRange<int> clipRange = CutTo(ranges.front(), extent.clip);
        if (premium && AppendPremiumClip(reader, clipRange, spoken)) {
            if (mClips.size() == 1)
                mCurrentClip = mClips.begin();
            return PWVisitorStatus::Continue;
        }
        const std::string& actorName = reader.GetActor().empty() ? narrator.GetActor() : reader.GetActor();
        const auto actor = std::ranges::find_if(
            actors, [&](const PWActor& a) { return PWStringUtils::EqualsNoCase(a.GetName(), actorName); });
        if (actor != actors.end()) {
            std::shared_ptr<const PWVoiceSpec>& voice = build.voices[actor->GetName()];
            if (!voice || *voice != actor->GetVoiceSpec())
                voice = std::make_shared<const PWVoiceSpec>(actor->GetVoiceSpec());
            auto clip = std::make_shared<AudioRange>();
            clip->range = clipRange;
            clip->voice = voice;
            clip->text = spoken;
            mClips.push_back(std::move(clip));
        } else {
            mLackedAnActor = true;
        }
        if (mClips.size() == 1)
            mCurrentClip = mClips.begin();
        return PWVisitorStatus::Continue;
    };
    text->VisitElementsWithDualDialogue(PWRangeSpec(PWGenericRange<int>(build.next, visitEnd)), step);

    if (!stoppedAt || *stoppedAt <= build.next) {
        mBuild.reset();
        return true;
    }
    build.next = *stoppedAt;
    build.speaker = speaker ? std::optional(speaker->GetName()) : std::nullopt;
    build.held = held ? std::optional(held->GetName()) : std::nullopt;
    return false;
}

void PWTextToSpeechPlayer::ScheduleQueueBuild() {
    if (!mBuild)
        return;
    // With no event loop to come back to, the rest is built now.
    if (!pw::async::MainLoop::GetCurrent())
        return FinishQueue();
    // Idle work, so that whatever has been posted to the UI thread goes first: above all the synthesiser's first
    // clip, which would otherwise wait behind every stretch of a long script.
    if (!mBuildInvoker)
        mBuildInvoker = PWPeriodicActionFactory::GetInstance()->CreatePeriodicIdleInvoker(&mBuildStep,
                                                                                          kStretchesPerSecond);
}

void PWTextToSpeechPlayer::BuildNextStretch() {
    if (!mBuild || ExtendQueue(kParagraphsPerTurn, false))
        mBuildInvoker.reset();
}

void PWTextToSpeechPlayer::DropQueueBuild() {
    mBuild.reset();
    mBuildInvoker.reset();
}

// ---- Speaking

bool PWTextToSpeechPlayer::SpeakNext() {
    if (mState == State::Stopped)
        return false;
    if (mCurrentClip == mClips.end() && mBuild) {
        // Every clip built so far has been spoken before the next turn built more: the rest is built now.
        const bool none = mClips.empty();
        const Clips::iterator last = none ? mClips.end() : std::prev(mClips.end());
        FinishQueue();
        mCurrentClip = none ? mClips.begin() : std::next(last);
    }
    if (mCurrentClip == mClips.end()) {
        mState = State::Stopped;
        return false;
    }
    const std::shared_ptr<AudioRange> clip = *mCurrentClip;
    mPosition = clip->range;
    if (mReadAlong)
        ShowClip(clip->range);
    ++mCurrentClip;

    if (!clip->audioFile && clip->audioRequest && !clip->audioRequest->IsSettled()) {
        // Its audio is still being made: the clip is spoken once it has come, or been given up.
        mAwaited = clip;
        clip->audioRequest->WhenSettled([self = weak_from_this(), clip] {
            if (const auto player = self.lock())
                player->AudioArrived(clip);
        });
        return true;
    }
    Speak(*clip);
    return true;
}

void PWTextToSpeechPlayer::AudioArrived(std::shared_ptr<AudioRange> clip) {
    // While paused, the clip stays awaited until Resume.
    if (mAwaited != clip || mState != State::Playing)
        return;
    mAwaited.reset();
    Speak(*clip);
}

void PWTextToSpeechPlayer::TellOnce(const std::string& failure) {
    if (!failure.empty() && mFailuresTold.insert(failure).second)
        PWUserLiason::Get().ShowStatusText(failure);
}

void PWTextToSpeechPlayer::Speak(AudioRange& clip) {
    if (!clip.audioFile && clip.audioRequest) {
        clip.audioFile = clip.audioRequest->Take();
        // The writer hears of each kind of failure once a reading, not once a clip.
        TellOnce(clip.audioRequest->GetFailure());
        clip.audioRequest.reset();
    }
    if (!mEngine)
        return;
    const std::shared_ptr<PWTextToSpeechPlayer> self = shared_from_this();
    if (clip.audioFile && PWPremiumVoices::IsPremiumLevel())
        mEngine->SpeakPremiumText(clip.audioFile->GetFullPath(), self);
    else if (GetSPText())
        mEngine->SpeakText(clip.text, clip.GetVoice(), self);
}

void PWTextToSpeechPlayer::ShowClip(const PWGenericRange<int>& range) {
    if (!mDisplay)
        return;
    mDisplay->SelectRange(PWRangeSpec(range), true);
    mDisplay->Invalidate();
    mDisplay->SetSelectionAndReveal(RevealMode::WithMargin, PWRangeSpec(range));
}

void PWTextToSpeechPlayer::Select(int offset) {
    if (!mDisplay)
        return;
    mDisplay->SelectRange(PWRangeSpec(offset), true);
    mDisplay->Invalidate();
}
