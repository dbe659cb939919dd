#pragma once

#include "editing/clipboard/PWTextCommand.h"

#include <string>
#include <string_view>

class PWDataID;
class PWMemObject;

/// Replaces the selection with the richest thing on the clipboard that the text accepts, as one undo step.
/// The clipboard is left as it is.
class PWPasteCommand : public PWTextCommand {
public:
    using PWTextCommand::PWTextCommand;

    bool Enabled() override;
    bool Execute() override;

    /// Several lines arrive in a script as the elements that they look like.
    void PastePlainText(const std::string& text) const;
    /// Cards of the boards, a streamed `PWListItemsStream`, arrive as a title paragraph each with its body after it.
    /// A paragraph that the selection starts inside is split first.
    void PasteListItems(PWMemObject& block) const;

private:
    [[nodiscard]] bool Takes(const char* dataType, const PWDataID& format) const;
    void PasteBestFormat() const;
    void PasteOwnScrap() const;
    void PasteFiles() const;
    bool PasteRichText() const;
};

/// Pastes whole scenes, when the clipboard holds them, before the scene of the caret.
class PWScriptPasteCommand : public PWPasteCommand {
public:
    using PWPasteCommand::PWPasteCommand;
    bool Execute() override;
};

/// UTF-8 text without its control characters (those of C0 and C1, and Delete) but tabs and line ends. Other
/// programs leave them in what they copy; in a script they would be invisible, and some would act as keys.
[[nodiscard]] std::string WithoutControls(std::string_view text);
/// Another program's text with paragraph marks for its line ends, and without other control characters but tabs.
[[nodiscard]] std::string ToParagraphs(std::string_view text);
