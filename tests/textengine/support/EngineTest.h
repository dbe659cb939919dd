#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/platform/support/FakePlatform.h"
#include "textengine/Globals.h"
#include "textengine/Text.h"
#include "textengine/edit/Insert.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/model/Blocks.h"

namespace textengine {

/// An engine over fixed-pitch fonts, and one text in it: 60 characters to the line, 54 lines to the page.
class EngineTest : public testing::Test {
protected:
    static constexpr Rect kPage{0, 0, 648, 432};

    [[nodiscard]] TextRef MakeText(std::u16string_view content = {}) {
        const Shape page(kPage);
        TextRef made = NewText(globals, {.visible = &page, .page = &page}, TextAttribute::CountLines);
        SetDocInfo(*made, {.flags = DocFlag::PagesStacked | DocFlag::FixedBottom}, true);
        InsertText(*made, content);
        return made;
    }

    [[nodiscard]] static std::u16string Content(TextRecord& of) { return CopyText(of, {0, of.size}); }

    static void SetAttribute(TextRecord& in, RangeOrSelection range, StyleAttribute attribute, std::int16_t value = 1) {
        StyleRecord style;
        style[attribute] = value;
        SetCharacterFormat(in, range, style, {FieldOf(attribute)}, DrawMode::None);
    }

    FakePlatform platform;
    Globals globals;
    TextRef textRef = MakeText();
    TextRecord& text = *textRef;
};

} // namespace textengine
