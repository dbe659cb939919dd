#include "text/PWStyledText.h"

#include "core/messaging/PWNotificationNames.h"
#include "core/styles/PWTabStop.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/Drawing.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/format/ParagraphFormat.h"
#include "textengine/model/Records.h"
#include "textengine/model/Runs.h"
#include <algorithm>
#include <utility>
using textengine::StyleField;

namespace {

/// The fields that `SetFontSpec` reports a change of. The others only mark the text.
textengine::StyleMask LookFields() {
    textengine::StyleMask fields = textengine::AttributeMask(PWStyleBits::All);
    fields |= {StyleField::FontIndex, StyleField::PointSize, StyleField::TextColor, StyleField::BackColor,
               textengine::FieldOf(textengine::StyleAttribute::CustomStyle)};
    return fields;
}

/// Whether applying the change counts as a change of look. Over several runs it always does.
bool ChangesLook(textengine::TextRecord& text, const PWRange& range, textengine::RangeOrSelection target,
                 const PWEngineStyle& change) {
    textengine::StyleMask look = LookFields();
    look &= change.mask;
    if (!look.Any())
        return false;
    return textengine::LocateStyleRun(text, range.start).range.end < range.end ||
           !textengine::MatchRecord(textengine::GetCharacterFormat(text, target).record, change.record, look);
}

PWTabType TabTypeOf(textengine::TabKind kind) {
    using textengine::TabKind;
    const bool isKnown = kind == TabKind::Center || kind == TabKind::Right || kind == TabKind::Decimal;
    return static_cast<PWTabType>(isKnown ? kind : TabKind::Left);
}

} // namespace

/// Offsets cannot name the format for typing at the caret, nor a selection in several pieces.
textengine::RangeOrSelection PWStyledText::ToEngineTarget(const PWRange& range) const {
    if (range == GetSelectionOffsets() && EngineRef().selection.pairCount != 1)
        return textengine::kSelection;
    return PWRangeToEngineRange(range);
}

PWFontDesc PWStyledText::GetFontDesc(const PWRangeSpec& range) const {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return {};
    return PWEngineStyleToFontDesc(EngineRef(), textengine::GetCharacterFormat(EngineRef(), ToEngineTarget(offsets)));
}

bool PWStyledText::SetFontSpec(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo) {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return false;
    textengine::TextRecord& text = EngineRef();
    if (recordUndo)
        PrepareFormatUndo(offsets.start, offsets.end);

    PWEngineStyle change = PWFontDescToEngineStyle(format);
    if (format.IsFontValid() && !format.GetName().empty()) {
        change.record.fontIndex = textengine::FindOrAddFont(text, PWFontNameToEngineFont(text, format.GetName()));
        change.mask.Set(StyleField::FontIndex);
    }
    if (!change.mask.Any())
        return false;
    const textengine::RangeOrSelection target = ToEngineTarget(offsets);
    const bool changesLook = ChangesLook(text, offsets, target, change);
    textengine::ApplyStyleInfo(text, target, change.record, change.mask, GetEffectiveDrawMode());
    if (!changesLook)
        return false;

    Post(notifications::kFontChanged);
    Post(notifications::kCheckMaxScroll);
    if (recordUndo)
        PostTextChanged();
    return true;
}

void PWStyledText::SetFontDesc(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo, bool) {
    const PWDrawPrepScope drawing(mDrawContext, !IsUpdateSuspended());
    if (SetFontSpec(format, range, recordUndo))
        ReportEdit(GetRange(range) == GetSelectionOffsets());
}

PWParagraphDesc PWStyledText::GetParagraphDesc(const PWRangeSpec& range) const {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return {};
    PWParagraphDesc format =
        PWEngineStyleToParagraphDesc(EngineRef(), textengine::GetParagraphFormat(EngineRef(), ToEngineTarget(offsets)));
    const PWStyleSheetID id = GetStyleSheetID(offsets);
    format.SetStyleSheetID(id);
    format.SetStyleSheetIDValid(id.GetConsistent());
    return format;
}

void PWStyledText::SetParagraphSpec(const PWParagraphDesc& format, const PWRangeSpec& range) {
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    BeginDrawPrep();
    if (format.IsStyleSheetIDValid() && !format.IsSameStyleSheetID(GetParagraphDesc(offsets)))
        SetStyleSheetID(format.GetStyleSheetID(), offsets);

    textengine::TextRecord& text = EngineRef();
    const PWEngineParagraph change = PWParagraphDescToEngineStyle(text, format);
    bool announced = false;
    // Run by run, because each keeps its other flags.
    for (const textengine::StyleRun& run :
         textengine::GetRunsInRange(text, textengine::RunKind::Paragraph, PWRangeToEngineRange(offsets))) {
        textengine::ParRecord paragraph = textengine::GetParRecordAt(text, run.range.begin);
        if (!PWMergeEngineParagraph(paragraph, change))
            continue;
        if (!std::exchange(announced, true))
            PrepareFormatUndo(offsets.start, offsets.end);
        textengine::SetParagraphFormat(text, run.range, paragraph, change.mask, textengine::DrawMode::None);
    }
    textengine::Redraw(text, GetEffectiveDrawMode());
    ReportEdit(true);
    Post(notifications::kCheckMaxScroll);
}

int PWStyledText::GetLineHeightAt(const PWRangeSpec& position) const {
    const PWRange offsets = GetRangeOffsets(position);
    const textengine::StyleRecord* sheet =
        textengine::FindStyleSheetRecord(EngineRef(), GetCharacterStyleSheetAt(offsets));
    const textengine::StyleRecord style =
        sheet ? *sheet : textengine::GetCharacterFormat(EngineRef(), ToEngineTarget(offsets)).record;
    return std::max(style.ascent + style.descent, 1);
}

int PWStyledText::GetSpaceBeforeLines(const PWRangeSpec& position) const {
    return GetParagraphDesc(position).GetSpaceBefore() / GetLineHeightAt(position);
}

void PWStyledText::SetSpaceBeforeLines(int lines, const PWRangeSpec& position) {
    SetParagraphSpec(PWParagraphDesc::SpaceBefore(lines * GetLineHeightAt(position)), PWSelectionRangeSpec());
}

std::vector<PWTabStop> PWStyledText::GetTabStops(const PWRangeSpec& range) const {
    std::vector<PWTabStop> stops;
    for (const auto& [stop, inEveryParagraph] :
         textengine::GetTabStops(EngineRef(), ToEngineTarget(GetRangeOffsets(range)))) {
        if (stop.kind != textengine::TabKind::None)
            stops.emplace_back(stop.position, TabTypeOf(stop.kind), inEveryParagraph);
    }
    return stops;
}

void PWStyledText::SetTabStop(const PWTabStop& stop, const PWRangeSpec& range) {
    BeginDrawPrep();
    const PWRange offsets = GetRangeOffsets(range);
    if (offsets.IsNull())
        return;
    PrepareFormatUndo(offsets.start, offsets.end);
    textengine::SetTabStop(EngineRef(), ToEngineTarget(offsets), PWTabStopToEngineTabStop(stop),
                           GetEffectiveDrawMode());
    ReportEdit(offsets == GetSelectionOffsets());
}

double PWStyledText::GetDefaultTabSpacing(const PWRangeSpec& range) const {
    const int spacing = textengine::GetParRecordAt(EngineRef(), GetRangeOffsets(range).start).defaultTabSpacing;
    return static_cast<double>(spacing) / textengine::kPointsPerInch;
}
