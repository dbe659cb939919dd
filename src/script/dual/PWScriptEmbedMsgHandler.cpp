#include "script/dual/PWScriptEmbedMsgHandler.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/dual/PWScriptMouseActions.h"
#include "script/text/PWSPText.h"
#include "text/engine/PWEngineConversions.h"
#include "text/input/PWEngineMouseListener.h"
#include "textengine/view/Coordinates.h"

namespace {

/// Where the click hit the object, from its top left corner in the text's points: the click and the object's box are
/// on the device, which the zoom scales.
PWPoint GetPointInObject(const PWStyledText& text, const PWEmbedClick& click) {
    const textengine::TextRecord& engine = text.EngineRef();
    const auto toText = [&](const PWPoint& point) {
        return PWEnginePointToPoint(textengine::DeviceToTextPoint(engine, PWPointToEnginePoint(point)));
    };
    const PWPoint point = toText(click.point);
    const PWPoint corner = toText({click.box.x, click.box.y});
    return {point.x - corner.x, point.y - corner.y};
}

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

    const int inner = PWEmbeddedDualDialogue(script, object).GetOffsetAtPoint(GetPointInObject(text, click));
    PerformAfterClick(*mouse, std::make_shared<PWExpandDualDialogueAction>(*script, click.offset, inner));
    return true;
}
