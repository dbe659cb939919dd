#pragma once

#include "core/styles/PWFontDesc.h"

#include <string>

class PWIStream;
class PWSPText;
class PWStyledText;
class PWTextDisplay;

/// Another writer's key as a "CharTyped" command carries it, typed here as the script's window types a key: in the
/// font that the writer typed with, and through the window's own key handling, which refuses the keys that the
/// script's elements refuse. What the command says is another program's word, so only what a script can hold of it
/// is used.
class PWReplayedKey {
public:
    /// Reads the command's parameters: the three modifiers, the key, the font and the writer's id.
    explicit PWReplayedKey(PWIStream& stream);

    /// A typed character, Backspace, Delete or Enter: the keys that a writer's script shares. Any other would only
    /// move the caret or open a list on this copy, and no writer's script sends one.
    [[nodiscard]] bool IsSharedKey() const;
    /// Of the font that was sent: a face that the text or this computer knows, a size that a script can hold,
    /// colours within their range, and the style bits. Nothing else is taken, neither the revision, tag and tracked
    /// change that a format names: the text at the caret here has those as the sender's had.
    [[nodiscard]] static PWFontDesc CheckFont(const PWFontDesc& sent, PWStyledText& text);
    /// Sets the selection's font and types the key, through the display when one shows the text.
    void TypeInto(PWSPText& text, PWTextDisplay* display) const;
    /// The writer typed it before their own last edit had come back to them, so that the font was their caret's
    /// from before that edit: of it only the face is kept, as a language's font, and the key takes the rest of its
    /// look from where it lands.
    void KeepOnlyTheFace();

    /// Sizes beyond this are not kept in a script's file.
    static constexpr int kLargestSize = 4096;

private:
    bool mControl = false;
    bool mAlt = false;
    bool mShift = false;
    std::string mKey;
    PWFontDesc mFont;
    /// The id of the writer who typed it.
    std::string mWriter;
};
