#pragma once

#include <optional>
#include <string>

/// A misspelling, with its built-in correction, the writer's own, or both.
class PWAutocorrection {
public:
    using Correction = std::optional<std::string>;

    explicit PWAutocorrection(std::string misspelling = {}, Correction builtIn = {}, Correction user = {})
        : mMisspelling(std::move(misspelling)), mBuiltIn(std::move(builtIn)), mUser(std::move(user)) {}

    [[nodiscard]] const std::string& GetMisspelling() const { return mMisspelling; }
    [[nodiscard]] const Correction& GetDefaultCorrection() const { return mBuiltIn; }
    [[nodiscard]] const Correction& GetUserCorrection() const { return mUser; }
    /// The one in effect. An empty one corrects nothing.
    [[nodiscard]] std::string GetCorrection() const { return mUser.value_or(mBuiltIn.value_or("")); }
    /// An empty text switches a built-in correction off.
    void SetUserCorrection(const std::string& text);

    /// By misspelling, without regard to case. An entry that has none yet comes last.
    bool operator<(const PWAutocorrection& other) const;

private:
    std::string mMisspelling;
    Correction mBuiltIn;
    Correction mUser;
};
