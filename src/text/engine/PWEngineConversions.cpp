#include "text/engine/PWEngineConversions.h"

#include "core/fonts/PWFontTable.h"
#include "core/geometry/PWShape.h"
#include "core/input/PWMouseEvent.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWParagraphDesc.h"
#include "core/styles/PWTabStop.h"
#include "platform/fonts/PWFontMappingMgr.h"
#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/model/Runs.h"

#include <array>
#include <cstdlib>

using textengine::FieldOf;
using textengine::ParField;
using textengine::StyleAttribute;
using textengine::StyleField;
using textengine::TextRecord;

namespace {

constexpr int kPercent = 100;
constexpr int kMaxPointSize = 0x7FFF;
constexpr std::size_t kMaxTypoLength = 64;
constexpr std::int16_t kOn = -1;
constexpr std::int16_t kSmallCapsPercent = 75;
constexpr std::int16_t kScriptShift = 3;

/// A number that a format carries in one of the engine's attribute words.
struct Mark {
    StyleAttribute attribute;
    int (PWFontSpec::*get)() const;
    void (PWFontSpec::*set)(int);
    bool (PWFontDesc::*isValid)() const;
    void (PWFontDesc::*setValid)(bool);
};

constexpr auto kMarks = std::to_array<Mark>({
    {StyleAttribute::CustomStyle, &PWFontSpec::GetCustomStyle, &PWFontSpec::SetCustomStyle,
     &PWFontDesc::IsCustomStyleValid, &PWFontDesc::SetCustomStyleValid},
    {StyleAttribute::Adornment, &PWFontSpec::GetAdornmentStyle, &PWFontSpec::SetAdornmentStyle,
     &PWFontDesc::IsAdornmentStyleValid, &PWFontDesc::SetAdornmentStyleValid},
    {StyleAttribute::Tag, &PWFontSpec::GetTagNumber, &PWFontSpec::SetTagNumber, &PWFontDesc::IsTagNumberValid,
     &PWFontDesc::SetTagNumberValid},
    {StyleAttribute::TrackedAddition, &PWFontSpec::GetTrackedAdditionNumber, &PWFontSpec::SetTrackedAdditionNumber,
     &PWFontDesc::IsTrackedAdditionNumberValid, &PWFontDesc::SetTrackedAdditionNumberValid},
    {StyleAttribute::TrackedDeletion, &PWFontSpec::GetTrackedDeletionNumber, &PWFontSpec::SetTrackedDeletionNumber,
     &PWFontDesc::IsTrackedDeletionNumberValid, &PWFontDesc::SetTrackedDeletionNumberValid},
});

/// What the word of an attribute holds while it is on.
std::int16_t OnValueOf(StyleAttribute attribute) {
    switch (attribute) {
    case StyleAttribute::SmallCaps:
        return kSmallCapsPercent;
    case StyleAttribute::Superscript:
    case StyleAttribute::Subscript:
        return kScriptShift;
    default:
        return kOn;
    }
}

void ConvertStyleBits(const PWFontDesc& format, PWEngineStyle& style) {
    const std::int64_t valid = format.GetValidStyles() & PWStyleBits::All;
    for (int bit = 0; valid >> bit != 0; ++bit) {
        const auto attribute = static_cast<StyleAttribute>(bit);
        if (!(valid >> bit & 1) || attribute == StyleAttribute::RelativeSize ||
            attribute == StyleAttribute::AppliedSheet)
            continue;
        style.record[attribute] = format.GetStyle() >> bit & 1 ? OnValueOf(attribute) : 0;
        style.mask.Set(FieldOf(attribute));
    }
}

int PageWidthOf(const TextRecord& text) {
    return text.pageArea.Bounds().Width();
}

} // namespace

PWColor PWEngineColorToColor(textengine::Color color) {
    return PWColor::FromColorRef(textengine::ColorToRGB(color));
}

textengine::Color PWColorToEngineColor(const PWColor& color) {
    return textengine::RGBToColor(color.GetColorRef());
}

bool PWEngineColorsEqual(textengine::Color a, textengine::Color b) {
    return textengine::ColorToRGB(a) == textengine::ColorToRGB(b);
}

PWRect PWScaleRectToEngine(const TextRecord& text, const PWRect& rect) {
    return PWEngineRectToRect(textengine::ApplyScaleToRect(text.device.scaling, PWRectToEngineRect(rect)));
}

PWRect PWUnscaleRectFromEngine(const TextRecord& text, const PWRect& rect) {
    const textengine::ScaleRecord inverse = textengine::InverseScaling(text.device.scaling);
    return PWEngineRectToRect(textengine::ApplyScaleToRect(inverse, PWRectToEngineRect(rect)));
}

int PWScaleLengthToEngine(const TextRecord& text, int length) {
    return textengine::ScaleLength(text.device.scaling.scale, 0, length);
}

int PWScaleToPercent(std::int32_t scale) {
    return textengine::ScaleLength(scale, 0, kPercent);
}

PWRect PWScaleRectRounded(const PWRect& rect, double factor) {
    const auto scale = [factor](int edge) { return textengine::RoundCoordinate(edge * factor); };
    PWRect scaled(scale(rect.x), scale(rect.y), scale(rect.GetRight()), scale(rect.GetBottom()));
    scaled.NormalizeRect();
    return scaled;
}

PWShape PWShapeFromEngineRects(std::span<const textengine::Rect> rects) {
    PWShape shape;
    for (const textengine::Rect& rect : rects)
        shape.AddRect(PWEngineRectToRect(rect));
    return shape;
}

PWShape PWShapeFromEngineShape(const textengine::Shape& shape) {
    return textengine::IsShapeEmpty(shape) ? PWShape() : PWShapeFromEngineRects(shape.Rects());
}

textengine::Modifiers PWMouseEventToEngineModifiers(const PWMouseEvent& event) {
    constexpr int kDoubleClick = 2;
    textengine::Modifiers modifiers;
    modifiers.Set(textengine::Modifier::Extend, event.IsShiftDown());
    modifiers.Set(textengine::Modifier::Words, event.GetClickCount() == kDoubleClick);
    modifiers.Set(textengine::Modifier::Paragraphs, event.GetClickCount() > kDoubleClick);
    return modifiers;
}

PWEngineStyle PWFontDescToEngineStyle(const PWFontDesc& format) {
    PWEngineStyle style;
    textengine::StyleRecord& record = style.record;
    record.pointSize = std::min(std::abs(format.GetSize()), kMaxPointSize) * textengine::kFixedOne;
    record.textColor = PWColorToEngineColor(format.GetTextColor());
    record.backColor = PWColorToEngineColor(format.GetBackColor());
    record.additionTime = format.GetTrackedAdditionTimestamp();
    record.deletionTime = format.GetTrackedDeletionTimestamp();
    record.typo = PWStringUtils::GetWStringFromUTF8(format.GetAutocorrectTypo()).substr(0, kMaxTypoLength);
    style.mask.Set(StyleField::PointSize, format.IsSizeValid())
        .Set(StyleField::TextColor, format.IsTextColorValid())
        .Set(StyleField::BackColor, format.IsBackColorValid())
        .Set(StyleField::AdditionTime, format.IsTrackedAdditionTimestampValid())
        .Set(StyleField::DeletionTime, format.IsTrackedDeletionTimestampValid())
        .Set(StyleField::Typo, format.IsAutocorrectTypoValid());
    ConvertStyleBits(format, style);
    for (const Mark& mark : kMarks) {
        record[mark.attribute] = static_cast<std::int16_t>((format.*mark.get)());
        style.mask.Set(FieldOf(mark.attribute), (format.*mark.isValid)());
    }
    return style;
}

PWFontDesc PWEngineStyleToFontDesc(const TextRecord& text, const PWEngineStyle& style) {
    const auto& [record, mask] = style;
    PWFontDesc format(
        PWFontSpec(PWStringUtils::GetUTF8FromWideChars(textengine::GetFontRecord(text, record.fontIndex).Face()),
                   record.pointSize / textengine::kFixedOne, textengine::PackStyleMask(record) & PWStyleBits::All,
                   PWEngineColorToColor(record.textColor), PWEngineColorToColor(record.backColor)));
    format.SetTrackedAdditionTimestamp(record.additionTime);
    format.SetTrackedDeletionTimestamp(record.deletionTime);
    format.SetAutocorrectTypo(PWStringUtils::GetUTF8FromWideChars(record.typo));
    for (const Mark& mark : kMarks) {
        (format.*mark.set)(record[mark.attribute]);
        (format.*mark.setValid)(mask.Has(FieldOf(mark.attribute)));
    }
    format.SetFontValid(mask.Has(StyleField::FontIndex));
    format.SetSizeValid(mask.Has(StyleField::PointSize));
    format.SetValidStyles(textengine::PackStyleMask(mask) & PWStyleBits::All);
    format.SetTextColorValid(mask.Has(StyleField::TextColor));
    format.SetBackColorValid(mask.Has(StyleField::BackColor));
    format.SetTrackedAdditionTimestampValid(mask.Has(StyleField::AdditionTime));
    format.SetTrackedDeletionTimestampValid(mask.Has(StyleField::DeletionTime));
    format.SetAutocorrectTypoValid(mask.Has(StyleField::Typo));
    return format;
}

textengine::FontRecord PWFontNameToEngineFont(const TextRecord& text, const std::string& name) {
    textengine::FontRecord font = text.globals.defaultFont;
    if (name.empty())
        return font;
    const auto toEngine = [](const std::string& face) {
        return PWStringUtils::GetWStringFromUTF8(face).substr(0, textengine::FontRecord::kMaxNameLength);
    };
    const std::string face = PWFontMappingMgr::GetInstance()->GetMappedFontName(name);
    // A face that is missing here keeps its own name, which is what the text is saved in, and is drawn in the face
    // that stands in for it.
    if (face != name && !PWFontTable::GetInstance().HasFont(name)) {
        font.name = toEngine(name);
        font.alternateName = toEngine(face);
        font.flags.Set(textengine::FontFlag::UseAlternate);
    } else {
        font.name = toEngine(face);
    }
    return font;
}

PWEngineParagraph PWParagraphDescToEngineStyle(const TextRecord& text, const PWParagraphDesc& format) {
    PWEngineParagraph paragraph;
    textengine::ParRecord& record = paragraph.record;
    record.firstIndent = format.GetFirstIndent();
    record.leftIndent = format.GetLeftIndent();
    record.rightIndent = std::max(PageWidthOf(text) - format.GetRightIndent(), 0);
    record.spaceBefore = format.GetSpaceBefore();
    record.lineSpacing = format.GetSpacing();
    record.extraLeading = format.GetLeading();
    record.flags.Set(textengine::ParFlag::NewPage, format.GetNewPage());
    record.alignment = static_cast<textengine::Alignment>(format.GetAlignment());
    record.outlineLevel = static_cast<std::int16_t>(format.GetOutlineLevel());
    record.canHide = format.GetCanHide();
    record.identity = format.GetIdentifier().GetBytes();
    paragraph.mask.Set(ParField::FirstIndent, format.IsFirstIndentValid())
        .Set(ParField::LeftIndent, format.IsLeftIndentValid())
        .Set(ParField::RightIndent, format.IsRightIndentValid())
        .Set(ParField::SpaceBefore, format.IsSpaceBeforeValid())
        .Set(ParField::LineSpacing, format.IsSpacingValid())
        .Set(ParField::ExtraLeading, format.IsLeadingValid())
        .Set(ParField::Flags, format.IsPageBreakValid())
        .Set(ParField::Alignment, format.IsAlignmentValid())
        .Set(ParField::OutlineLevel, format.IsOutlineLevelValid())
        .Set(ParField::CanHide, format.IsCanHideValid())
        .Set(ParField::Identity, format.IsIdentifierValid() && !format.GetIdentifier().IsNil());
    return paragraph;
}

PWParagraphDesc PWEngineStyleToParagraphDesc(const TextRecord& text, const PWEngineParagraph& paragraph) {
    const auto& [record, mask] = paragraph;
    PWParagraphDesc format(
        PWParagraphSpec({}, record.firstIndent, record.leftIndent, PageWidthOf(text) - record.rightIndent,
                        record.spaceBefore, record.lineSpacing, record.extraLeading,
                        record.flags.Has(textengine::ParFlag::NewPage), static_cast<PWAlignment>(record.alignment)));
    format.SetOutlineLevel(record.outlineLevel);
    format.SetCanHide(record.canHide != 0);
    format.SetIdentifier(PWUUID(record.identity));
    format.SetStyleSheetIDValid(false);
    format.SetFirstIndentValid(mask.Has(ParField::FirstIndent));
    format.SetLeftIndentValid(mask.Has(ParField::LeftIndent));
    format.SetRightIndentValid(mask.Has(ParField::RightIndent));
    format.SetSpaceBeforeValid(mask.Has(ParField::SpaceBefore));
    format.SetSpacingValid(mask.Has(ParField::LineSpacing));
    format.SetLeadingValid(mask.Has(ParField::ExtraLeading));
    format.SetPageBreakValid(mask.Has(ParField::Flags));
    format.SetAlignmentValid(mask.Has(ParField::Alignment));
    format.SetOutlineLevelValid(mask.Has(ParField::OutlineLevel));
    format.SetCanHideValid(mask.Has(ParField::CanHide));
    format.SetIdentifierValid(!format.GetIdentifier().IsNil());
    return format;
}

bool PWMergeEngineParagraph(textengine::ParRecord& record, PWEngineParagraph change) {
    const bool newPage = change.record.flags.Has(textengine::ParFlag::NewPage);
    change.record.flags = record.flags;
    change.record.flags.Set(textengine::ParFlag::NewPage, newPage);
    return textengine::CopyMaskedFields(record, change.record, change.mask);
}

textengine::TabStop PWTabStopToEngineTabStop(const PWTabStop& stop) {
    return {.kind = static_cast<textengine::TabKind>(stop.GetType()), .position = stop.GetPosition()};
}
