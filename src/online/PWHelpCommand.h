#pragma once

#include "core/commands/PWCommandImp.h"

/// Opens the user guide in the browser, from the Help menu, the ribbon or F1.
class PWHelpCommand final : public PWCommandImp {
public:
    /// Whether F1 opens the guide: the General options' "Use F1 key for help", on at first.
    static constexpr char kUseF1Key[] = "Use F1 For Help";

    bool Execute() override;

    [[nodiscard]] static bool IsF1Enabled();
    static void SetF1Enabled(bool enabled);
};
