#include "panes/script/PWScriptPaneKeyHandlerFactory.h"

#include "panes/script/PWScriptPaneKeyHandlers.h"
#include "script/text/PWSPText.h"

using namespace pw::textinterface::range;

namespace {

bool IsNeverSplit(ElementType type) {
    return type == ElementType::SceneHeading || type == ElementType::Character || type == ElementType::Parenthetical ||
           type == ElementType::Transition;
}

bool IsAlternatesKey(const PWKeyEvent& event) {
    const std::string& text = event.GetKey().GetText();
    return event.IsControlDown() && event.IsShiftDown() && (text == "<" || text == ">");
}

} // namespace

std::unique_ptr<PWKeyHandler> PWScriptPaneKeyHandlerFactory::CreateKeyHandler(PWTextPane& pane,
                                                                              const PWKeyEvent& event) const {
    std::unique_ptr<PWKeyHandler> plain = PWKeyHandlerFactory::CreateKeyHandler(pane, event);
    // The handlers below edit without asking the text, which is what refuses keys while it is suspended.
    if (mText.IsSuspended())
        return plain;

    const PWTextKeyEvent scriptEvent(event, mText, mText.FindElement(SELECTION_START));
    const PWKey& key = event.GetKey();
    if (RefusesKey(scriptEvent))
        return std::make_unique<PWNullKeyHandler>();
    if (IsAlternatesKey(event))
        return std::make_unique<PWScriptPaneNavAltsHandler>(scriptEvent);
    if (key == KeyCode::Tab)
        return std::make_unique<PWScriptPaneTabKeyHandler>(scriptEvent);
    if (key == KeyCode::RightArrow)
        return std::make_unique<PWScriptPaneRightArrowKeyHandler>(scriptEvent, std::move(plain));
    if (key.IsPageKey() || key == KeyCode::UpArrow || key == KeyCode::DownArrow)
        return std::make_unique<PWScriptPaneNavKeyHandler>(scriptEvent, std::move(plain));
    if (key.IsCharacterKey() && key.GetText() == " ")
        return std::make_unique<PWScriptPaneSpaceKeyHandler>(scriptEvent, std::move(plain));
    return plain;
}

bool PWScriptPaneKeyHandlerFactory::RefusesKey(const PWTextKeyEvent& event) const {
    const ElementType type = event.GetElement() ? event.GetElement()->GetElementType() : ElementType::Invalid;
    bool blocked = false;
    if (event.GetKey() == KeyCode::Enter)
        blocked = IsNeverSplit(type) && mText.ResolveRange(PARAGRAPH).start < mText.GetSelectionOffsets().start;
    else if (event.GetKey() == KeyCode::Tab)
        blocked = event.IsShiftDown() || (type != ElementType::SceneHeading && type != ElementType::Action);
    return blocked && !mText.IsParagraphBlank() && !PWScriptPaneTabKeyHandler::IsCaretAtParagraphEnd(mText);
}
