#pragma once

#include "platform/graphics/PWFont.h"
#include "platform/graphics/PWGraphics.h"

#include <string>
#include <vector>

/// Remembers what is drawn, in device coordinates. It keeps the clip but clips nothing.
class RecordingGraphicsImp : public PWGraphicsImp {
public:
    struct Run {
        std::string text;
        PWPointF origin; ///< Where the first character meets the baseline.
        PWFontRequest font;
        PWColor color;
        double degrees = 0;
    };
    enum class ShapeKind { Line, Fill, Frame, Oval, Region, Inversion, StockImage, Bitmap };
    struct Shape {
        ShapeKind kind;
        PWRectF bounds; ///< A line runs from the top left to the bottom right.
        PWColor color;
    };

    std::vector<Run> runs;
    std::vector<Shape> shapes;
    bool printing = false;

    /// The texts of the runs, in the order in which they were drawn.
    [[nodiscard]] std::vector<std::string> GetTexts() const;
    /// The first run that contains the text, or null.
    [[nodiscard]] const Run* FindRun(std::string_view text) const;

    bool HasDevice() const override { return !mBounds.IsEmpty(); }
    bool CreateOffscreen(const PWRect& bounds) override;
    PWRect GetDeviceSize() const override { return mBounds; }
    int GetColorDepth() const override { return 32; }
    bool IsPrinting() const override { return printing; }
    std::shared_ptr<const PWBitmap> CopyBitmap() const override { return nullptr; }
    void SaveClip() override { mSaved.push_back(mView); }
    void RestoreClip() override;
    void ClipTo(const PWRectF& rect) override;
    void SetClipRegion(const PWRegion& region) override;
    PWRect GetClipRect() const override;
    void Rotate(PWPointF, double degrees) override { mView.degrees += degrees; }
    void DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen) override;
    void DrawPolyline(std::span<const PWPointF> points, double thickness, const PWColor& color) override;
    void FillRect(const PWRectF& rect, const PWColor& color) override { Add(ShapeKind::Fill, rect, color); }
    void FrameRect(const PWRect& rect, const PWPenSpec& pen) override;
    void GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor& right) override;
    void FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill) override;
    void FrameAndFillRoundRect(const PWRect& rect, const PWPoint& corner, const PWPenSpec& pen,
                               const PWFillSpec& fill) override;
    void FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill) override;
    void InvertRegion(const PWRegion& region) override;
    void DrawStockImage(PWStockImage image, const PWRect& rect) override;
    void DrawRotatedStockImage(PWStockImage image, const PWRect& rect, const PWColor& color, double radians) override;
    void DrawBitmap(const PWBitmap&, const PWRectF& rect, double) override { Add(ShapeKind::Bitmap, rect, {}); }
    void DrawFrom(const PWGraphicsImp& source, const PWRect& from, const PWRect& to, const PWColor& key) override;
    void DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions, PWPointF origin,
                 const PWColor& color) override;

private:
    struct View {
        PWRectF clip;
        double degrees = 0;
    };

    void Add(ShapeKind kind, const PWRectF& bounds, const PWColor& color);
    void Add(ShapeKind kind, const PWRect& bounds, const PWPenSpec& pen, const PWFillSpec& fill);

    PWRect mBounds;
    View mView;
    std::vector<View> mSaved;
};

/// A graphics to draw on in a test, a sheet of Letter paper unless told otherwise.
class RecordingGraphics : public PWGraphics {
public:
    explicit RecordingGraphics(int width = 612, int height = 792);

    [[nodiscard]] RecordingGraphicsImp& Drawn() const { return static_cast<RecordingGraphicsImp&>(*GetImp()); }
};
