#include "script/cast/PWCharacter.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

std::string PWCharacter::GetCurrentVoice() const {
    const auto found = mVoices.find(mService);
    return found == mVoices.end() ? std::string() : found->second;
}

bool PWCharacter::operator==(const PWCharacter& other) const {
    return GetName() == other.GetName() && mActor == other.mActor && mVoices == other.mVoices &&
           mService == other.mService;
}

void PWCharacter::Read(PWIStream& stream) {
    PWNameObject::Read(stream);
    stream >> mActor;
    mVoices.clear();
    for (int count = stream.ReadCount(); count > 0; --count) {
        std::string service;
        std::string voice;
        stream >> service >> voice;
        AddVoice(service, voice);
    }
    stream >> mService;
}

void PWCharacter::Write(PWOStream& stream) const {
    PWNameObject::Write(stream);
    stream << mActor;
    stream.WriteCount(mVoices.size());
    for (const auto& [service, voice] : mVoices)
        stream << service << voice;
    stream << mService;
}
