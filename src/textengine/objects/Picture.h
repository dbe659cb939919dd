#pragma once

#include <memory>
#include <vector>

#include "textengine/Types.h"

namespace textengine {

class Canvas;
class PackedReader;
class PackedWriter;

/// The values are stored in files.
enum class PictureItemKind : std::uint16_t {
    Frame = 0,
    LastFrame = 3,
    Polygon = 4,
    Line = 5,
    BeginGroup = 6,
    Pattern = 7,
    PenColor = 9,
    PenSize = 10,
    FillColor = 11,
    BackColor = 12,
    EndGroup = 13,
    Text = 14,
};

/// How an item follows when its picture is drawn at another size.
enum class PictureItemFlag : std::uint16_t {
    AtBottom = 0x200,
    AtTop = 0x400,
    AtLeft = 0x800,
    AtRight = 0x1000,
    FixedStart = 0x2000,
    FixedHorizontally = 0x4000,
    FixedVertically = 0x8000,
};

struct Polygon {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t value = 0;
    std::vector<Point> points;
};

/// Which of the last four fields it has depends on its kind.
struct PictureItem {
    PictureItemKind kind = PictureItemKind::Frame;
    Flags<PictureItemFlag> flags;
    std::int32_t value = 0;
    Rect rect;
    bool hasData = false;
    Polygon polygon;
    std::int32_t number = 0;
    Color color;
    std::vector<std::uint8_t> bytes;
};

/// A simple vector drawing. A polygon on its own is a picture of that one item.
struct Picture {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t value = 0;
    std::vector<PictureItem> items;
};

/// Where an item lies when its picture fills the target.
[[nodiscard]] Rect PlacePictureItem(const Picture& picture, const PictureItem& item, const Rect& target);
/// Of a picture's items only the frames show.
void DrawPicture(Canvas& canvas, const Picture& picture, const Rect& target);
void FramePictureRect(Canvas& canvas, const Rect& rect, int penSize);

/// Null stands for no picture.
void WritePicture(PackedWriter& out, const Picture* picture);
[[nodiscard]] std::shared_ptr<const Picture> ReadPicture(PackedReader& in);
void WritePolygon(PackedWriter& out, const Picture* picture);
[[nodiscard]] std::shared_ptr<const Picture> ReadPolygon(PackedReader& in);

} // namespace textengine
