#pragma once

#include "core/commands/PWCommandImp.h"
#include "editing/script/PWInsertNonSpeakingCharacterCommand.h"

class PWScenePane;
enum class CommandId : int;

/// A command on the scenes of a pane. The pane outlives it.
class PWScenePaneCommand : public PWCommandImp {
public:
    explicit PWScenePaneCommand(PWScenePane& pane) : mPane(pane) {}

protected:
    [[nodiscard]] PWScenePane& GetPane() const { return mPane; }
    /// Enabled while the first selected scene has text; true, or false without a script.
    bool UpdateForSelection(PWCommandUIObject& ui) const;

private:
    PWScenePane& mPane;
};

class PWScenePaneCutCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui); }
};

class PWScenePaneCopyCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui); }
};

/// Deletes the selected scenes without copying them: the Delete item, and the Delete keys.
class PWScenePaneClearCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override { return UpdateForSelection(ui); }
};

/// After the current scene, the pasted ones selected.
class PWScenePanePasteCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

/// The window of the index cards picks the font; elsewhere the item is only enabled.
class PWScenePaneFontCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Update(PWCommandUIObject& ui) override;
};

class PWScenePaneInsertNewSceneCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

class PWScenePaneSelectAllCommand : public PWScenePaneCommand {
public:
    using PWScenePaneCommand::PWScenePaneCommand;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

/// Gives the selected scenes a colour of the menu, or one that the user picks, as one undo step.
class PWSceneColorCommand : public PWScenePaneCommand {
public:
    PWSceneColorCommand(PWScenePane& pane, CommandId id) : PWScenePaneCommand(pane), mId(id) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    CommandId mId;
};

/// Adds somebody who does not speak to the pane's current scene; not while several scenes are selected.
class PWInsertScenePaneNonSpeakingCharacterCommand : public PWInsertNonSpeakingCharacterCommand {
public:
    explicit PWInsertScenePaneNonSpeakingCharacterCommand(PWScenePane& pane);

    bool Enabled() override;

protected:
    [[nodiscard]] PWScene GetTargetScene() const override;

private:
    PWScenePane& mPane;
};
