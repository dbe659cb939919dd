#pragma once

// The first-run questionnaire's answers: the settings that keep them, as integers, and the names under which they
// are told to usage analytics.

#include <array>
#include <string_view>

/// The names under which the answers are announced.
namespace PWPersonaStrings {
namespace Experience {
inline constexpr char kSkipped[] = "Skipped";
inline constexpr char kBeginner[] = "Beginner";
inline constexpr char kExperienced[] = "Experienced";
} // namespace Experience
namespace Format {
inline constexpr char kNone[] = "None";
inline constexpr char kScreenplay[] = "Screenplay";
inline constexpr char kSeries[] = "Series";
inline constexpr char kStage[] = "Stage";
inline constexpr char kManuscript[] = "Manuscript";
inline constexpr char kGraphicNovel[] = "Graphic Novel";
inline constexpr char kPodcast[] = "Podcast";
} // namespace Format
/// For any number outside the tables.
inline constexpr char kUnknown[] = "Unknown";
} // namespace PWPersonaStrings

/// The settings that hold the answers, each an integer.
namespace PWOnboardingPersonaKeys {
inline constexpr char kOnboardPWPreference[] = "onboard.experience.pw";
inline constexpr char kOnboardWritingPreference[] = "onboard.experience.writing";
inline constexpr char kOnboardingFormat[] = "onboard.format";
} // namespace PWOnboardingPersonaKeys

namespace persona {

/// Indexed by the stored experience: 0 skipped, 1 beginner, 2 experienced.
inline constexpr std::array<std::string_view, 3> kExperienceNames = {PWPersonaStrings::Experience::kSkipped,
                                                                     PWPersonaStrings::Experience::kBeginner,
                                                                     PWPersonaStrings::Experience::kExperienced};

/// Indexed by the stored project format, 0 none to 6 podcast.
inline constexpr std::array<std::string_view, 7> kFormatNames = {
    PWPersonaStrings::Format::kNone,   PWPersonaStrings::Format::kScreenplay, PWPersonaStrings::Format::kSeries,
    PWPersonaStrings::Format::kStage,  PWPersonaStrings::Format::kManuscript, PWPersonaStrings::Format::kGraphicNovel,
    PWPersonaStrings::Format::kPodcast};

template <std::size_t Size>
[[nodiscard]] constexpr std::string_view NameIn(const std::array<std::string_view, Size>& names, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < Size ? names[static_cast<std::size_t>(value)]
                                                                : std::string_view(PWPersonaStrings::kUnknown);
}

/// "Unknown" for a number outside the table.
[[nodiscard]] constexpr std::string_view ExperienceName(int experience) {
    return NameIn(kExperienceNames, experience);
}
[[nodiscard]] constexpr std::string_view FormatName(int format) {
    return NameIn(kFormatNames, format);
}

} // namespace persona
