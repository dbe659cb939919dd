#include "platform/qt/fonts/PXFont.h"

#include "platform/qt/fonts/PXTypeface.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <unicode/utf16.h>
#include <utility>

namespace {

/// In the screenplay face, an advance that is this near to the pitch, in ems, is the pitch.
constexpr double kPitchTolerance = 0.01;
/// Room for a usual line without a trip to the heap.
constexpr qsizetype kUsualRunLength = 128;

bool IsScreenplay(const PWFontRequest& request) {
    return request.family == fontnames::kCourier;
}

/// How much closer together than at their own advances the positions set a shaped text's clusters; 1 if no closer.
double GetSqueeze(std::span<const double> advances, std::span<const double> positions, double size) {
    std::size_t last = advances.size() - 1;
    while (last > 0 && advances[last] == 0)
        --last;
    const double natural = size * std::accumulate(advances.begin(), advances.begin() + last, 0.0);
    const double given = positions[last] - positions[0];
    return given > 0 && given < natural ? given / natural : 1;
}

/// How far, in ems, a glyph's ink may reach beyond its position on either side.
constexpr double kGlyphReach = 2;
/// What a face's box may leave out: a face that is made bold by thickening its outlines, in ems, and antialiasing,
/// in the device's pixels.
constexpr double kInkSlackEms = 0.1;
constexpr double kInkSlackPixels = 1;

/// The clip, from the origin, widened by how far ink may reach sideways; empty where all of the canvas can show. A
/// screen shows nothing outside the clip, where a PDF would still hold the text.
std::optional<QRectF> GetShownArea(const QPainter& painter, QPointF origin, double size) {
    if (!painter.hasClipping() || painter.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    const double reach = kGlyphReach * size;
    // A pixel of the device may be several of the text's units, when zoomed out.
    constexpr double kLeastScale = 0.01;
    const double scale = std::max(std::abs(painter.combinedTransform().m22()), kLeastScale);
    const double slack = kInkSlackEms * size + kInkSlackPixels / scale;
    return painter.clipBoundingRect().translated(-origin).adjusted(-reach, -slack, reach, slack);
}

} // namespace

/// Gathers neighbouring glyphs of one face, so that they reach the painter in one call and a PDF in reading order.
class PXFont::GlyphBatch {
public:
    GlyphBatch(const PXFont& font, QPainter& painter, QPointF origin)
        : mFont(font), mPainter(painter), mOrigin(origin) {}

    void Add(int face, quint32 index, QPointF position) {
        if (face != mFace)
            Flush();
        mFace = face;
        mIndexes.append(index);
        mPositions.append(position);
    }

    void Flush() {
        if (mIndexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(mFont.GetSizedFace(mFace));
        run.setRawData(mIndexes.constData(), mPositions.constData(), static_cast<int>(mIndexes.size()));
        mPainter.drawGlyphRun(mOrigin, run);
        mIndexes.clear();
        mPositions.clear();
    }

private:
    const PXFont& mFont;
    QPainter& mPainter;
    QPointF mOrigin;
    int mFace = 0;
    QVarLengthArray<quint32, kUsualRunLength> mIndexes;
    QVarLengthArray<QPointF, kUsualRunLength> mPositions;
};

PXFont::PXFont(const PWFontRequest& request, std::shared_ptr<PXTypeface> typeface)
    : PWFont(request, IsScreenplay(request) ? GetScreenplayMetrics(request.size) : typeface->GetMetrics(request.size)),
      mTypeface(std::move(typeface)), mIsScreenplay(IsScreenplay(request)) {}

template <typename OnGlyph, typename OnShaped>
void PXFont::ForEachPiece(std::u16string_view text, OnGlyph onGlyph, OnShaped onShaped) const {
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t start = next;
        if (PXTypeface::StandsAlone(text, start)) {
            ++next;
            onGlyph(start, mTypeface->GetGlyph(text[start]));
        } else if (const std::size_t length = PXTypeface::GetShapedLength(text.substr(start))) {
            next += length;
            onShaped(start, mTypeface->Shape(text.substr(start, length)));
        } else {
            UChar32 character = 0;
            U16_NEXT(text, next, text.size(), character);
            onGlyph(start, mTypeface->GetGlyph(static_cast<char32_t>(character)));
        }
    }
}

double PXFont::ToPoints(double advance) const {
    const bool onPitch = mIsScreenplay && std::abs(advance - kScreenplayPitch) < kPitchTolerance;
    return (onPitch ? kScreenplayPitch : advance) * GetRequest().size;
}

void PXFont::GetAdvances(std::u16string_view text, std::span<double> advances) const {
    std::ranges::fill(advances.first(text.size()), 0);
    ForEachPiece(
        text, [&](std::size_t offset, const PXTypeface::Glyph& glyph) { advances[offset] = ToPoints(glyph.advance); },
        [&](std::size_t offset, const PXTypeface::ShapedText& shaped) {
            for (const double advance : shaped.advances)
                advances[offset++] = ToPoints(advance);
        });
}

bool PXFont::HasGlyph(char32_t character) const {
    return mTypeface->GetFace(0).supportsCharacter(character);
}

void PXFont::Draw(QPainter& painter, std::u16string_view text, std::span<const double> positions,
                  QPointF origin) const {
    const double size = GetRequest().size;
    if (size <= 0)
        return;
    std::vector<double> natural;
    if (positions.size() < text.size()) {
        natural.resize(text.size() + 1);
        GetAdvances(text, std::span(natural).subspan(1));
        std::partial_sum(natural.begin(), natural.end(), natural.begin());
        positions = natural;
    }

    // A caret's blink repaints a sliver of a line: the glyphs outside it, and the lines above and below it, are
    // left out.
    const std::optional<QRectF> shown = GetShownArea(painter, origin, size);
    const auto showsAcross = [&](double left, double right) {
        return !shown || (right >= shown->left() && left <= shown->right());
    };
    const auto showsDown = [&](int face, double y) {
        const auto [top, bottom] = mTypeface->GetInkBand(face);
        return !shown || (y + bottom * size >= shown->top() && y + top * size <= shown->bottom());
    };
    GlyphBatch batch(*this, painter, origin);
    ForEachPiece(
        text,
        [&](std::size_t offset, const PXTypeface::Glyph& glyph) {
            if (showsAcross(positions[offset], positions[offset]) && showsDown(glyph.face, 0))
                batch.Add(glyph.face, glyph.index, {positions[offset], 0});
        },
        [&](std::size_t offset, const PXTypeface::ShapedText& shaped) {
            // In text that reads from right to left, it is the last character that lies leftmost.
            const auto [left, right] = std::ranges::minmax(positions.subspan(offset, shaped.advances.size()));
            if (!showsAcross(left, right))
                return;
            const double across = size * GetSqueeze(shaped.advances, positions.subspan(offset), size);
            for (const PXTypeface::PlacedGlyph& glyph : shaped.glyphs) {
                const QPointF place(left + glyph.offset.x() * across, glyph.offset.y() * size);
                if (showsDown(glyph.face, place.y()))
                    batch.Add(glyph.face, glyph.index, place);
            }
        });
    batch.Flush();
}

const QRawFont& PXFont::GetSizedFace(int face) const {
    mSizedFaces.resize(std::max<std::size_t>(mSizedFaces.size(), face + 1));
    QRawFont& sized = mSizedFaces[face];
    if (!sized.isValid()) {
        sized = mTypeface->GetFace(face);
        sized.setPixelSize(GetRequest().size);
    }
    return sized;
}
