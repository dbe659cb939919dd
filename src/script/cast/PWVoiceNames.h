#pragma once

#include "core/PWAbstractSingleton.h"

#include <string>

/// How a file names a voice: by its name where the voice is installed here, which survives another machine, and
/// else by its id. The speech engine supplies the names; without it, ids are kept as they are.
class PWVoiceNames : public PWAbstractSingleton<PWVoiceNames> {
public:
    virtual ~PWVoiceNames() = default;

    /// Empty for an empty id.
    [[nodiscard]] virtual std::string GetVoiceNameOrID(const std::string& id) const { return id; }
    /// The id of the voice of that name, or else the text itself.
    [[nodiscard]] virtual std::string GetVoiceIDOrName(const std::string& text) const { return text; }
};
