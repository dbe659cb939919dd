#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWCommand.h"

#include <string>

class PWSpellCheckedTextPane;
class PWStyledText;

/// A command of a word's spelling entries. It acts on the word for which the pane last built its menu.
class PWSpellingCommand : public PWCommandImp {
public:
    PWSpellingCommand(PWSpellCheckedTextPane& pane, PWStyledText& text) : mPane(pane), mText(text) {}
    bool Update(PWCommandUIObject& /*ui*/) override { return true; }

protected:
    [[nodiscard]] std::string GetWord() const;

    PWSpellCheckedTextPane& mPane;
    PWStyledText& mText;
};

class PWIgnoreWordCommand : public PWSpellingCommand {
public:
    using PWSpellingCommand::PWSpellingCommand;
    bool Execute() override;
};

class PWLearnCommand : public PWSpellingCommand {
public:
    using PWSpellingCommand::PWSpellingCommand;
    bool Execute() override;
};

class PWIgnoreAllCommand : public PWSpellingCommand {
public:
    using PWSpellingCommand::PWSpellingCommand;
    bool Execute() override;
};

/// Deletes the word with the blanks that the smart range takes with it, as one undo step.
class PWDeleteRepeatedWordCommand : public PWSpellingCommand {
public:
    using PWSpellingCommand::PWSpellingCommand;
    bool Execute() override;
};

/// Gives the word a capital first letter and puts the caret after it.
class PWCapitalizeWordCommand : public PWSpellingCommand {
public:
    using PWSpellingCommand::PWSpellingCommand;
    bool Execute() override;
};

/// Replaces the word by a suggestion, asked of the engine again, as the menu counted them.
class PWSpellingSuggestionCommand : public PWSpellingCommand {
public:
    PWSpellingSuggestionCommand(PWSpellCheckedTextPane& pane, PWStyledText& text, int index)
        : PWSpellingCommand(pane, text), mIndex(index) {}
    /// False, and nothing changes, when the engine now offers fewer.
    bool Execute() override;

private:
    int mIndex;
    std::string mReplacement;
};

/// The command of a spelling entry's id; empty for another id.
[[nodiscard]] PWCommand MakeSpellingCommand(CommandId id, PWSpellCheckedTextPane& pane, PWStyledText& text);
