#pragma once

#include "platform/prefs/PWPreferencesFactory.h"

/// Makes stores over the program's settings file.
class PXPreferencesFactory final : public PWPreferencesFactory {
public:
    [[nodiscard]] std::unique_ptr<PWPreferenceImp> CreatePreference() const override;
    [[nodiscard]] std::string GetApplicationKey() const override;
    [[nodiscard]] std::string GetUserName() const override;
};
