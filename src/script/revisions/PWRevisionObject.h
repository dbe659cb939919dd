#pragma once

#include "core/color/PWColor.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/streams/PWNameObject.h"
#include "platform/graphics/PWFontMetrics.h"

#include <span>
#include <string>
#include <string_view>

/// One of the papers that revised pages are printed on.
struct PWPageColorOption {
    PWColor color;
    std::string_view name;
};

/// A revision set: a named class of changes, and how its text, its mark in the margin and its pages look.
/// Revised characters carry the set's id as their custom style.
class PWRevisionObject : public PWNameObject {
public:
    /// The custom style of text that no set has revised.
    static constexpr int kNotRevised = 0;

    [[nodiscard]] int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    /// The mark beside revised lines.
    [[nodiscard]] const std::string& GetRevisionString() const { return mRevisionString; }
    void SetRevisionString(std::string mark);
    /// Always one of the options; the setter ignores any other colour.
    [[nodiscard]] const PWColor& GetPageColor() const { return mPageColor; }
    void SetPageColor(const PWColor& color);
    /// Unset leaves revised text in the text's colour.
    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    void SetColor(const PWColor& color) { mColor = color; }
    /// The `PWStyleBits` that revised text gains.
    [[nodiscard]] int GetStyle() const { return mStyle; }
    void SetStyle(int style) { mStyle = style; }
    /// A full draft is a new baseline, before which marks can be hidden.
    [[nodiscard]] bool IsFullDraft() const { return mFullDraft; }
    void SetIsFullDraft(bool fullDraft) { mFullDraft = fullDraft; }

    // The measures of the mark, which drawing keeps here.
    [[nodiscard]] const PWGenericPoint<int>& GetCachedMarkSize() const { return mMarkSize; }
    void SetCachedMarkSize(int width, int height);
    [[nodiscard]] const PWFontMetrics& GetCachedMarkMetrics() const { return mMarkMetrics; }
    void SetCachedMarkMetrics(const PWFontMetrics& metrics);
    void InvalidateMarkCache() { mMarkSizeStale = mMarkMetricsStale = true; }
    [[nodiscard]] bool NeedsMarkMeasure() const { return mMarkSizeStale || mMarkMetricsStale; }

    bool operator==(const PWRevisionObject& other) const;

    /// The page colour and the full-draft flag are not streamed.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    /// White first. It also stands in for an unknown colour or index.
    [[nodiscard]] static std::span<const PWPageColorOption> GetPageColorOptions();
    [[nodiscard]] static int GetIndexFromPageColor(const PWColor& color);
    [[nodiscard]] static PWColor GetPageColorFromIndex(int index);
    [[nodiscard]] static bool IsPageColor(const PWColor& color);
    /// Trims the label, and tells the user when nothing is left of it.
    static bool ValidateName(std::string& label);

private:
    std::string mRevisionString = "*";
    PWColor mPageColor = PWColor::kWhite;
    PWColor mColor = PWColor::kUnset;
    int mId = kNotRevised;
    int mStyle = 0;
    bool mFullDraft = false;
    PWGenericPoint<int> mMarkSize;
    PWFontMetrics mMarkMetrics;
    bool mMarkSizeStale = true;
    bool mMarkMetricsStale = true;
};
