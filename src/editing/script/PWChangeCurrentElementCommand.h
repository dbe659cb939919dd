#pragma once

#include "core/commands/PWCommand.h"

#include <string_view>

class PWScript;

/// Gives the selected paragraphs another element, as one undo step. False for one that the script does not have.
class PWChangeCurrentElementCommand : public PWCommandImp {
public:
    PWChangeCurrentElementCommand(PWScript& script, int index) : mScript(script), mIndex(index) {}
    PWChangeCurrentElementCommand(PWScript& script, std::string_view name);

    /// For the six basic elements' own ids and for those of `kElementCommands`; otherwise empty.
    [[nodiscard]] static PWCommand Create(PWScript& script, CommandId id);

    bool Enabled() override;
    bool Execute() override;
    /// Checked when the caret is in the element.
    bool Update(PWCommandUIObject& ui) override;

private:
    PWScript& mScript;
    int mIndex;
};
