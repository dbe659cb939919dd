// Which operation of the handler each command runs, and how its menu item shows.

#include "editing/format/PWEngineCmdHandler.h"
#include "editing/format/PWEngineCommand.h"
#include "editing/format/ShowHideText.h"
#include "script/commands/PWShowHideImagesCommand.h"
#include "text/PWStyledText.h"

#include <algorithm>

namespace {

using Handler = PWEngineCmdHandler;
using UI = PWCommandUIObject;

/// What a family of commands does. Each of its members has a value of its own.
struct Operation {
    void (*execute)(Handler&, int value);
    void (*update)(const Handler&, UI&, int value);
    /// Such a command works on a suspended text too.
    bool onlyShows = false;
};

constexpr int kMaxListedSpaceBefore = 3;

bool HasSpaceBefore(const Handler& handler, int lines) {
    return PWSpaceBeforeMenuCommand(&handler.GetText(), lines).IsChecked();
}

constexpr Operation kStyle{[](Handler& handler, int bit) { handler.ToggleStyle(bit); },
                           [](const Handler& handler, UI& ui, int bit) { handler.UpdateStyle(ui, bit); }};

constexpr Operation kCase{
    [](Handler& handler, int) { handler.ToggleCase(); },
    [](const Handler& handler, UI& ui, int) { ui.Enable(!handler.GetText().GetSelectionOffsets().IsEmpty()); }};

constexpr Operation kFont{[](Handler& handler, int) { handler.ChooseFont(); },
                          [](const Handler& handler, UI& ui, int) { handler.UpdateFont(ui); }};

constexpr Operation kAlignment{
    [](Handler& handler, int alignment) { handler.SetAlignment(static_cast<PWAlignment>(alignment)); },
    [](const Handler& handler, UI& ui, int alignment) {
        const auto wanted = PWParagraphDesc::Alignment(static_cast<PWAlignment>(alignment));
        ui.SetCheck(handler.GetSelectionParagraphFormat().IsSameAlignment(wanted));
    }};

constexpr Operation kSpacing{[](Handler& handler, int spacing) { handler.SetLineSpacing(spacing); },
                             [](const Handler& handler, UI& ui, int spacing) {
                                 const PWParagraphDesc format = handler.GetSelectionParagraphFormat();
                                 const int present = format.GetSpacing() == PWSpacing::One ? int{PWSpacing::Single}
                                                                                           : format.GetSpacing();
                                 ui.SetCheck(format.IsSpacingValid() && present == spacing);
                             }};

constexpr Operation kLeading{
    [](Handler& handler, int leading) { handler.SetLeading(leading); },
    [](const Handler& handler, UI& ui, int leading) {
        ui.SetCheck(handler.GetSelectionParagraphFormat().IsSameLeading(PWParagraphDesc::Leading(leading)));
    }};

constexpr Operation kSpaceBefore{
    [](Handler& handler, int lines) { handler.SetSpaceBefore(lines); },
    [](const Handler& handler, UI& ui, int lines) { ui.SetRadio(HasSpaceBefore(handler, lines)); }};

constexpr Operation kOtherSpaceBefore{[](Handler& handler, int) { handler.SpaceBeforeOther(); },
                                      [](const Handler& handler, UI& ui, int) {
                                          bool listed = false;
                                          for (int lines = 0; lines <= kMaxListedSpaceBefore; ++lines)
                                              listed |= HasSpaceBefore(handler, lines);
                                          ui.SetCheck(!listed);
                                      }};

constexpr Operation kPageBreak{
    [](Handler& handler, int) { handler.TogglePageBreak(); },
    [](const Handler& handler, UI& ui, int) {
        ui.SetCheck(handler.GetText().GetParagraphDesc(pw::textinterface::range::SELECTION_START).GetNewPage());
    }};

constexpr Operation kImage{[](Handler& handler, int) { handler.InsertImage(); },
                           [](const Handler& handler, UI& ui, int) { handler.UpdateImageCommand(ui); }};

constexpr Operation kInvisibles{[](Handler& handler, int) { handler.ToggleInvisibles(); },
                                [](const Handler& handler, UI& ui, int) {
                                    SetShowHideText(ui, handler.GetText().GetShowInvisibles(), "Invisi&bles");
                                },
                                true};

constexpr Operation kOutline{[](Handler& handler, int) { handler.ToggleOutline(); },
                             [](const Handler& handler, UI& ui, int) {
                                 ui.Enable(handler.GetText().UsesElementStyles());
                                 SetShowHideText(ui, handler.GetText().ShowsHiddenText(), "&Outline in Script");
                             },
                             true};

constexpr Operation kImages{
    [](Handler& handler, int) { PWShowHideImagesCommand(&handler.GetText()).Execute(); },
    [](const Handler& handler, UI& ui, int) { PWShowHideImagesCommand(&handler.GetText()).Update(ui); }, true};

struct Command {
    CommandId id;
    const Operation& operation;
    int value = 0;
};

constexpr Command kCommands[] = {
    {CommandId::PlainText, kStyle, PWStyleBits::Plain},
    {CommandId::Bold, kStyle, PWStyleBits::Bold},
    {CommandId::Italic, kStyle, PWStyleBits::Italic},
    {CommandId::Underline, kStyle, PWStyleBits::Underline},
    {CommandId::DoubleUnderline, kStyle, PWStyleBits::DoubleUnderline},
    {CommandId::WordUnderline, kStyle, PWStyleBits::WordUnderline},
    {CommandId::DottedUnderline, kStyle, PWStyleBits::DottedUnderline},
    {CommandId::Strikeout, kStyle, PWStyleBits::Strikeout},
    {CommandId::Superscript, kStyle, PWStyleBits::SuperScript},
    {CommandId::Subscript, kStyle, PWStyleBits::SubScript},
    {CommandId::AllCaps, kStyle, PWStyleBits::AllCaps},
    {CommandId::AllLowerCase, kStyle, PWStyleBits::AllLower},
    {CommandId::SmallCaps, kStyle, PWStyleBits::SmallCaps},
    {CommandId::ToggleCase, kCase},
    {CommandId::Font, kFont},
    {CommandId::AlignLeft, kAlignment, static_cast<int>(PWAlignment::Left)},
    {CommandId::AlignCenter, kAlignment, static_cast<int>(PWAlignment::Center)},
    {CommandId::AlignRight, kAlignment, static_cast<int>(PWAlignment::Right)},
    {CommandId::AlignJustified, kAlignment, static_cast<int>(PWAlignment::Full)},
    {CommandId::SpacingSingle, kSpacing, PWSpacing::Single},
    {CommandId::SpacingOneAndAHalf, kSpacing, PWSpacing::OneAndAHalf},
    {CommandId::SpacingDouble, kSpacing, PWSpacing::Double},
    {CommandId::LeadingVeryTight, kLeading, PWLeading::VeryTight},
    {CommandId::LeadingTight, kLeading, PWLeading::Tight},
    {CommandId::LeadingRegular, kLeading, PWLeading::Regular},
    {CommandId::LeadingLoose, kLeading, PWLeading::Loose},
    {CommandId::SpaceBefore0, kSpaceBefore, 0},
    {CommandId::SpaceBefore1, kSpaceBefore, 1},
    {CommandId::SpaceBefore2, kSpaceBefore, 2},
    {CommandId::SpaceBefore3, kSpaceBefore, kMaxListedSpaceBefore},
    {CommandId::SpaceBeforeOther, kOtherSpaceBefore},
    {CommandId::PageBreak, kPageBreak},
    {CommandId::InsertImage, kImage},
    {CommandId::ShowInvisibles, kInvisibles},
    {CommandId::ShowOutline, kOutline},
    {CommandId::ShowImages, kImages},
};

const Command* FindCommand(CommandId id) {
    const auto found = std::ranges::find(kCommands, id, &Command::id);
    return found == std::end(kCommands) ? nullptr : found;
}

bool IsAllowed(const Command& command, const PWStyledText& text) {
    return command.operation.onlyShows || !text.IsSuspended();
}

} // namespace

std::vector<CommandId> PWEngineCmdHandler::GetCommandIds() {
    std::vector<CommandId> ids;
    for (const Command& command : kCommands)
        ids.push_back(command.id);
    return ids;
}

bool PWEngineCmdHandler::HandleCommand(CommandId id) {
    const Command* command = FindCommand(id);
    if (command && IsAllowed(*command, mText))
        command->operation.execute(*this, command->value);
    return command != nullptr;
}

bool PWEngineCmdHandler::UpdateCommand(PWCommandUIObject& ui) {
    if (ui.GetCommandId() == CommandId::FindSelection) {
        ui.Enable(!mText.GetSelectionOffsets().IsEmpty());
        return true;
    }
    const Command* command = FindCommand(ui.GetCommandId());
    if (!command)
        return false;
    const bool allowed = IsAllowed(*command, mText);
    ui.Enable(allowed);
    if (allowed)
        command->operation.update(*this, ui, command->value);
    return true;
}
