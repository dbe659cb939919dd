#include "text/embeds/PWEmbeddedRefMsgHandler.h"

#include "text/PWStyledText.h"

void PWEmbeddedRefMsgHandler::Draw(PWStyledText& text, const PWEmbeddedRef& object, int /*offset*/,
                                   PWGraphics& graphics, const PWRect& box) {
    object.Load(&text)->Draw(graphics, box);
}

bool PWEmbeddedRefMsgHandler::MouseDown(PWStyledText&, const PWEmbeddedRef&, const PWEmbedClick&) {
    return false;
}

void PWEmbeddedRefMsgHandler::Select(PWStyledText& text, const PWEmbedClick& click) {
    text.SetEngineSelection(PWRangeSpec(click.offset, click.offset + PWEmbeddedRef::kLength));
}

bool PWEmbeddedPWTextMsgHandler::MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click) {
    if (object.GetKind() != EmbedKind::Image)
        return false;
    Select(text, click);
    return true;
}

bool PWEmbeddedHeaderMsgHandler::MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click) {
    if (object.GetKind() != EmbedKind::HeaderField)
        return PWEmbeddedPWTextMsgHandler::MouseDown(text, object, click);
    Select(text, click);
    return true;
}
