#include "script/cast/PWActor.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "tables/keys/SpeechStrings.h"

namespace {

using Speed = PWVoiceSpec::Speed;
using Pitch = PWVoiceSpec::Pitch;
using Gender = PWVoiceSpec::Gender;
using Age = PWVoiceSpec::Age;

// Scripts store these, and are opened on other systems too.
constexpr char kSam[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens\MSSam)";
constexpr char kMike[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens\MSMike)";
constexpr char kMary[] = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens\MSMary)";

struct DefaultActor {
    PWStringID name;
    const char* voice;
    Pitch pitch;
    Speed speed;
    Gender gender;
    Age age;
};

constexpr DefaultActor kDefaultActors[] = {
    {strings::kActorMan1, kMike, Pitch::Normal, Speed::Medium, Gender::Male, Age::Adult},
    {strings::kActorMan2, kSam, Pitch::Normal, Speed::Medium, Gender::Male, Age::Adult},
    {strings::kActorWoman1, kMary, Pitch::Normal, Speed::Medium, Gender::Female, Age::Adult},
    {strings::kActorWoman2, kMary, Pitch::Normal, Speed::Fast, Gender::Female, Age::Adult},
    {strings::kActorBoy1, kMike, Pitch::VeryHigh, Speed::Medium, Gender::Male, Age::Youth},
    {strings::kActorBoy2, kSam, Pitch::High, Speed::Slow, Gender::Male, Age::Youth},
    {strings::kActorGirl1, kMary, Pitch::VeryHigh, Speed::Medium, Gender::Female, Age::Youth},
    {strings::kActorGirl2, kMary, Pitch::VeryHigh, Speed::Slow, Gender::Female, Age::Youth},
    {strings::kActorOldMan, kMike, Pitch::Low, Speed::Slow, Gender::Male, Age::Old},
    {strings::kActorOldWoman, kMary, Pitch::Low, Speed::Slow, Gender::Female, Age::Old},
};

} // namespace

std::vector<PWActor> PWActor::GenerateDefaultActors() {
    std::vector<PWActor> actors;
    for (const DefaultActor& row : kDefaultActors)
        actors.emplace_back(row.name.GetString(), PWVoiceSpec(row.voice, row.speed, row.pitch, row.gender, row.age));
    return actors;
}

void PWActor::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    stream.ReadObject(mVoice);
}

void PWActor::Write(PWOStream& stream) const {
    PWNameObject::Write(stream);
    stream.WriteObject(mVoice);
}
