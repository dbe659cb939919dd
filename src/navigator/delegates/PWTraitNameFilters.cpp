#include "navigator/delegates/PWTraitNameFilters.h"

#include "core/strings/PWStringUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/cast/PWTraitManager.h"

namespace {

/// The message for a name that a trait has; "" when none has it.
std::string TakenMessage(const PWTraitManager& traits, const std::string& name, const std::string& allowed) {
    if (!traits.HasTrait(name))
        return {};
    const std::string stored = traits.GetTraitName(name);
    if (!allowed.empty() && stored == allowed)
        return {};
    return stored == name ? "Trait already exists" : "Trait already exists as '" + stored + "'";
}

} // namespace

bool NewTraitFilter::Validate(const std::string&, const PWGenericRange<int>&, const std::string& newText,
                              bool isFinal) const {
    if (!isFinal)
        return true;
    const std::string refusal = Refusal(PWStringUtils::Trimmed(newText));
    if (refusal.empty())
        return true;
    PWDialogFactory::Message(refusal, {}, DialogChoices::OK, kErrorDialogType);
    return false;
}

std::string NewTraitFilter::Refusal(const std::string& name) const {
    return name.empty() ? "Trait names cannot be blank" : TakenMessage(mTraits, name, {});
}

std::string RenameTraitFilter::Refusal(const std::string& name) const {
    return name.empty() ? "New Trait name cannot be blank" : TakenMessage(GetTraits(), name, mRenamed);
}
