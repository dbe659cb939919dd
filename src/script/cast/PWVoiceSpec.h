#pragma once

#include "core/streams/PWStreamObject.h"

#include <string>
#include <string_view>

/// With which voice, how fast and how high something is spoken.
class PWVoiceSpec : public PWStreamObject {
public:
    enum class Speed : std::int32_t { VerySlow = 0, Slow = 1, Medium = 2, Fast = 3, VeryFast = 4 };
    enum class Pitch : std::int32_t { VeryLow = 0, Low = 1, Normal = 2, High = 3, VeryHigh = 4 };
    enum class Gender : std::int32_t { Male = 0, Female = 1, Neutral = 2, All = 3 };
    enum class Age : std::int32_t { Toddler = 0, Youth = 1, Adult = 2, Old = 3, All = 4 };

    PWVoiceSpec() = default;
    PWVoiceSpec(std::string id, Speed speed, Pitch pitch, Gender gender, Age age)
        : PWVoiceSpec({}, std::move(id), speed, pitch, gender, age) {}
    PWVoiceSpec(std::string macVoiceID, std::string id, Speed speed, Pitch pitch, Gender gender = Gender::Male,
                Age age = Age::Adult);

    /// The speech engine's name for the voice.
    [[nodiscard]] const std::string& GetID() const { return mID; }
    void SetID(std::string id) { mID = std::move(id); }
    /// Only carried, for scripts that are also opened on a Mac.
    [[nodiscard]] const std::string& GetMacVoiceID() const { return mMacVoiceID; }
    void SetVoiceIDs(std::string macVoiceID, std::string id);

    [[nodiscard]] Speed GetSpeed() const { return mSpeed; }
    void SetSpeed(Speed speed) { mSpeed = speed; }
    [[nodiscard]] Pitch GetPitch() const { return mPitch; }
    void SetPitch(Pitch pitch) { mPitch = pitch; }
    [[nodiscard]] Gender GetGender() const { return mGender; }
    void SetGender(Gender gender) { mGender = gender; }
    [[nodiscard]] Age GetAge() const { return mAge; }
    void SetAge(Age age) { mAge = age; }

    /// The words that files store; empty for a value outside its scale.
    [[nodiscard]] std::string GetSpeedText() const;
    [[nodiscard]] std::string GetPitchText() const;
    [[nodiscard]] std::string GetGenderText() const;
    [[nodiscard]] std::string GetAgeText() const;
    /// Any other text gives the scale's default.
    [[nodiscard]] static Speed SpeedFromText(std::string_view text);
    [[nodiscard]] static Pitch PitchFromText(std::string_view text);
    [[nodiscard]] static Gender GenderFromText(std::string_view text);
    [[nodiscard]] static Age AgeFromText(std::string_view text);

    /// The Mac's voice takes no part.
    bool operator==(const PWVoiceSpec& other) const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mID;
    std::string mMacVoiceID;
    Speed mSpeed = Speed::Medium;
    Pitch mPitch = Pitch::Normal;
    Gender mGender = Gender::Male;
    Age mAge = Age::Adult;
};
