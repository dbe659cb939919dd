#pragma once

#include "core/PWAbstractSingleton.h"

#include <string>

/// Lets the writer choose one tag or one category of the active script, for a column of the scene table. The window
/// layer installs the one that asks; without one nothing is chosen.
class PWTagsPickerDlgFactory : public PWAbstractSingleton<PWTagsPickerDlgFactory> {
public:
    virtual ~PWTagsPickerDlgFactory() = default;

    /// Empty when the writer cancels, or there is nothing to choose from.
    [[nodiscard]] virtual std::string PickTag() = 0;
    [[nodiscard]] virtual std::string PickCategory() = 0;
};
