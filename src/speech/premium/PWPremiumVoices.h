#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/values/PWVisitorStatus.h"
#include "platform/files/PWFileUtils.h"
#include "platform/net/PWIORequestTypes.h"
#include "speech/premium/PWPremiumActor.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The premium voices of the outside speech service, as the gateway lists them: loaded once, searched and filtered
/// in memory, each with a local MP3 preview in the user's Samples folder when that folder exists.
///
/// The gateway is the host that the user has set; without one nothing is ever sent and the catalogue is empty. Its
/// answers are untrusted: whatever is malformed is passed over. Made on first use, and the first use waits for the
/// voice list; after that only preview downloads write, to their actor's sample path, from the voice pool.
class PWPremiumVoices : public PWAbstractSingleton<PWPremiumVoices> {
public:
    using ActorMap = std::map<std::string, std::weak_ptr<PWPremiumActor>>;
    using LabelMap = std::map<std::string, std::vector<std::string>>;
    using Visitor = std::function<PWVisitorStatus(const PWPremiumActor&)>;
    using Filters = std::map<std::string, std::string>;

    /// Loads the voice list, and the previews that are missing, from the gateway.
    PWPremiumVoices();
    virtual ~PWPremiumVoices() = default;

    /// Loads the list again, after a load that failed; new actors are added behind the ones there are.
    void InitAvailableServices();

    [[nodiscard]] const ActorMap& GetActorMap() const { return mActorsByName; }
    /// Each label's name, normalised, and its distinct values in ascending order.
    [[nodiscard]] const LabelMap& GetVoiceLabels() const { return mVoiceLabels; }
    /// Lives as long as the catalogue; null for a name that is not known.
    [[nodiscard]] PWPremiumActor* GetActor(const std::string& name) const;
    /// The actors that pass every filter exactly and match the search text, in ascending order of name. A visitor
    /// that answers Stop ends the walk.
    void VisitActors(const std::string& search, const Filters& filters, const Visitor& visitor) const;

    /// Whether the table read uses premium voices: the level preference is exactly "premium". Read afresh.
    [[nodiscard]] static bool IsPremiumLevel();

    // ---- The gateway

    /// "https://host[:port]/stg/TextToSpeech", or empty while the setting holds no plain host.
    [[nodiscard]] static std::string GetTableReadURL();
    /// True when the answer is a failure. A failed exchange is reported to the user, on the UI thread.
    static bool CheckResponse(const PWIORequestResult& response);
    /// The answer's text, or empty when there was none worth reading.
    [[nodiscard]] static PWIORequestResult FetchVoiceList(const std::string& service);
    /// Why a speech exchange gave no audio.
    enum class SpeechFailure { None, Unreachable, TimedOut, CutOff, TooLarge, Untrusted, Refused, Unreadable, NotSaved };
    /// The actor's voice saying the text, as a temporary MP3 file deleted with the handle; null on any failure, whose
    /// kind goes to `why` when given. Nothing is shown: the caller tells the writer.
    [[nodiscard]] static pw::fs::TemporaryFileSpec RequestAudio(const std::string& text, const PWPremiumActor& actor,
                                                                SpeechFailure* why = nullptr);
    /// What the writer is told when a clip is read by the system voice for this reason; empty for None.
    [[nodiscard]] static std::string DescribeSpeechFailure(SpeechFailure why);
    /// RequestAudio() for a sample that the writer asked to hear, who is told why when none comes.
    [[nodiscard]] static pw::fs::TemporaryFileSpec RequestSample(const std::string& text, const PWPremiumActor& actor);
    /// What the writer is told when a sample is not spoken for this reason; empty for None.
    [[nodiscard]] static std::string DescribeSampleFailure(SpeechFailure why);
    /// What the writer is told of a voice whose preview did not come for this reason; empty for None.
    [[nodiscard]] static std::string DescribePreviewFailure(SpeechFailure why);
    /// The bytes of a JSON array of numbers, "[72, 101]"; nothing when a piece is no 32-bit number.
    [[nodiscard]] static std::optional<std::string> DecodeAudioBytes(std::string_view array);
    /// Fetches a preview into the sample path, and gives it to the actor once it is whole; else tells the actor why
    /// not, for the writer.
    static void DownloadPreview(const std::string& url, const std::string& samplePath, PWPremiumActor& actor);

    /// "use_case" is "Use Case".
    [[nodiscard]] static std::string NormalizeLabelName(std::string_view name);
    /// Whether a voice id may name a file: letters, digits, "-" and "_" only.
    [[nodiscard]] static bool IsSafeVoiceID(std::string_view id);

protected:
    /// An empty catalogue that has asked nothing of anyone, for tests that fill it.
    struct Empty {};
    explicit PWPremiumVoices(Empty) {}

    void InitService(std::string_view service);
    /// False when the answer holds no list of voices, or a list of which not one could be read.
    bool ParseVoiceList(const std::string& answer, std::string_view service);
    void BuildVoiceLabels();

private:
    /// Shows the writer a failure of the gateway, on the UI thread, under the table read's caption.
    static void ShowFailure(const std::string& detail);

    std::vector<std::shared_ptr<PWPremiumActor>> mActors;
    ActorMap mActorsByName;
    ActorMap mActorsByVoiceID;
    LabelMap mVoiceLabels;
};
