#include "panes/keys/PWNavigationKeyHandlerFactory.h"

#include "panes/keys/PWKeyHandlerFactory.h"
#include "panes/keys/PWTextNavigators.h"
#include "panes/text/PWTextPane.h"
#include "text/input/PWEngineKeyHandler.h"

namespace {

using Handler = std::unique_ptr<PWKeyHandler>;

template <typename Navigator, typename Extender>
Handler MoveOrExtend(PWTextPane& pane, const PWKeyEvent& event) {
    if (event.IsShiftDown())
        return std::make_unique<Extender>(pane);
    return std::make_unique<Navigator>(pane);
}

} // namespace

Handler PXNavigationKeyHandlerFactory::CreateKeyHandler(PWTextPane& pane, const PWKeyEvent& event) const {
    const bool control = event.IsControlDown();
    if (!pane.GetStyledText())
        return std::make_unique<PWNullKeyHandler>();
    if (event.GetKey().IsArrowKey() && !control)
        return std::make_unique<PWEngineKeyHandler>(pane.GetTextInterface(), event);

    switch (const KeyCode code = event.GetKey().GetCode()) {
    case KeyCode::RightArrow:
        return MoveOrExtend<PWNextWordStartNavigator, PWNextWordStartSelectionExtender>(pane, event);
    case KeyCode::LeftArrow:
        return MoveOrExtend<PWPreviousWordNavigator, PWPreviousWordSelectionExtender>(pane, event);
    case KeyCode::UpArrow:
        return MoveOrExtend<PWPreviousParagraphNavigator, PWPreviousParagraphSelectionExtender>(pane, event);
    case KeyCode::DownArrow:
        return MoveOrExtend<PWNextParagraphNavigator, PWNextParagraphSelectionExtender>(pane, event);
    case KeyCode::Home:
        return control ? MoveOrExtend<PWDocStartNavigator, PWDocStartSelectionExtender>(pane, event)
                       : MoveOrExtend<PWLineStartNavigator, PWStartOfLineSelectionExtender>(pane, event);
    case KeyCode::End:
        return control ? MoveOrExtend<PWDocEndNavigator, PWDocEndSelectionExtender>(pane, event)
                       : MoveOrExtend<PWLineEndNavigator, PWEndOfLineSelectionExtender>(pane, event);
    case KeyCode::PageUp:
    case KeyCode::PageDown:
        return std::make_unique<PWPageUpDownNavigator>(pane, code == KeyCode::PageDown, event.IsShiftDown());
    default:
        return std::make_unique<PWNullKeyHandler>();
    }
}
