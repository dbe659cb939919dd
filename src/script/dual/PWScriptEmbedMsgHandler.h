#pragma once

#include "text/embeds/PWEmbeddedRefMsgHandler.h"

/// The handler of a script's objects: a click into dual dialogue opens it for editing, with the caret where it was hit.
/// A click on the mark of an omitted scene offers to restore it.
class PWScriptEmbedMsgHandler : public PWEmbeddedPWTextMsgHandler {
public:
    void Draw(PWStyledText& text, const PWEmbeddedRef& object, int offset, PWGraphics& graphics,
              const PWRect& box) override;
    bool MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click) override;
};
