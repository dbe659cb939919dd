#pragma once

#include "core/PWAbstractSingleton.h"

#include <memory>
#include <string>

class PWPreferenceImp;

/// Makes the stores behind PWPreference.
class PWPreferencesFactory : public PWAbstractSingleton<PWPreferencesFactory> {
public:
    virtual ~PWPreferencesFactory() = default;
    [[nodiscard]] static std::unique_ptr<PWPreferencesFactory> CreateDefaultInstance();

    [[nodiscard]] virtual std::unique_ptr<PWPreferenceImp> CreatePreference() const = 0;
    /// The group of settings that belongs to this version of the program.
    [[nodiscard]] virtual std::string GetApplicationKey() const = 0;
    /// The user's full name; empty when the account has none.
    [[nodiscard]] virtual std::string GetUserName() const = 0;
};
