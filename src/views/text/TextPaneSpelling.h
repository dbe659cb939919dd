#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWContextMenuItem.h"

#include <functional>

class PWSpellCheckedTextPane;
class PWStyledText;
class PXCommandMap;

/// What a window that checks spelling as its text is typed shares with every other: the entries of a word's
/// context menu, and the commands behind them.
namespace text_spelling {

/// The word's spelling entries and then its synonyms, each list opening with a separator; none without the engine.
[[nodiscard]] PWContextMenuItems GetWordMenuItems(PWSpellCheckedTextPane& pane, PWStyledText& text);

/// Whether the id is one of those entries' commands.
[[nodiscard]] bool IsWordCommand(CommandId id);

/// Binds the commands of those entries, which act on the text that `text` gives (none while it gives null).
/// `edited` follows a command that changed the text.
void BindWordCommands(PXCommandMap& commands, PWSpellCheckedTextPane& pane, std::function<PWStyledText*()> text,
                      std::function<void()> edited = {});

} // namespace text_spelling
