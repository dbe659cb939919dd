#include "views/text/PXEngineEditControlCmdTarget.h"

#include "core/commands/PWCommandUIObject.h"
#include "core/ranges/RangeSpecs.h"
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
        // Text Color is checked over text of the colour that it applies. Highlighter never is: the highlight is no
        // colour of the text's own, which is all that a check could compare it with.
        [this](PWCommandUIObject& ui) {
            ui.Enable(!GetText().IsSuspended());
            if (ui.GetCommandId() == CommandId::TextColor) {
                const PWFontDesc format = GetText().GetFontDesc(pw::textinterface::range::SELECTION);
                ui.SetCheck(format.GetTextColor() == PXCommandRouter::Get().GetColor(CommandId::TextColor));
            }
        });
}
