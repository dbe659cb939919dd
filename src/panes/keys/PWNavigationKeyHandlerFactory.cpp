#include "panes/keys/PWNavigationKeyHandlerFactory.h"

#include "panes/keys/PWKeyHandlerFactory.h"
#include "panes/keys/PWTextNavigators.h"
#include "panes/text/PWTextPane.h"
#include "text/input/PWEngineKeyHandler.h"

namespace {

using Handler = std::unique_ptr<PWKeyHandler>;

/// Control and Shift move or extend by this factory's own motion; without Control the text engine moves the caret.
template <typename Navigator, typename Extender>
Handler ByControl(PWTextPane& pane, const PWKeyEvent& event) {
    if (!event.IsControlDown())
        return std::make_unique<PWEngineKeyHandler>(pane.GetTextInterface(), event);
    if (event.IsShiftDown())
        return std::make_unique<Extender>(pane);
    return std::make_unique<Navigator>(pane);
}

template <typename Navigator, typename Extender>
Handler MoveOrExtend(PWTextPane& pane, const PWKeyEvent& event) {
    if (event.IsShiftDown())
        return std::make_unique<Extender>(pane);
    return std::make_unique<Navigator>(pane);
}

} // namespace

Handler PWNavigationKeyHandlerFactory::CreateKeyHandler(PWTextPane& pane, const PWKeyEvent& event) const {
    if (!pane.GetStyledText())
        return std::make_unique<PWNullKeyHandler>();
    switch (event.GetKey().GetCode()) {
    case KeyCode::RightArrow:
        return CreateNextWordHandler(event, pane);
    case KeyCode::LeftArrow:
        return CreatePreviousWordHandler(event, pane);
    case KeyCode::UpArrow:
        return CreatePreviousParagraphHandler(event, pane);
    case KeyCode::DownArrow:
        return CreateNextParagraphHandler(event, pane);
    case KeyCode::PageUp:
        return CreatePageUpHandler(event, pane);
    case KeyCode::PageDown:
        return CreatePageDownHandler(event, pane);
    case KeyCode::Home:
        return CreateHomeHandler(event, pane);
    case KeyCode::End:
        return CreateEndHandler(event, pane);
    default:
        return std::make_unique<PWNullKeyHandler>();
    }
}

Handler PXNavigationKeyHandlerFactory::CreateNextWordHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    return ByControl<PWNextWordStartNavigator, PWNextWordStartSelectionExtender>(pane, event);
}

Handler PXNavigationKeyHandlerFactory::CreatePreviousWordHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    return ByControl<PWPreviousWordNavigator, PWPreviousWordSelectionExtender>(pane, event);
}

Handler PXNavigationKeyHandlerFactory::CreatePreviousParagraphHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    return ByControl<PWPreviousParagraphNavigator, PWPreviousParagraphSelectionExtender>(pane, event);
}

Handler PXNavigationKeyHandlerFactory::CreateNextParagraphHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    return ByControl<PWNextParagraphNavigator, PWNextParagraphSelectionExtender>(pane, event);
}

Handler PXNavigationKeyHandlerFactory::CreateHomeHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    if (event.IsControlDown())
        return MoveOrExtend<PWDocStartNavigator, PWDocStartSelectionExtender>(pane, event);
    return MoveOrExtend<PWLineStartNavigator, PWStartOfLineSelectionExtender>(pane, event);
}

Handler PXNavigationKeyHandlerFactory::CreateEndHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    if (event.IsControlDown())
        return MoveOrExtend<PWDocEndNavigator, PWDocEndSelectionExtender>(pane, event);
    return MoveOrExtend<PWLineEndNavigator, PWEndOfLineSelectionExtender>(pane, event);
}

// Control makes no difference to the page keys.
Handler PXNavigationKeyHandlerFactory::CreatePageUpHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    return MoveOrExtend<PWPreviousPageNavigator, PWPreviousPageSelectionExtender>(pane, event);
}

Handler PXNavigationKeyHandlerFactory::CreatePageDownHandler(const PWKeyEvent& event, PWTextPane& pane) const {
    return MoveOrExtend<PWNextPageNavigator, PWNextPageSelectionExtender>(pane, event);
}
