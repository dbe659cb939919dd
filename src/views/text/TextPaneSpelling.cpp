#include "views/text/TextPaneSpelling.h"

#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWCommandUIObject.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "spelling/PWThesaurusTextPane.h"
#include "spelling/SpellingCommands.h"
#include "text/PWStyledText.h"
#include "views/commands/PXCommandMap.h"

#include <algorithm>

namespace text_spelling {

namespace {

using enum CommandId;

constexpr CommandId kWordCommands[] = {IgnoreWord, LearnWord, IgnoreAllWords, DeleteRepeatedWord, CapitalizeWord};

} // namespace

bool IsWordCommand(CommandId id) {
    return std::ranges::find(kWordCommands, id) != std::end(kWordCommands) || kSpellingSuggestionCommands.IndexOf(id) ||
           kThesaurusSuggestionCommands.IndexOf(id);
}

PWContextMenuItems GetWordMenuItems(PWSpellCheckedTextPane& pane, PWStyledText& text) {
    if (!PWSpellCheckEngine::IsEngineAvailable())
        return {};
    PWContextMenuItems items = pane.GetSpellingMenuItems(text);
    if (PWSpellCheckEngine::IsThesaurusAvailable()) {
        for (auto& synonym : PWThesaurusTextPane::GetThesaurusMenuItems(text))
            items.push_back(std::move(synonym));
    }
    return items;
}

void BindWordCommands(PXCommandMap& commands, PWSpellCheckedTextPane& pane, std::function<PWStyledText*()> text,
                      std::function<void()> edited) {
    const auto done = [edited](bool changed) {
        if (changed && edited)
            edited();
    };
    const auto execute = [&pane, text, done](CommandId id) {
        PWStyledText* target = text();
        // Only these two of the word's commands change the text itself.
        if (target && MakeSpellingCommand(id, pane, *target).Execute())
            done(id == DeleteRepeatedWord || id == CapitalizeWord);
    };
    const auto update = [text](PWCommandUIObject& ui) { ui.Enable(text() != nullptr); };
    for (const CommandId id : kWordCommands)
        commands.OnEach({id}, execute, update);
    commands.OnRange(kSpellingSuggestionCommands, [&pane, text, done](int index) {
        if (PWStyledText* target = text())
            done(MakeSpellingCommand(kSpellingSuggestionCommands.At(index), pane, *target).Execute());
    });
    commands.OnRange(kThesaurusSuggestionCommands, [text, done](int index) {
        if (PWStyledText* target = text())
            done(MakeThesaurusCommand(kThesaurusSuggestionCommands.At(index), *target).Execute());
    });
}

} // namespace text_spelling
