#pragma once

#include "core/PWAbstractSingleton.h"
#include "navigator/shell/PWFloatingPalette.h"

#include <string>

namespace pw::navigator::v2 {
class PWNavigator;
}

/// The Navigator's window as a floating palette, one for the program. The window layer installs it; until then
/// there is none.
class PWNavigatorPalette : public PWAbstractSingleton<PWNavigatorPalette>, public PWFloatingPalette {
public:
    static constexpr std::string_view kVisibleKey = "Navigator Visible";

    /// The second-generation Navigator that the palette shows.
    [[nodiscard]] virtual pw::navigator::v2::PWNavigator* GetNavigator() = 0;
    [[nodiscard]] std::string GetPreferenceKey() const override { return std::string(kVisibleKey); }

    /// At start-up: shows the palette when it was shown last, else hides it.
    static void RestoreVisibility();
};
