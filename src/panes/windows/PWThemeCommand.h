#pragma once

#include "core/commands/PWCommand.h"

#include <string>
#include <utility>

/// Makes a colour theme the program's, and posts "Theme changed".
class PWThemeCommand : public PWCommandImp {
public:
    explicit PWThemeCommand(std::string theme) : mTheme(std::move(theme)) {}

    /// Empty unless the id is that of a built-in theme.
    [[nodiscard]] static PWCommand Create(CommandId id);

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    std::string mTheme;
};
