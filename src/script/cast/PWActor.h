#pragma once

#include "core/streams/PWNameObject.h"
#include "script/cast/PWVoiceSpec.h"

#include <vector>

/// A named voice, which characters and the narrator refer to by its name.
class PWActor : public PWNameObject {
public:
    PWActor() = default;
    explicit PWActor(std::string name, PWVoiceSpec voice = {})
        : PWNameObject(std::move(name)), mVoice(std::move(voice)) {}

    /// The ten that a new screenplay starts with, whether or not their voices are installed.
    [[nodiscard]] static std::vector<PWActor> GenerateDefaultActors();

    [[nodiscard]] const PWVoiceSpec& GetVoiceSpec() const { return mVoice; }
    void SetVoiceSpec(PWVoiceSpec voice) { mVoice = std::move(voice); }

    bool operator==(const PWActor& other) const { return GetName() == other.GetName() && mVoice == other.mVoice; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    PWVoiceSpec mVoice;
};
