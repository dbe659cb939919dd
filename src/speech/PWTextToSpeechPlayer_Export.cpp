#include "speech/PWTextToSpeechPlayer.h"

#include "core/async/PWAsync.h"
#include "core/files/PWAtomicFile.h"
#include "core/files/PWProgramPaths.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWDocument.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/PWApp.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWDirectorySpec.h"
#include "script/PWScript.h"
#include "script/cast/PWVoicePrefs.h"
#include "script/text/PWSPText.h"
#include "speech/PWSpeechNotifications.h"
#include "speech/premium/PWPremiumVoices.h"

#include <fmt/chrono.h>
#include <unicode/utf8.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kTableReadFolder = "Table Read";
constexpr std::size_t kNameWords = 5;
constexpr std::string_view kExtension = ".mp3";
/// The words of a default name leave room for "-", the time stamp and the extension in a file name of 255 bytes.
/// Five words of a script written without spaces between words can be a whole paragraph.
constexpr std::size_t kLongestNameWords = 255 - 1 - 14 - kExtension.size();
constexpr const char* kCannotExport = "The table read could not be exported.";
constexpr const char* kExportedWithGaps = "The table read was exported with paragraphs missing.";
constexpr const char* kExportedNothing = "The exported table read is empty.";
constexpr const char* kExportedNothingDetail =
    "Only premium voices are exported, and no paragraph of the selection is read by one.";

/// Made when it is missing; as it was when it cannot be.
std::filesystem::path EnsureFolder(std::filesystem::path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::filesystem::path GetTableReadFolder() {
    const PWApp* app = PWApp::GetApp();
    const std::string product = app ? app->GetProductNameAndVersion() : std::string("Penwick");
    return EnsureFolder(std::filesystem::path(pw::paths::GetDocumentsFolder()) / product / kTableReadFolder);
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:%Y%m%d%H%M%S}", local);
}

void ReportExportFailure(const std::string& detail) {
    pw::async::RunOnMainThreadAsync(
        [detail] { PWDialogFactory::Message(kCannotExport, detail, DialogChoices::OK, kWarningDialogType); });
}

/// An empty file, which is all that system voices give, is not left to pass for a reading.
void ReportNothingExported() {
    pw::async::RunOnMainThreadAsync([] {
        PWDialogFactory::Message(kExportedNothing, kExportedNothingDetail, DialogChoices::OK, kWarningDialogType);
    });
}

/// A file that lacks paragraphs that premium voices were to read must not pass for the whole reading.
void ReportMissingParagraphs(int missing, int premium) {
    const std::string detail =
        missing == 1
            ? fmt::format("1 of the {} paragraphs for premium voices got no audio and is not in the file.", premium)
            : fmt::format("{} of the {} paragraphs for premium voices got no audio and are not in the file.", missing,
                          premium);
    pw::async::RunOnMainThreadAsync(
        [detail] { PWDialogFactory::Message(kExportedWithGaps, detail, DialogChoices::OK, kWarningDialogType); });
}

} // namespace

std::string PWTextToSpeechPlayer::GetFirstWordsOfSelection() {
    PWSPText* text = GetSPText();
    PWScript* script = text ? text->GetScript() : nullptr;
    if (!script)
        return {};
    mSkippedElements = script->GetVoicePrefs().GetNarratorElements();
    const std::optional<Extent> extent = ComputeExtent(*text, PWSelectionRangeSpec());
    if (!extent)
        return {};
    std::string name;
    text->VisitElementsWithDualDialogue(
        PWRangeSpec(extent->visit),
        [&](const std::vector<PWRange>& ranges, PWStyledText* holder, ElementType type, const PWElement& element) {
            if (!IsSpokenElement(*text, element.GetName()))
                return PWVisitorStatus::Continue;
            PWGenericRange<int> said = ranges.back();
            if (ranges.size() == 1) {
                said.start = std::max(said.start, extent->clip.start);
                said.end = std::max(said.start, std::min(said.end, extent->clip.end));
            }
            const std::string spoken = PrepareText(holder->GetText(PWRangeSpec(said), kWithoutEmbeds), type);
            const std::vector<std::string> words = PWStringUtils::Split(spoken, {" "});
            if (words.empty())
                return PWVisitorStatus::Continue;
            std::string first;
            for (std::size_t i = 0; i < std::min(words.size(), kNameWords); ++i)
                first += (i ? " " : "") + words[i];
            name = pw::fs::MakeSafeFileName(first);
            if (name.size() > kLongestNameWords) {
                std::size_t length = kLongestNameWords;
                while (length > 0 && U8_IS_TRAIL(name[length]))
                    --length;
                name = pw::fs::MakeSafeFileName(std::string_view(name).substr(0, length));
            }
            return PWVisitorStatus::Stop;
        });
    return name;
}

PWFileSpec PWTextToSpeechPlayer::GetDefaultExportFile() {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    mDisplay = displays ? displays->GetActiveTextDisplay() : nullptr;
    std::filesystem::path folder = GetTableReadFolder();
    if (const PWDocument* document = displays ? displays->GetActiveDocument() : nullptr) {
        std::string title = pw::fs::MakeSafeFileName(document->GetTitle());
        std::ranges::replace(title, '.', '_');
        if (!title.empty())
            folder = EnsureFolder(folder / title);
    }
    std::string name;
    if (GetSPText())
        name = GetFirstWordsOfSelection() + "-";
    name += LocalTimeStamp();
    return PWFileSpec((folder / name).string());
}

std::string PWTextToSpeechPlayer::WithMP3Extension(std::string path) {
    const bool hasExtension =
        path.size() >= kExtension.size() &&
        PWStringUtils::CompareNoCase(std::string_view(path).substr(path.size() - kExtension.size()), kExtension) == 0;
    if (!hasExtension)
        path += kExtension;
    return path;
}

class PWTextToSpeechPlayer::ReadSetAside {
public:
    explicit ReadSetAside(PWTextToSpeechPlayer& player)
        : mPlayer(player), mAtEnd(player.mCurrentClip == player.mClips.end()), mCurrentClip(player.mCurrentClip),
          mClips(std::exchange(player.mClips, {})), mAwaited(std::exchange(player.mAwaited, nullptr)),
          mBuild(std::exchange(player.mBuild, std::nullopt)), mBuildInvoker(std::move(player.mBuildInvoker)),
          mLackedAnActor(player.mLackedAnActor) {
        player.mCurrentClip = player.mClips.end();
    }
    ReadSetAside(const ReadSetAside&) = delete;
    ReadSetAside& operator=(const ReadSetAside&) = delete;

    ~ReadSetAside() {
        mPlayer.mClips = std::move(mClips);
        // A list's elements stay where they are as it moves, but its end does not.
        mPlayer.mCurrentClip = mAtEnd ? mPlayer.mClips.end() : mCurrentClip;
        mPlayer.mAwaited = std::move(mAwaited);
        mPlayer.mBuild = std::move(mBuild);
        mPlayer.mBuildInvoker = std::move(mBuildInvoker);
        mPlayer.mLackedAnActor = mLackedAnActor;
    }

private:
    PWTextToSpeechPlayer& mPlayer;
    bool mAtEnd;
    Clips::iterator mCurrentClip;
    Clips mClips;
    std::shared_ptr<AudioRange> mAwaited;
    std::optional<QueueBuild> mBuild;
    std::unique_ptr<PWPeriodicActionInvoker> mBuildInvoker;
    bool mLackedAnActor;
};

PWTextToSpeechPlayer::Clips PWTextToSpeechPlayer::BuildExportQueue() {
    if (mState == State::Stopped) {
        BuildQueue(PWSelectionRangeSpec());
        return TakeQueue();
    }
    // A read goes on: its queue stays, and so does the premium audio it has asked for, which a new queue would
    // cancel. The catalogue loads first, since loading lets the engine tell the read that a clip was heard.
    const bool premium = PWPremiumVoices::IsPremiumLevel();
    if (premium)
        LoadCatalogue();
    const ReadSetAside read(*this);
    if (PrepareQueueBuild(PWSelectionRangeSpec(), premium))
        FinishQueue();
    return std::exchange(mClips, {});
}

void PWTextToSpeechPlayer::ExportTableRead(const std::string& path) {
    auto clips = std::make_shared<Clips>(BuildExportQueue());
    pw::async::DispatchOnSerialQueue(speech::kExportQueue, [clips, path, self = weak_from_this()] {
        if (self.expired())
            return;
        try {
            PWAtomicFile output(path);
            // Clips of system voices have neither a request nor a file: they add nothing by design.
            int premium = 0;
            int missing = 0;
            for (const std::shared_ptr<AudioRange>& clip : *clips) {
                if (!clip->audioFile && !clip->audioRequest)
                    continue;
                ++premium;
                if (!clip->audioFile) {
                    clip->audioFile = clip->audioRequest->Wait();
                    clip->audioRequest.reset();
                }
                std::ifstream audio;
                if (clip->audioFile)
                    audio.open(clip->audioFile->GetFullPath(), std::ios::binary);
                if (!audio.is_open()) {
                    ++missing;
                    continue;
                }
                output.Write(std::string(std::istreambuf_iterator<char>(audio), std::istreambuf_iterator<char>()));
            }
            output.Commit();
            if (premium == 0)
                ReportNothingExported();
            else if (missing > 0)
                ReportMissingParagraphs(missing, premium);
        } catch (const std::exception& failure) {
            ReportExportFailure(failure.what());
        }
        // The clips go with the job, and their audio files with them.
        clips->clear();
    });
}
