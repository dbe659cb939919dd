#pragma once

#include "core/geometry/PWGenericRange.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "platform/files/PWFileSpec.h"
#include "platform/files/PWFileUtils.h"
#include "script/PWScriptEditListener.h"
#include "script/cast/PWVoiceSpec.h"
#include "script/elements/ElementType.h"
#include "speech/PWPendingAudio.h"
#include "speech/PWSpeechCallbackObject.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class PWCharacter;
class PWRangeSpec;
class PWScript;
class PWSPText;
class PWTextDisplay;
class PWTextToSpeechEngine;

/// The table read: the paragraphs of a stretch of script, each spoken in turn by its character's actor or by the
/// narrator, the paragraph being read selected in the window ("Read Along"). One belongs to each script window.
///
/// Everything happens on the UI thread. The queue moves on only when the engine says a clip has been heard; a clip
/// whose premium audio is still on its way waits for it without blocking anything.
class PWTextToSpeechPlayer : public PWSpeechCallbackObject,
                             public PWObserver,
                             private PWScriptEditListener,
                             public std::enable_shared_from_this<PWTextToSpeechPlayer> {
public:
    enum class State { Stopped = 0, Playing = 1, Paused = 2 };

    /// One paragraph to say.
    struct AudioRange {
        /// The part of the script that it covers.
        PWGenericRange<int> range;
        /// Shared by the clips of one actor, which keeps a long queue small; none, for the default, for premium clips.
        std::shared_ptr<const PWVoiceSpec> voice;
        /// Ready to say.
        std::string text;
        /// Premium clips only, until their file has been taken.
        std::shared_ptr<PWPendingAudio> audioRequest;
        /// Deleted with the clip.
        pw::fs::TemporaryFileSpec audioFile;

        [[nodiscard]] const PWVoiceSpec& GetVoice() const;
    };
    using Clips = std::list<std::shared_ptr<AudioRange>>;

    /// Where a play reads: whole paragraphs to visit, and the exact part of them to say. Both end together.
    struct Extent {
        PWGenericRange<int> visit;
        PWGenericRange<int> clip;
    };

    PWTextToSpeechPlayer();
    ~PWTextToSpeechPlayer() override;

    /// Reads the range of the active window's script; false when there was nothing to say.
    virtual bool Play(const PWRangeSpec& range);
    /// The whole script, from the top.
    virtual void PlayAll();
    /// Keeps the queue and where it was.
    virtual void Stop();
    virtual void Pause();
    virtual void Resume();
    [[nodiscard]] virtual bool IsPaused() const;
    [[nodiscard]] virtual State GetState() const { return mState; }
    /// Where the clip last started begins.
    [[nodiscard]] virtual int GetPosition() const { return mPosition.start; }
    /// On to the next paragraph, and from there to the end.
    virtual void FastForward();
    /// Back to the spoken paragraph before the one being read.
    virtual void Rewind();
    virtual void MoveToEnd();

    [[nodiscard]] bool IsReadAlong() const { return mReadAlong; }
    void SetReadAlong(bool readAlong) { mReadAlong = readAlong; }

    bool FinishedSpeaking() override;
    void WordBoundary(PWGenericRange<int> word) override;
    /// The highlight moves by paragraphs, never by words.
    [[nodiscard]] bool FollowsWords() const override { return false; }
    void Notify(const PWNotification& notification) override;

    /// Fills the queue with the clips of the range; premium audio is asked for in the background.
    void BuildQueue(const PWRangeSpec& range);
    /// Hands the queue over, leaving this player with none.
    [[nodiscard]] Clips TakeQueue();
    /// Play builds the first clips at once and the rest over the next turns of the event loop, so until then this
    /// holds the clips built so far.
    [[nodiscard]] const Clips& GetQueue() const { return mClips; }
    [[nodiscard]] bool IsBuildingQueue() const { return mBuild.has_value(); }
    /// Whether the queue built last left out a paragraph to be read because no actor of the cast could read it.
    [[nodiscard]] bool LackedAnActor() const { return mLackedAnActor; }
    /// While the premium catalogue loads, the window goes on, and every transport command is ignored.
    [[nodiscard]] bool IsLoadingCatalogue() const { return mLoadingCatalogue; }

    /// Where the export of the selection goes unless the user says otherwise: the Table Read folder of the program's
    /// documents, a folder for the script, and a name of the first words read and the date and time.
    [[nodiscard]] PWFileSpec GetDefaultExportFile();
    /// Writes the premium audio of the selection, clip after clip, into one MP3 file in the background. Clips read
    /// by system voices add nothing. A failure is reported, and leaves a file that was there as it was; so is a file
    /// written without the paragraphs whose premium audio never came. The export takes the queue that it builds; a
    /// read that is playing or paused keeps its own queue, its place and the audio it has asked for, and goes on.
    void ExportTableRead(const std::string& path);
    /// The ".mp3" ending that a path chosen for the export needs, added when it lacks one in any case.
    [[nodiscard]] static std::string WithMP3Extension(std::string path);

    [[nodiscard]] static std::optional<Extent> ComputeExtent(const PWSPText& text, const PWRangeSpec& range);
    /// Curly quotes straightened, ellipses spaced, double quotes and line ends gone, the ends trimmed, and a scene
    /// heading's INT. or EXT. said in full.
    [[nodiscard]] static std::string PrepareText(std::string text, ElementType type);
    /// Dialogue is always read; other elements unless the voice preferences skip them.
    [[nodiscard]] bool IsSpokenElement(const PWSPText& text, const std::string& elementName) const;

private:
    [[nodiscard]] PWSPText* GetSPText() const;
    /// The program has one engine and so one read at a time: a read that starts stops the read of any other script,
    /// which then shows itself stopped, as it is.
    void TakeEngine();
    /// Whether the engine's speech, its pause and the voice pool's waiting requests are this player's to stop, pause
    /// or cancel: so unless another script's read holds the engine.
    [[nodiscard]] bool DrivesEngine() const { return !sReader || sReader == this; }
    /// Where a queue being built has got to. The speakers go by name, so that a turn of the event loop between two
    /// stretches cannot leave them pointing into a changed character list.
    struct QueueBuild {
        Extent extent;
        /// The start of the paragraph that the next stretch visits first.
        int next = 0;
        std::optional<std::string> speaker;
        std::optional<std::string> held;
        bool premium = false;
        /// One voice for all the clips of each actor, by the actor's name.
        std::map<std::string, std::shared_ptr<const PWVoiceSpec>, std::less<>> voices;
    };

    /// Holds the queue of a read, its place and its build aside for its life, and then puts them back.
    class ReadSetAside;

    /// Empties the queue and readies the build of the range's clips; false when there is nothing to read.
    bool StartQueue(const PWRangeSpec& range);
    /// Readies the build of the range's clips into the empty queue; false when there is nothing to read.
    bool PrepareQueueBuild(const PWRangeSpec& range, bool premium);
    /// The clips of the selection, for the export.
    [[nodiscard]] Clips BuildExportQueue();
    /// Visits paragraphs of the build until at least `paragraphs` have been visited (and, with `needClip`, the queue
    /// holds a clip), always stopping between whole paragraphs. True once the build has reached its end.
    bool ExtendQueue(std::size_t paragraphs, bool needClip);
    void FinishQueue();
    /// The rest of the build, a stretch at each idle moment of the event loop.
    void ScheduleQueueBuild();
    void BuildNextStretch();
    void DropQueueBuild();
    /// Stops the reading before it moves to another paragraph: the text it moves in, or null, with nothing stopped,
    /// while the voices' catalogue loads, and null without a text.
    [[nodiscard]] PWSPText* StopToMove();
    bool SpeakNext();
    /// Shows a failure on the status bar, each kind once a reading.
    void TellOnce(const std::string& failure);
    void Speak(AudioRange& clip);
    /// Takes its own share of the clip: it may be handed the awaited clip itself, which it lets go of.
    void AudioArrived(std::shared_ptr<AudioRange> clip);
    void ShowClip(const PWGenericRange<int>& range);
    void Select(int offset);
    /// The text of the first paragraph of the selection that would be read: its first five words at most.
    [[nodiscard]] std::string GetFirstWordsOfSelection();
    /// Edits of the script being read move the clips, the place and the build with the text, so that each clip
    /// still shows its own paragraph. What a clip says was taken when it was queued.
    void ListenToEditsOf(PWScript* script);
    void TextChanged(int offset, int delta) override;
    void FormatsChanged(const PWRange& /*range*/) override {}
    void AllChanged() override {}

    /// The premium catalogue, loaded while the window goes on handling events when this is its first use.
    void LoadCatalogue();
    /// A premium clip, its audio asked for on the voice pool; false when the speaker has no premium voice.
    bool AppendPremiumClip(const PWCharacter& speaker, const PWGenericRange<int>& range, const std::string& text);

    /// The player whose read the engine speaks, or null; it clears this as it goes.
    static inline PWTextToSpeechPlayer* sReader = nullptr;

    PWTextDisplay* mDisplay = nullptr;
    /// The script of the display, whose edits the queue follows.
    PWScript* mEditsFrom = nullptr;
    PWTextToSpeechEngine* mEngine = nullptr;
    PWGenericRange<int> mCurrentRange{0, 0};
    PWGenericRange<int> mPosition{0, 0};
    State mState = State::Stopped;
    bool mReadAlong = true;
    std::set<std::string> mSkippedElements;
    Clips mClips;
    Clips::iterator mCurrentClip = mClips.end();
    /// The clip whose premium audio is awaited before it can be spoken.
    std::shared_ptr<AudioRange> mAwaited;
    /// The failures of premium audio that the writer has been told of since Play.
    std::set<std::string> mFailuresTold;
    std::optional<QueueBuild> mBuild;
    bool mLackedAnActor = false;
    PWPeriodicFunction mBuildStep{[this] {
        BuildNextStretch();
        return true;
    }};
    /// Runs the stretches while a build goes on. It goes before the step that it runs.
    std::unique_ptr<PWPeriodicActionInvoker> mBuildInvoker;
    /// While the premium catalogue loads, the window goes on and the player's commands are ignored.
    bool mLoadingCatalogue = false;
};
