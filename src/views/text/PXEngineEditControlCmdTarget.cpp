#include "views/text/PXEngineEditControlCmdTarget.h"

#include "core/commands/PWCommandUIObject.h"
#include "editing/format/PWEngineCmdHandler.h"
#include "editing/format/PWEngineCommand.h"
#include "text/PWStyledText.h"
#include "views/commands/PXCommandRouter.h"

const PXEngineEditControlCmdTarget::StyleCommand PXEngineEditControlCmdTarget::kStyleCommands[13] = {
    {CommandId::PlainText, PWStyleBits::Plain},
    {CommandId::Bold, PWStyleBits::Bold},
    {CommandId::Italic, PWStyleBits::Italic},
    {CommandId::Underline, PWStyleBits::Underline},
    {CommandId::DoubleUnderline, PWStyleBits::DoubleUnderline},
    {CommandId::WordUnderline, PWStyleBits::WordUnderline},
    {CommandId::DottedUnderline, PWStyleBits::DottedUnderline},
    {CommandId::AllCaps, PWStyleBits::AllCaps},
    {CommandId::AllLowerCase, PWStyleBits::AllLower},
    {CommandId::SmallCaps, PWStyleBits::SmallCaps},
    {CommandId::Strikeout, PWStyleBits::Strikeout},
    {CommandId::Superscript, PWStyleBits::SuperScript},
    {CommandId::Subscript, PWStyleBits::SubScript},
};

PXEngineEditControlCmdTarget::PXEngineEditControlCmdTarget(PWStyledText& text) : PXEngineCmdTarget(text) {
    PXCommandMap& commands = AccessCommands();
    for (const StyleCommand& style : kStyleCommands) {
        commands.OnEach(
            {style.id}, [this, bits = style.bits](CommandId) { GetCmdHandler().ToggleStyle(bits); },
            [this, bits = style.bits](PWCommandUIObject& ui) {
                if (GetText().IsSuspended())
                    ui.Enable(false);
                else
                    GetCmdHandler().UpdateStyle(ui, bits);
            });
    }
    commands.OnEach(
        {CommandId::TextColor, CommandId::Highlighter},
        [this](CommandId id) {
            const PWColor color = PXCommandRouter::Get().GetColor(id);
            PWStyledText& edited = GetText();
            if (id == CommandId::TextColor)
                PWColorMenuCommand(&edited, color).Execute();
            else
                PWHiliteColorMenuCommand(&edited, color).Execute();
        },
        // Buttons that apply a colour, as in the script's window: never checked.
        [this](PWCommandUIObject& ui) { ui.Enable(!GetText().IsSuspended()); });
}
