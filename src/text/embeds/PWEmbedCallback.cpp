#include "text/embeds/PWEmbedCallback.h"

#include "text/PWStyledText.h"
#include "text/embeds/PWEmbeddedRefMsgHandler.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/device/Device.h"
#include "textengine/model/StyleRecord.h"
#include "textengine/objects/EmbedRecord.h"

using textengine::EmbedVerb;

std::int32_t PWEmbedCallback(textengine::EmbedRecord& embed, textengine::EmbedCall& call) {
    const bool isClick = call.verb == EmbedVerb::MouseDown || call.verb == EmbedVerb::DoubleClick;
    if (!isClick && call.verb != EmbedVerb::Draw)
        return textengine::DefaultEmbedHandler(embed, call);

    PWStyledText* text = call.text ? PWStyledText::FromEngine(*call.text) : nullptr;
    PWEmbeddedRefMsgHandler* handler = text ? text->GetEmbeddedMsgHandler() : nullptr;
    if (!handler || !call.style)
        return 0;
    const PWEmbeddedRef object(call.style->embed);
    const PWRect box = PWEngineRectToRect(call.box);

    if (isClick) {
        const PWEmbedClick click{call.offset, box, PWEnginePointToPoint(call.point),
                                 call.verb == EmbedVerb::DoubleClick};
        return handler->MouseDown(*text, object, click) ? 1 : 0;
    }
    if (PWGraphics* graphics = textengine::GetGraphics(*call.text))
        handler->Draw(*text, object, call.offset, *graphics, box);
    return 0;
}
