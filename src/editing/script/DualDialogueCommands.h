#pragma once

#include "core/commands/PWCommandImp.h"

class PWSPText;
class PWTextInterface;

/// Works on the dual dialogue at the start of the selection. Where there can be none, it does nothing and answers true.
class PWDualDialogueCommand : public PWCommandImp {
public:
    explicit PWDualDialogueCommand(PWTextInterface* text);

    bool Enabled() override;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

protected:
    /// Returns where the block is, `PWSPText::kNotFound` or `PWSPText::kRefused`.
    virtual int Change(PWSPText& text) = 0;

private:
    PWSPText* mText;
};

/// Folds two speeches into a block, or unfolds a block for good.
class PWToggleDualDialogueCommand : public PWDualDialogueCommand {
public:
    /// With `restore` the fold is no edit of the writer's: it is neither tracked nor made in revision mode.
    explicit PWToggleDualDialogueCommand(PWTextInterface* text, bool restore = false)
        : PWDualDialogueCommand(text), mRestore(restore) {}

private:
    int Change(PWSPText& text) override;
    int Fold(PWSPText& text) const;

    bool mRestore;
};

/// Opens a block for editing in place, or closes the one that is open.
class PWEditDualDialogueCommand : public PWDualDialogueCommand {
public:
    using PWDualDialogueCommand::PWDualDialogueCommand;

private:
    int Change(PWSPText& text) override;
};
