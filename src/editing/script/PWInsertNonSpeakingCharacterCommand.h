#pragma once

#include "core/commands/PWCommandImp.h"

class PWScene;
class PWScript;

/// Asks for a name, and adds it to a scene's cast as somebody who does not speak.
class PWInsertNonSpeakingCharacterCommand : public PWCommandImp {
public:
    /// The script may be null.
    explicit PWInsertNonSpeakingCharacterCommand(PWScript* script) : mScript(script) {}

    bool Enabled() override;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

protected:
    /// That of the caret.
    [[nodiscard]] virtual PWScene GetTargetScene() const;

private:
    PWScript* mScript;
};
