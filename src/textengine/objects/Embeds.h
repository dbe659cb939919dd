#pragma once

#include "textengine/model/StyleRecord.h"
#include "textengine/objects/EmbedRecord.h"

#include <string_view>

namespace textengine {

/// The characters of an object in the text, which carry its style.
inline constexpr std::u16string_view kObjectCharacters = u"[]";

/// What an object is made from. The fields of the record may still be changed before it is inserted.
struct EmbedSource {
    EmbedKind kind = EmbedKind::Data;
    EmbedFlags flags{};
    ByteRef data{}; ///< copied for `Data` and `Bitmap`, otherwise shared
    std::shared_ptr<const Picture> picture{};
    Rect bounds{}; ///< where the data does not tell the size
    std::int32_t kindValue = 0;
    Fixed descent = 0; ///< in percent of the height; negative, minus the descent itself
    std::int32_t id = 0;
};
/// The record's handler gets `Dispose` when its last holder lets go.
[[nodiscard]] EmbedRef NewEmbedRef(const EmbedSource& source);

/// How an object joins a text.
struct EmbedPlacement {
    SheetId appliedSheet = 0;       ///< merged into the object's style
    EmbedHandler handler = nullptr; ///< or else the globals'
    std::int32_t handlerValue = 0;
};
/// Deletes a selected range and inserts the object, leaving the caret after it. Returns the record that is in the
/// text, which is an existing one if `ShareIdentical` found its like.
EmbedRef InsertEmbedRef(TextRecord& text, EmbedRef embed, Offset offset, const EmbedPlacement& placement, DrawMode draw);
/// Makes characters that are there already one object.
void SetEmbedRange(TextRecord& text, const EmbedRef& embed, RangeOrSelection range, const EmbedPlacement& placement);
/// Turns a style into the one that shows the object; returns the fields that it set.
StyleMask BuildEmbedStyle(TextRecord& text, const EmbedRef& embed, const EmbedPlacement& placement, StyleRecord& style);

/// Resizes the object at the offset; what is left out stays.
void SetEmbedBounds(TextRecord& text, EmbedRecord& embed, Offset offset, const std::optional<Rect>& bounds,
                    std::optional<std::int32_t> descent, DrawMode draw);
/// Sets the border and makes room for it.
void SetEmbedBorder(EmbedRecord& embed, const EmbedBorder& border);
/// Where the object at the offset shows on the device.
[[nodiscard]] Rect GetEmbedBox(TextRecord& text, const EmbedRecord& embed, Offset offset);

/// An object and where it lies; false when none was found.
struct FoundEmbed {
    EmbedRef embed;
    Offset offset = 0;

    explicit operator bool() const { return embed != nullptr; }
};
/// The objects whose runs the range touches, in order.
[[nodiscard]] std::vector<FoundEmbed> GetEmbedsInRange(TextRecord& text, RangeOrSelection range);
/// The n-th of them, from 1.
[[nodiscard]] FoundEmbed GetRangeParagraphData(TextRecord& text, RangeOrSelection range, int number);
/// How many runs of the range hold an object; at a caret, whether the style it would type holds one.
[[nodiscard]] int CountObjectRuns(TextRecord& text, RangeOrSelection range);
/// From the run at the offset on, the first object whose handler value has `match` in the bits of `mask`.
[[nodiscard]] FoundEmbed FindNextEmbed(TextRecord& text, Offset from, std::int32_t match = 0, std::int32_t mask = 0);
/// The object whose box holds the point. With `notify`, its handler gets `Hit`.
FoundEmbed FindEmbedAt(TextRecord& text, Point devicePoint, bool notify = false);
[[nodiscard]] EmbedRef FindEmbedBySequence(const TextRecord& text, std::int32_t sequence);
[[nodiscard]] EmbedRef FindEmbedById(const TextRecord& text, std::int32_t id);
/// The place of the style's object among the text's, from 1; 0 when it is not there.
[[nodiscard]] int GetEmbedIndex(const TextRecord& text, const StyleRecord& style);

/// Calls the object's handler, or the default one.
std::int32_t CallEmbedHandler(EmbedRecord& embed, EmbedCall call);

} // namespace textengine
