#pragma once

#include "script/cast/PWVoiceNames.h"

/// The names of the voices that the speech engine has, while it lives.
class PWEngineVoiceNames : public PWVoiceNames {
public:
    [[nodiscard]] std::string GetVoiceNameOrID(const std::string& id) const override;
    [[nodiscard]] std::string GetVoiceIDOrName(const std::string& text) const override;
};
