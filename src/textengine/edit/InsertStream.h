#pragma once

#include <string_view>

#include "textengine/objects/Embeds.h"

namespace textengine {

/// Gathers formatted text apart from the text that it is meant for, and then inserts it in one step.
class InsertStream {
public:
    /// Starts with the formats that hold at the offset.
    InsertStream(TextRecord& text, Offset offset);

    /// A format that is left out stays as it was. A paragraph format is for the paragraph that the characters begin in.
    void InsertText(std::u16string_view characters, const StyleRecord* style = nullptr, const FontRecord* font = nullptr,
                    const ParRecord* paragraph = nullptr);
    void InsertObject(const EmbedRef& embed, const EmbedPlacement& placement);

    /// Inserts what has been gathered, and leaves the caret before or behind it.
    void End(bool caretAtEnd, DrawMode draw);

private:
    TextRecord& mText;
    Offset mOffset;
    TextRef mGathered;
};

} // namespace textengine
