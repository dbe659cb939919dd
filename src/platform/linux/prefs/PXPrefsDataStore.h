#pragma once

#include "platform/prefs/PWPrefsDataStore.h"

/// Keeps each object as one binary value of the settings file.
class PXPrefsDataStore final : public PWPrefsDataStore {
public:
    bool Load(PWStreamObject& object, std::string_view name) override;
    void Save(const PWStreamObject& object, std::string_view name) override;
};
