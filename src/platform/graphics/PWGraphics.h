#pragma once

#include "platform/graphics/PWFontMetrics.h"
#include "platform/graphics/PWGraphicsImp.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class PWAttributedString;
class PWFontSpec;
class PWShape;

/// Draws on, and measures for, a window, a bitmap, a printer or a PDF file. Copies share one device.
/// Without a device nothing is drawn and every measure is zero. UI thread only.
class PWGraphics {
public:
    /// A graphics without a device.
    PWGraphics();
    explicit PWGraphics(std::shared_ptr<PWGraphicsImp> imp);

    /// A graphics on a white bitmap that shows the rectangle; null when the bitmap cannot be made.
    [[nodiscard]] static std::unique_ptr<PWGraphics> CreateBitmapGraphics(const PWRect& bounds);
    /// A graphics for measuring text where there is no window.
    [[nodiscard]] static std::unique_ptr<PWGraphics> CreateMeasuringGraphics();

    /// Puts the origins, the scale, the modes and the clip back at the end of a scope.
    class StateScope {
    public:
        explicit StateScope(PWGraphics& graphics);
        StateScope(const StateScope&) = delete;
        StateScope& operator=(const StateScope&) = delete;
        ~StateScope();

    private:
        std::shared_ptr<PWGraphicsImp> mImp;
        PWGraphicsImp::State mState;
    };

    /// While one lives every graphics says that it is printing, so that a text drawn into a bitmap looks as on paper.
    class PrintRenderingScope {
    public:
        PrintRenderingScope();
        PrintRenderingScope(const PrintRenderingScope&) = delete;
        PrintRenderingScope& operator=(const PrintRenderingScope&) = delete;
        ~PrintRenderingScope();

    private:
        bool mPrevious;
    };

    // The device

    [[nodiscard]] PWGraphicsImp* GetImp() const { return mImp.get(); }
    [[nodiscard]] bool HasDevice() const;
    [[nodiscard]] bool IsPrinting() const;
    [[nodiscard]] int GetColorDepth() const;
    /// The bounds of an off-screen graphics, or the size of any other device.
    [[nodiscard]] PWRect GetDeviceSize() const;
    /// What an off-screen graphics shows; null for any other.
    [[nodiscard]] std::shared_ptr<const PWBitmap> CopyBitmap() const;

    // Coordinates: device = (logical - window origin) * scale - scroll origin

    [[nodiscard]] PWPoint GetWindowOrigin() const;
    void SetWindowOrigin(const PWPoint& origin);
    /// Makes a point the top left corner of an off-screen graphics.
    void SetOSBounds(const PWPoint& origin);
    /// Moves everything that is drawn from now on, in logical units.
    void Translate(double dx, double dy);
    [[nodiscard]] PWPoint GetScrollOrigin() const;
    void SetScrollOrigin(const PWPoint& origin);
    [[nodiscard]] double GetScale() const;
    void SetScale(double scale);
    [[nodiscard]] int GetZoomPercent() const;
    void SetZoomPercent(int percent);

    // Clipping and modes

    [[nodiscard]] PWRect GetClipRect() const;
    /// Replaces the clip.
    void SetClipRegion(const PWRegion& region);
    /// Narrows the clip; use it within a StateScope.
    void ClipTo(const PWRectF& rect);
    [[nodiscard]] PWDrawMode GetDrawMode() const;
    void SetDrawMode(PWDrawMode mode);
    /// Standard quality smooths slanting lines; without it they keep to whole pixels.
    [[nodiscard]] bool UsesStandardQuality() const;
    void SetStandardQuality(bool standard);

    // Shapes

    /// A line whose ends are equal is a square of the pen's width.
    void DrawLine(const PWPoint& from, const PWPoint& to, const PWPenSpec& pen);
    void DrawLines(std::span<const std::pair<PWPoint, PWPoint>> lines, const PWPenSpec& pen);
    /// A smooth line through the points, such as the wave under a misspelt word.
    void DrawPolyline(std::span<const PWPointF> points, double thickness, const PWColor& color);
    /// Blends when the colour is translucent. On pixels the edges are crisp, and no rectangle is too thin to show.
    void FillRect(const PWRect& rect, const PWColor& color);
    void FillRectF(const PWRectF& rect, const PWColor& color);
    /// Fills the area beneath an opaque fill of `covered` that is to follow, leaving out what that fill paints over
    /// in any case: once it is made, every pixel is as if the whole area had been filled.
    void FillRectBeneath(const PWRectF& area, const PWRectF& covered, const PWColor& color);
    /// The frame is one unit thick whatever the pen's size, and runs through the rectangle's four corner points.
    void FrameAndFillRect(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill);
    void FrameAndFillRoundRect(const PWRect& rect, const PWPoint& corner, const PWPenSpec& pen, const PWFillSpec& fill);
    void FrameAndFillOval(const PWRect& rect, const PWPenSpec& pen, const PWFillSpec& fill);
    void FrameAndFillRegion(const PWRegion& region, const PWPenSpec& pen, const PWFillSpec& fill);
    void FrameAndFillShape(const PWShape& shape, const PWPenSpec& pen, const PWFillSpec& fill);
    void GradientFillRect(const PWRect& rect, const PWColor& left, const PWColor& right);
    /// Frames the rectangle in the light or the dark colour of raised controls.
    void FrameRect3D(const PWRect& rect, bool light);
    void Draw3dRect(const PWRect& rect, const PWColor& topLeft, const PWColor& bottomRight);
    void DrawSunkenPanel(const PWRect& rect, bool flat);
    void InvertRegion(const PWRegion& region);

    // Pictures

    /// A rectangle without width and height draws the picture at its natural size.
    void DrawStockImage(PWStockImage image, const PWRect& rect);
    void DrawStockImageAt(PWStockImage image, const PWPoint& point);
    /// Draws the picture's shape in one colour, turned anticlockwise and then stretched to fill the rectangle.
    void DrawRotatedStockImage(PWStockImage image, const PWRect& rect, const PWColor& color, double radians);
    void DrawBitmap(const PWBitmap& bitmap, const PWRectF& rect, double opacity = 1);
    /// Copies from an off-screen graphics without stretching: the destination's size counts for both.
    void CopyFrom(const PWGraphics& source, const PWRect& from, const PWRect& to);
    /// Stretches from an off-screen graphics, leaving out the pixels of the key colour when that is valid.
    void DrawFrom(const PWGraphics& source, const PWRect& from, const PWRect& to, const PWColor& key);
    /// DrawFrom with this graphics' transparent colour, which starts as black.
    void DrawTransparentFrom(const PWGraphics& source, const PWRect& from, const PWRect& to);
    [[nodiscard]] const PWColor& GetTransparentColor() const { return mTransparentColor; }
    void SetTransparentColor(const PWColor& color) { mTransparentColor = color; }

    // Text that the caller has laid out

    /// Draws each character on the baseline origin.y, at origin.x plus its position. There is one position for each
    /// UTF-16 unit (more are ignored), or none to use the font's own advances. Control characters are left blank.
    void DrawRun(const PWFont& font, std::u16string_view text, std::span<const double> positions, PWPointF origin,
                 const PWColor& color);

    // Labels: UTF-8 text in one character format, whose all-capitals and lower-case styles are applied

    /// A label's first line starts this far above its rectangle, in the graphics' units.
    static constexpr double kLabelRise = 1;

    /// Draws from the top of the rectangle and not outside it, wrapped at words or, with an ellipsis, cut to fit.
    /// A background colour other than the window colour is painted behind the text.
    void DrawString(std::string_view text, const PWRect& rect, PWTextAlign align, const PWFontSpec& font,
                    bool ellipsis = false);
    /// Draws in the format of the string's first run.
    void DrawAttributedString(const PWAttributedString& text, const PWRect& rect, PWTextAlign align,
                              bool ellipsis = false);
    /// Draws one line whose baseline starts at the point.
    void DrawStringAt(std::string_view text, const PWPoint& point, const PWFontSpec& font);
    /// Lays the text out in the rectangle, unclipped, and turns it clockwise about the rectangle's top left corner.
    void DrawRotatedString(std::string_view text, const PWRect& rect, PWTextAlign align, const PWFontSpec& font,
                           double degrees);

    [[nodiscard]] PWFontMetrics GetFontMetrics(const PWFontSpec& font) const;
    /// The width, rounded up, and the height of the text on one line.
    [[nodiscard]] PWPoint GetTextExtent(std::string_view text, const PWFontSpec& font) const;
    /// The size of the text when it is wrapped to the rectangle's width.
    [[nodiscard]] PWPoint MeasureTextInRect(std::string_view text, const PWFontSpec& font, const PWRect& rect) const;
    [[nodiscard]] PWPoint MeasureAttributedString(const PWAttributedString& text) const;
    /// The text, with "..." in place of what does not fit: at its end or, for a path, before the file's name.
    [[nodiscard]] std::string GetTruncatedString(std::string_view text, int width, const PWFontSpec& font,
                                                 bool pathStyle = false) const;

    // Screens

    [[nodiscard]] static PWRect GetVirtualScreenRect();
    [[nodiscard]] static int GetScreenColorDepth();
    [[nodiscard]] static double GetScreenDPI();
    [[nodiscard]] static PWRect GetMonitorRect(int index, bool workArea);
    /// The work area of the monitor that shows most of the rectangle, or else lies nearest to it.
    [[nodiscard]] static PWRect GetBestMonitorRect(const PWRect& rect);

private:
    [[nodiscard]] PWGraphicsImp::State GetState() const;
    template <typename Change>
    void ChangeState(Change change);

    std::shared_ptr<PWGraphicsImp> mImp;
    PWColor mTransparentColor;
};
