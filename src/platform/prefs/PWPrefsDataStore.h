#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string_view>

class PWStreamObject;

/// Keeps whole objects among the settings, each in its streamed form under a four-character name.
class PWPrefsDataStore : public PWAbstractSingleton<PWPrefsDataStore> {
public:
    virtual ~PWPrefsDataStore() = default;
    [[nodiscard]] static std::unique_ptr<PWPrefsDataStore> CreateDefaultInstance();

    /// False when nothing is stored, which leaves the object as it was, or when the stored bytes are damaged.
    virtual bool Load(PWStreamObject& object, std::string_view name) = 0;
    virtual void Save(const PWStreamObject& object, std::string_view name) = 0;
};
