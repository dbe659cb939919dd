#include "speech/premium/PWPremiumVoices.h"

#include "core/async/PWAsync.h"
#include "core/files/PWAtomicFile.h"
#include "core/strings/PWStringUtils.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/net/PWIORequest.h"
#include "platform/net/PWPlainHost.h"
#include "platform/prefs/PWAppPrefs.h"
#include "speech/premium/PWPremiumConsts.h"
#include "speech/premium/PWPremiumJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>

namespace {

using namespace PWPremiumConsts;
namespace json = pw::speech::json;

/// What an answer may weigh. Audio comes as a number per byte, so a few minutes of speech fit many times over.
constexpr const char* kMaxVoiceListBytes = "16777216";
constexpr const char* kMaxSpeechBytes = "67108864";
constexpr const char* kMaxPreviewBytes = "16777216";

constexpr std::string_view kRefusedVoiceList = "Premium voices refused to list their voices.";
constexpr std::string_view kUnreadableVoiceList = "Premium voices sent a voice list that could not be read.";

/// Whether the bytes begin as an MP3 file does: with its tag, or with the sync of an audio frame. A page that a
/// server gives in the audio's place, say a sign-in page, would otherwise be played, exported or kept as a preview.
bool BeginsAsMP3(std::string_view bytes) {
    constexpr unsigned char kSync = 0xFF;
    constexpr unsigned char kSyncRest = 0xE0;
    return bytes.starts_with("ID3") || (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kSync &&
                                        (static_cast<unsigned char>(bytes[1]) & kSyncRest) == kSyncRest);
}

/// Who is asking, as the usage record names them; a member that is missing, or no text, goes empty.
void AddUserIdentity(rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    const json::Document identity = json::Parse(PWAnalytics::GetUserIdentity());
    for (const std::string_view member : {Param::kMemberName_userId, Param::kMemberName_sessionId}) {
        const std::string value = json::FindString(&identity, member).value_or(std::string());
        writer.Key(member.data(), static_cast<rapidjson::SizeType>(member.size()));
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    }
}

/// The envelope: the service request as "body", then the method the gateway is to use for it.
std::string MakeEnvelope(std::string_view method, const std::string* voiceID, std::string_view text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(Param::kBody.data());
    writer.StartObject();
    AddUserIdentity(writer);
    if (voiceID) {
        writer.Key(Param::kMemberName_voice.data());
        writer.String(voiceID->c_str(), static_cast<rapidjson::SizeType>(voiceID->size()));
    }
    writer.Key(Param::kMemberName_text.data());
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    writer.EndObject();
    writer.Key(Param::kMethod.data());
    writer.String(method.data(), static_cast<rapidjson::SizeType>(method.size()));
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

PWIORequestResult PostEnvelope(const std::string& envelope, bool withHeader, const char* maxBytes) {
    PWIORequestParameters parameters{
        {pw::net::kUrl, PWPremiumVoices::GetTableReadURL()},
        {pw::net::kData, envelope},
        {pw::net::kMaxBytes, std::string(maxBytes)},
    };
    if (withHeader)
        parameters.emplace(pw::net::kHeaders, std::vector{std::string(kTableHeader)});
    return PWIORequest().Post(parameters);
}

/// The kind of a failed exchange, from the transport's own account of it.
PWPremiumVoices::SpeechFailure TransportFailure(const PWIORequestResult& response) {
    using enum PWPremiumVoices::SpeechFailure;
    switch (response.status) {
    case pw::net::kSecureFailure:
        return Untrusted;
    case pw::net::kTimedOut:
        return TimedOut;
    case pw::net::kConnectionLost:
        return CutOff;
    case pw::net::kResponseTooLarge:
        return TooLarge;
    case pw::net::kCancelled:
        return None;
    default:
        break;
    }
    constexpr std::uint32_t kFirstHttpStatus = 100;
    constexpr std::uint32_t kLastHttpStatus = 999;
    return response.status >= kFirstHttpStatus && response.status <= kLastHttpStatus ? Refused : Unreachable;
}

/// An answer judged a failure said so itself when it names an error or a status other than success; else it was
/// not the answer it should have been.
PWPremiumVoices::SpeechFailure AnswerFailure(const std::string& text) {
    using enum PWPremiumVoices::SpeechFailure;
    const json::Document answer = json::Parse(text);
    const json::Value* errorType = json::FindMember(&answer, Param::kErrorType);
    if (errorType && errorType->IsString() && errorType->GetStringLength() > 0)
        return Refused;
    const json::Value* status = json::FindMember(&answer, Param::kStatusCode);
    if (status && status->IsInt() && std::to_string(status->GetInt()) != Param::kOkCode)
        return Refused;
    return Unreadable;
}

/// What went wrong, as the start of a sentence.
std::string_view ReasonFor(PWPremiumVoices::SpeechFailure why) {
    using enum PWPremiumVoices::SpeechFailure;
    switch (why) {
    case None:
        break;
    case Unreachable:
        return "Premium voices could not be reached";
    case TimedOut:
        return "Premium voices did not answer in time";
    case CutOff:
        return "The premium voices' answer broke off";
    case TooLarge:
        return "The premium voices' answer was too large to read";
    case Untrusted:
        return "The premium voices server's certificate is not trusted, so nothing was sent";
    case Refused:
        return "Premium voices refused the request";
    case Unreadable:
        return "Premium voices sent an answer that could not be read";
    case NotSaved:
        return "Premium audio could not be saved";
    }
    return {};
}

std::string Describe(PWPremiumVoices::SpeechFailure why, std::string_view consequence) {
    const std::string_view reason = ReasonFor(why);
    return reason.empty() ? std::string() : std::string(reason) + std::string(consequence);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string PWPremiumVoices::GetTableReadURL() {
    const std::string host = PWAppPrefs::GetTableReadVoicesGateway();
    if (host.empty() || !pw::IsPlainHost(host))
        return {};
    return "https://" + host + std::string(kTableReadPath);
}

bool PWPremiumVoices::CheckResponse(const PWIORequestResult& response) {
    if (response.code != PWIORequestStatus::kSuccess) {
        ShowFailure(std::to_string(static_cast<int>(response.code)) + " : " + response.text);
        return true;
    }
    if (response.text.empty())
        return true;
    const json::Document answer = json::Parse(response.text);
    if (const json::Value* errorType = json::FindMember(&answer, Param::kErrorType)) {
        if (!errorType->IsString() || errorType->GetStringLength() > 0)
            return true;
    }
    if (const json::Value* status = json::FindMember(&answer, Param::kStatusCode)) {
        if (!status->IsInt() || std::to_string(status->GetInt()) != Param::kOkCode)
            return true;
    }
    return false;
}

PWIORequestResult PWPremiumVoices::FetchVoiceList(const std::string& /*service*/) {
    if (GetTableReadURL().empty())
        return {};
    const PWIORequestResult response =
        PostEnvelope(MakeEnvelope(Param::kGetMethod, nullptr, Param::kSample), false, kMaxVoiceListBytes);
    if (CheckResponse(response)) {
        // A transport failure has been told. An answer that refuses or makes no sense would otherwise leave an empty
        // list, as if the service had no voices.
        if (response.code == PWIORequestStatus::kSuccess)
            ShowFailure(std::string(AnswerFailure(response.text) == SpeechFailure::Refused ? kRefusedVoiceList
                                                                                            : kUnreadableVoiceList));
        return {};
    }
    return response;
}

pw::fs::TemporaryFileSpec PWPremiumVoices::RequestAudio(const std::string& text, const PWPremiumActor& actor,
                                                        SpeechFailure* why) {
    SpeechFailure ignored = SpeechFailure::None;
    SpeechFailure& failure = why ? *why : ignored;
    failure = SpeechFailure::None;
    if (GetTableReadURL().empty())
        return nullptr;
    const PWIORequestResult response =
        PostEnvelope(MakeEnvelope(Param::kPostMethod, &actor.GetVoiceID(), text), true, kMaxSpeechBytes);
    if (response.code != PWIORequestStatus::kSuccess) {
        failure = TransportFailure(response);
        return nullptr;
    }
    if (CheckResponse(response)) {
        failure = AnswerFailure(response.text);
        return nullptr;
    }
    // An answer that is no JSON, or has no audio array, is a failure too: an empty file would play as silence.
    failure = SpeechFailure::Unreadable;
    const json::Document answer = json::Parse(response.text);
    const json::Value* data = json::FindArray(json::FindObject(&answer, Param::kBody), Param::kVoiceData);
    if (!data)
        return nullptr;
    const std::optional<std::string> bytes = DecodeAudioBytes(json::Write(*data));
    // Bytes that are no MP3 would play as silence, and lie in an exported table read as noise; no bytes at all are
    // an empty clip, which is no failure.
    if (!bytes || (!bytes->empty() && !BeginsAsMP3(*bytes)))
        return nullptr;
    failure = SpeechFailure::NotSaved;
    try {
        pw::fs::TemporaryFileSpec file = pw::fs::CreateTemporaryFileSpec(".mp3");
        std::ofstream out(file->GetFullPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (!out)
            return nullptr;
        failure = SpeechFailure::None;
        return file;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string PWPremiumVoices::DescribeSpeechFailure(SpeechFailure why) {
    return Describe(why, "; reading with the system voice.");
}

pw::fs::TemporaryFileSpec PWPremiumVoices::RequestSample(const std::string& text, const PWPremiumActor& actor) {
    SpeechFailure why = SpeechFailure::None;
    pw::fs::TemporaryFileSpec audio = RequestAudio(text, actor, &why);
    if (!audio && why != SpeechFailure::None)
        ShowFailure(DescribeSampleFailure(why));
    return audio;
}

std::string PWPremiumVoices::DescribeSampleFailure(SpeechFailure why) {
    return Describe(why, "; the sample was not spoken.");
}

std::string PWPremiumVoices::DescribePreviewFailure(SpeechFailure why) {
    return Describe(why, "; this voice has no preview.");
}

void PWPremiumVoices::ShowFailure(const std::string& detail) {
    const auto show = [detail] { PWDialogFactory::Message(std::string(Param::kErrorCaption), detail); };
    if (pw::async::IsMainThread())
        show();
    else
        pw::async::RunOnMainThreadAsync(show);
}

std::optional<std::string> PWPremiumVoices::DecodeAudioBytes(std::string_view array) {
    while (array.starts_with('['))
        array.remove_prefix(1);
    while (array.ends_with(']'))
        array.remove_suffix(1);
    std::string bytes;
    if (array.empty())
        return bytes;
    for (std::size_t start = 0; start <= array.size();) {
        const std::size_t comma = std::min(array.find(',', start), array.size());
        std::string_view piece = array.substr(start, comma - start);
        while (!piece.empty() && IsSpace(piece.front()))
            piece.remove_prefix(1);
        const bool negative = piece.starts_with('-');
        if (negative || piece.starts_with('+'))
            piece.remove_prefix(1);
        // Leading zeros add nothing to the number, so they do not count against its length; one stays to be read.
        const std::size_t zeros = std::min(piece.find_first_not_of('0'), piece.size());
        const bool digitFollows = zeros < piece.size() && IsDigit(piece[zeros]);
        piece.remove_prefix(digitFollows || zeros == 0 ? zeros : zeros - 1);
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(piece.data(), piece.data() + std::min<std::size_t>(piece.size(), 11), value);
        if (error != std::errc() || end == piece.data())
            return std::nullopt;
        // A number longer than 32 bits can hold is out of range, wherever it stops.
        const bool moreDigits = end < piece.data() + piece.size() && IsDigit(*end);
        value = negative ? -value : value;
        if (moreDigits || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        bytes.push_back(static_cast<char>(static_cast<std::uint8_t>(value & 0xFF)));
        start = comma + 1;
    }
    return bytes;
}

void PWPremiumVoices::DownloadPreview(const std::string& url, const std::string& samplePath, PWPremiumActor& actor) {
    // Only a secure address is fetched; the gateway's list may name anything.
    if (!url.starts_with("https://"))
        return;
    const PWIORequestResult response =
        PWIORequest().Get({{pw::net::kUrl, url}, {pw::net::kMaxBytes, std::string(kMaxPreviewBytes)}});
    const auto fail = [&](SpeechFailure why) { actor.SetPreviewFailure(DescribePreviewFailure(why)); };
    if (response.code != PWIORequestStatus::kSuccess)
        return fail(TransportFailure(response));
    if (!BeginsAsMP3(response.text))
        return fail(SpeechFailure::Unreadable);
    try {
        // Written beside the sample and renamed over it only when whole, so no broken preview is ever reused.
        PWAtomicFile::Replace(samplePath, response.text);
    } catch (const std::exception&) {
        return fail(SpeechFailure::NotSaved);
    }
    actor.SetPreviewFailure({});
    actor.SetSamplePath(samplePath);
}
