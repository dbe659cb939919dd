#pragma once

#include "platform/dialogs/Filter.h"

#include <string>

class PWTraitManager;

/// Refuses, with a message, a blank trait name or one that another trait has (letter case aside).
class NewTraitFilter : public Filter {
public:
    explicit NewTraitFilter(const PWTraitManager& traits) : mTraits(traits) {}

    [[nodiscard]] bool Validate(const std::string& oldText, const PWGenericRange<int>& range,
                                const std::string& newText, bool isFinal) const override;

protected:
    /// The message for the name, or "" when it is acceptable.
    [[nodiscard]] virtual std::string Refusal(const std::string& name) const;
    [[nodiscard]] const PWTraitManager& GetTraits() const { return mTraits; }

private:
    const PWTraitManager& mTraits;
};

/// The same for a new name of a trait, which may keep its own name or change only its letter case.
class RenameTraitFilter : public NewTraitFilter {
public:
    RenameTraitFilter(const PWTraitManager& traits, std::string renamed)
        : NewTraitFilter(traits), mRenamed(std::move(renamed)) {}

protected:
    [[nodiscard]] std::string Refusal(const std::string& name) const override;

private:
    std::string mRenamed;
};
