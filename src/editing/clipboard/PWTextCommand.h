#pragma once

#include "core/commands/PWCommandImp.h"
#include "text/TextTypes.h"
#include "text/scraps/PWEngineScrapText.h"

class PWStyledText;
class PWTextInterface;

/// A command on a text's selection. Without a styled text it is disabled, and does nothing.
class PWTextCommand : public PWCommandImp {
public:
    explicit PWTextCommand(PWTextInterface* text);

    /// By default, when something is selected.
    bool Enabled() override;
    bool Update(PWCommandUIObject& ui) override;

    /// Puts the range on the clipboard in every format, from the program's own to plain text. False when it did not
    /// arrive there. A range that cannot be converted leaves the clipboard as it was.
    bool CopyRangeToClipboard(const PWRange& range, ScrapOrigin origin) const;

protected:
    /// Whether there is a text that takes changes.
    [[nodiscard]] bool CanEdit() const;

    PWStyledText* mText;
};

/// Its context is the origin that it gives the scrap.
class PWCopyCommand : public PWTextCommand {
public:
    using PWTextCommand::PWTextCommand;
    bool Execute() override;
};

class PWClearCommand : public PWTextCommand {
public:
    using PWTextCommand::PWTextCommand;
    bool Enabled() override { return CanEdit() && PWTextCommand::Enabled(); }
    bool Execute() override;
};

/// Removes nothing that the clipboard has not taken.
class PWCutCommand : public PWClearCommand {
public:
    using PWClearCommand::PWClearCommand;
    bool Execute() override;
};

class PWSelectAllCommand : public PWTextCommand {
public:
    using PWTextCommand::PWTextCommand;
    bool Enabled() override;
    bool Execute() override;
};
