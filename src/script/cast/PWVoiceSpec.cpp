#include "script/cast/PWVoiceSpec.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

#include <algorithm>
#include <span>

namespace {

using Words = std::span<const std::string_view>;

constexpr std::string_view kSpeeds[] = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
constexpr std::string_view kPitches[] = {"Very Low", "Low", "Normal", "High", "Very High"};
constexpr std::string_view kGenders[] = {"Male", "Female", "Neutral", "All Genders"};
constexpr std::string_view kAges[] = {"Toddler", "Youth", "Adult", "Old", "All Ages"};

template <typename Scale>
std::string ToWord(Words words, Scale value) {
    const auto index = static_cast<std::size_t>(value);
    return index < words.size() ? std::string(words[index]) : std::string();
}

template <typename Scale>
Scale FromWord(Words words, std::string_view word, Scale fallback) {
    const auto found = std::ranges::find(words, word);
    return found == words.end() ? fallback : static_cast<Scale>(found - words.begin());
}

} // namespace

PWVoiceSpec::PWVoiceSpec(std::string macVoiceID, std::string id, Speed speed, Pitch pitch, Gender gender, Age age)
    : mID(std::move(id)), mMacVoiceID(std::move(macVoiceID)), mSpeed(speed), mPitch(pitch), mGender(gender), mAge(age) {}

void PWVoiceSpec::SetVoiceIDs(std::string macVoiceID, std::string id) {
    mMacVoiceID = std::move(macVoiceID);
    mID = std::move(id);
}

std::string PWVoiceSpec::GetSpeedText() const { return ToWord(kSpeeds, mSpeed); }

std::string PWVoiceSpec::GetPitchText() const { return ToWord(kPitches, mPitch); }

std::string PWVoiceSpec::GetGenderText() const { return ToWord(kGenders, mGender); }

std::string PWVoiceSpec::GetAgeText() const { return ToWord(kAges, mAge); }

PWVoiceSpec::Speed PWVoiceSpec::SpeedFromText(std::string_view text) { return FromWord(kSpeeds, text, Speed::Medium); }

PWVoiceSpec::Pitch PWVoiceSpec::PitchFromText(std::string_view text) { return FromWord(kPitches, text, Pitch::Normal); }

PWVoiceSpec::Gender PWVoiceSpec::GenderFromText(std::string_view text) { return FromWord(kGenders, text, Gender::Male); }

PWVoiceSpec::Age PWVoiceSpec::AgeFromText(std::string_view text) { return FromWord(kAges, text, Age::Adult); }

bool PWVoiceSpec::operator==(const PWVoiceSpec& other) const {
    return mID == other.mID && mSpeed == other.mSpeed && mPitch == other.mPitch && mGender == other.mGender &&
           mAge == other.mAge;
}

void PWVoiceSpec::Read(PWIStream& stream) {
    PWVoiceSpec read = *this;
    stream >> read.mID >> read.mMacVoiceID >> read.mSpeed >> read.mPitch >> read.mGender >> read.mAge;
    *this = read;
}

void PWVoiceSpec::Write(PWOStream& stream) const {
    stream << mID << mMacVoiceID << mSpeed << mPitch << mGender << mAge;
}
