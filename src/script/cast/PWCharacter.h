#pragma once

#include "core/streams/PWNameObject.h"

#include <map>
#include <string>

/// Somebody in the script, and the voice that reads their lines aloud.
class PWCharacter : public PWNameObject {
public:
    /// The voice chosen at each voice service.
    using ServiceMap = std::map<std::string, std::string>;

    using PWNameObject::PWNameObject;
    /// Takes the name alone.
    explicit PWCharacter(const PWNameObject& name) : PWNameObject(name) {}

    /// The name of one of the script's actors; empty for none.
    [[nodiscard]] const std::string& GetActor() const { return mActor; }
    void SetActor(std::string actor) { mActor = std::move(actor); }

    /// Empty while the character speaks with its actor's voice.
    [[nodiscard]] const std::string& GetCurrentVoiceService() const { return mService; }
    void SetVoiceService(std::string service) { mService = std::move(service); }
    [[nodiscard]] const ServiceMap& GetServiceMap() const { return mVoices; }
    /// The first keeps a voice that the service has already, the second replaces it.
    void AddVoice(const std::string& service, const std::string& voice) { mVoices.emplace(service, voice); }
    void UpdateNameForService(const std::string& service, const std::string& voice) { mVoices[service] = voice; }
    /// Empty when none was chosen at the current service.
    [[nodiscard]] std::string GetCurrentVoice() const;

    bool operator==(const PWCharacter& other) const;

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    std::string mActor;
    ServiceMap mVoices;
    std::string mService;
};
