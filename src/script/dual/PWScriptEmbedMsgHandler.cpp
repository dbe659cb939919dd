#include "script/dual/PWScriptEmbedMsgHandler.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/dual/PWScriptMouseActions.h"
#include "script/text/PWSPText.h"
#include "text/input/PWEngineMouseListener.h"

namespace {

void PerformAfterClick(PWEngineMouseListener& mouse, std::shared_ptr<PWMouseAction> action) {
    mouse.SetDragAction([action = std::move(action)](const PWMouseEvent&) { action->Perform(); });
}

} // namespace

void PWScriptEmbedMsgHandler::Draw(PWStyledText& text, const PWEmbeddedRef& object, int offset, PWGraphics& graphics,
                                   const PWRect& box) {
    const auto* script = dynamic_cast<PWSPText*>(&text);
    if (script && object.GetKind() == EmbedKind::DualDialogue)
        PWEmbeddedDualDialogue(script, object).DrawInOwner(graphics, box, offset);
    else
        PWEmbeddedPWTextMsgHandler::Draw(text, object, offset, graphics, box);
}

bool PWScriptEmbedMsgHandler::MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click) {
    auto* script = dynamic_cast<PWSPText*>(&text);
    PWEngineMouseListener* mouse = text.GetEngineMouseListener();
    if (object.GetKind() == EmbedKind::OmittedScene && script && mouse && !text.IsSuspended()) {
        PerformAfterClick(*mouse, std::make_shared<PWEditOmittedSceneAction>(*script, click.offset));
        return true;
    }
    if (object.GetKind() != EmbedKind::DualDialogue || !script || !mouse)
        return PWEmbeddedPWTextMsgHandler::MouseDown(text, object, click);

    const int inner = PWEmbeddedDualDialogue(script, object)
                          .GetOffsetAtPoint({click.point.x - click.box.x, click.point.y - click.box.y});
    PerformAfterClick(*mouse, std::make_shared<PWExpandDualDialogueAction>(*script, click.offset, inner));
    return true;
}
