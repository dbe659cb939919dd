#pragma once

#include "text/embeds/PWEmbeddedRef.h"

/// A click on an embedded object.
struct PWEmbedClick {
    int offset = 0; ///< Of the object.
    PWRect box;
    PWPoint point;
    bool doubleClick = false;
};

/// Acts for a text on what the engine asks of its embedded objects. A text may swap in a handler of its own.
class PWEmbeddedRefMsgHandler {
public:
    virtual ~PWEmbeddedRefMsgHandler() = default;

    /// By default the object is loaded and draws itself.
    virtual void Draw(PWStyledText& text, const PWEmbeddedRef& object, int offset, PWGraphics& graphics,
                      const PWRect& box);
    /// True takes the click, which then does not move the caret.
    virtual bool MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click);

protected:
    static void Select(PWStyledText& text, const PWEmbedClick& click);
};

/// The handler that every text starts with: a click selects a picture.
class PWEmbeddedPWTextMsgHandler : public PWEmbeddedRefMsgHandler {
public:
    bool MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click) override;
};

/// The handler of a header or footer that is being edited: a click selects a field as well.
class PWEmbeddedHeaderMsgHandler : public PWEmbeddedPWTextMsgHandler {
public:
    bool MouseDown(PWStyledText& text, const PWEmbeddedRef& object, const PWEmbedClick& click) override;
};
