#pragma once

#include "core/styles/PWParagraphDesc.h"
#include "panes/ruler/PWRulerObject.h"

class PWRulerClient;

/// One drag of a mark. A ghost follows the mouse, and the text changes only at the end, as one undo step.
class PWRulerDragger {
public:
    virtual ~PWRulerDragger() = default;

    [[nodiscard]] virtual const PWRulerObject& GetGhost() const = 0;
    virtual void Draw(PWGraphics& graphics, const PWRulerContext& context) const { GetGhost().Draw(graphics, context); }
    virtual void Drag(const PWRulerContext& context, const PWPoint& point) = 0;
    /// Nothing changes if the ghost is where it started.
    virtual void EndDrag(PWRulerClient& client) const = 0;
};

/// A tab that comes from nowhere is added, and one that is pulled off the ruler is removed.
class PWTabDragger : public PWRulerDragger {
public:
    explicit PWTabDragger(const PWRulerTab& source) : mGhost(source), mStart(source.GetPosition()) {}

    [[nodiscard]] const PWRulerObject& GetGhost() const override { return mGhost; }
    void Drag(const PWRulerContext& context, const PWPoint& point) override;
    void EndDrag(PWRulerClient& client) const override;

private:
    PWRulerTab mGhost;
    double mStart;
};

/// Keeps an inch between the right indent and the two others.
class PWMarginMarkerDragger : public PWRulerDragger {
public:
    /// With `moveBoth`, the first line goes along with the left indent.
    PWMarginMarkerDragger(const PWRulerMarginMarker& source, PWParagraphDesc format, bool moveBoth);

    [[nodiscard]] const PWRulerObject& GetGhost() const override { return mGhost; }
    void Draw(PWGraphics& graphics, const PWRulerContext& context) const override;
    void Drag(const PWRulerContext& context, const PWPoint& point) override;
    void EndDrag(PWRulerClient& client) const override;

private:
    [[nodiscard]] double KeepApart(double position) const;
    [[nodiscard]] PWParagraphDesc MakeIndents() const;

    PWRulerMarginMarker mGhost;
    double mStart;
    PWParagraphDesc mFormat;
    bool mMoveBoth;
};
