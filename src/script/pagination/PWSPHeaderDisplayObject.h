#pragma once

#include "text/pages/PWHeaderDisplayObject.h"

class PWSPText;

/// A field of a script's header or footer, which can also show a scene number, a label or a revision set's name.
class PWSPHeaderDisplayObject : public PWHeaderDisplayObject {
public:
    PWSPHeaderDisplayObject(HeaderField field, PWSPText& text);

    [[nodiscard]] std::string GetText(int pageIndex) const override;

private:
    const PWSPText& mScriptText;
};
