#pragma once

#include <string_view>

#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

namespace textengine {

struct RunDrawing;

enum class EmbedVerb : std::int16_t {
    Linked = 0, ///< read from a file and given to a style
    Draw = 1,
    Measure = 2, ///< may change the record's size
    Inserted = 3,
    ShownLength = 4, ///< answers how much of the string shows
    Hit = 5,
    Activate = 6,
    Deactivate = 7,
    MouseDown = 8, ///< answers other than 0 to be told of the rest of the click
    MouseMoved = 9,
    MouseUp = 10,
    DoubleClick = 11,
    Dispose = 12, ///< no text, copy or undo record holds the object any more; there is no text in this call
    Copied = 13,  ///< the record is a fresh copy, still sharing its data with the original
    Write = 14,   ///< may fill `extraData`, answering other than 0
    Read = 15,
};

/// What a handler is told. Which of the fields have a meaning depends on the verb.
struct EmbedCall {
    EmbedVerb verb = EmbedVerb::Draw;
    TextRecord* text = nullptr;
    const StyleRecord* style = nullptr; ///< the style that shows the object
    std::int32_t handlerValue = 0;
    Offset offset = 0;           ///< of the object: drawing and the mouse
    Rect box{};                  ///< on the canvas for drawing, on the device for the mouse
    Point point{};               ///< the mouse
    std::uint32_t modifiers = 0; ///< the mouse
    int linkedBefore = 0;        ///< `Linked`: how many styles got the record before this one
    std::u16string_view string{};
    RunDrawing* drawing = nullptr; ///< `Draw`: the canvas and the line
    ByteRef extraData{}; ///< `Write` and `Read`
};

using EmbedHandler = std::int32_t (*)(EmbedRecord& embed, EmbedCall& call);

/// Draws the built-in kinds, selects an object that is clicked and gives a copy its own data.
std::int32_t DefaultEmbedHandler(EmbedRecord& embed, EmbedCall& call);

/// Sets the handler for objects that bring none, as those read from files, and has objects read at all.
void InstallEmbedHandler(Globals& globals, EmbedHandler handler, std::int32_t handlerValue = 0);

} // namespace textengine
