#include "script/dual/PWScriptEmbedMsgHandler.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/scenes/PWScene.h"
#include "script/text/PWSPText.h"
#include "text/input/PWEngineMouseListener.h"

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
        mouse->SetDragAction([script, offset = click.offset](const PWMouseEvent&) {
            PWScene(script, script->GetParagraphRange(offset).start).OfferToRestore();
        });
        return true;
    }
    if (object.GetKind() != EmbedKind::DualDialogue || !script || !mouse)
        return PWEmbeddedPWTextMsgHandler::MouseDown(text, object, click);

    const int inner = PWEmbeddedDualDialogue(script, object)
                          .GetOffsetAtPoint({click.point.x - click.box.x, click.point.y - click.box.y});
    mouse->SetDragAction([script, offset = click.offset, inner](const PWMouseEvent&) {
        if (const PWRange block = script->BeginEditDualDialogue(PWRangeSpec(offset)); !block.IsNull())
            script->SetEngineSelection(PWRangeSpec(block.start + inner));
    });
    return true;
}
