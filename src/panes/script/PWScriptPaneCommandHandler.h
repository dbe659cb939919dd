#pragma once

#include "core/commands/CommandId.h"
#include "text/TextTypes.h"

#include <string>

class PWSPText;
class PWTextDisplay;

/// The commands that act on a script's display itself. A step that leads nowhere beeps.
class PWScriptPaneCommandHandler {
public:
    explicit PWScriptPaneCommandHandler(PWTextDisplay& display) : mDisplay(display) {}
    virtual ~PWScriptPaneCommandHandler() = default;

    /// The bookmark commands, `kBookmarkCommands` included, Select Scene, and Mores and Continueds.
    /// False for any other id, and for a dialog that nobody has added to `PWPaneCommands`.
    bool HandleCommand(CommandId id);

    /// The next, or the previous, from the selection.
    void GoToBookmark(bool forward);
    /// Counted from 0, in the order of the script.
    void GoToBookmarkByIndex(int index);
    /// Asks for a name for the caret's paragraph.
    virtual void NewBookmark();
    /// The selected words, or the beginning of the paragraph.
    [[nodiscard]] std::string GetBookmarkSuggestion() const;
    void SelectCurrentScene();

private:
    [[nodiscard]] PWSPText* GetScriptText() const;
    void ShowParagraph(int offset);
    void Show(const PWRange& range);

    PWTextDisplay& mDisplay;
};
