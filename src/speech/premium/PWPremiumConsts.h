#pragma once

#include <string_view>

/// The names and values of the premium voices: the gateway's envelope, the service's answers, the voice level.
namespace PWPremiumConsts {

/// The gateway's path; its host is the user's setting.
inline constexpr std::string_view kTableReadPath = "/stg/TextToSpeech";
inline constexpr std::string_view kTableHeader = "Content-Type: application/json";
inline constexpr std::string_view kStandardLevel = "standard";
inline constexpr std::string_view kPremiumLevel = "premium";
/// The filter value that stands for no filter.
inline constexpr std::string_view kAny = "any";
inline constexpr std::string_view kSearchPlaceholder = "Search all voices";
/// The folder under the user's data that holds voice previews, one folder to a service.
inline constexpr std::string_view kSamplesFolder = "Samples";

namespace Service {
inline constexpr std::string_view kElevenLabs = "ElevenLabs";
inline constexpr std::string_view kNoService = "";
} // namespace Service

namespace Param {
inline constexpr std::string_view kGender = "Gender";
inline constexpr std::string_view kAge = "Age";
inline constexpr std::string_view kAccent = "Accent";

inline constexpr std::string_view kBody = "body";
inline constexpr std::string_view kMethod = "method";
inline constexpr std::string_view kGetMethod = "GET";
inline constexpr std::string_view kPostMethod = "POST";
inline constexpr std::string_view kMemberName_userId = "userId";
inline constexpr std::string_view kMemberName_sessionId = "sessionId";
inline constexpr std::string_view kMemberName_text = "text";
inline constexpr std::string_view kMemberName_voice = "voice_id";
inline constexpr std::string_view kSample = "SAMPLE";
inline constexpr std::string_view kVoiceData = "data";
inline constexpr std::string_view kStatusCode = "statusCode";
inline constexpr std::string_view kOkCode = "200";
inline constexpr std::string_view kErrorType = "errorType";
inline constexpr std::string_view kErrorMessage = "errorMessage";
inline constexpr std::string_view kErrorCaption = "Premium Voices - Table Read";

namespace ElevenLabs {
inline constexpr std::string_view kVoices = "voices";
inline constexpr std::string_view kVoiceID = "voice_id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kLabels = "labels";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kPreviewURL = "preview_url";
} // namespace ElevenLabs
} // namespace Param

} // namespace PWPremiumConsts
