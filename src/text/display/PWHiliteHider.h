#pragma once

#include "core/PWNoncopyable.h"

class PWStyledText;

/// Keeps a text's selection and caret from showing for the length of a scope.
class [[nodiscard]] PWHiliteHider : pw::noncopyable {
public:
    explicit PWHiliteHider(PWStyledText& text);
    ~PWHiliteHider();

private:
    PWStyledText& mText;
    bool mWasHidden;
};
