#include "script/drawing/LineExtras.h"

#include "core/color/PWColorUtils.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/themes/PWThemes.h"
#include "script/drawing/PWMarginWriter.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageMarks.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/revisions/RevisionLevels.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/styled/PWStyleWalker.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/model/Runs.h"

#include <cmath>
#include <set>

using textengine::LineDrawing;
using textengine::LineFlag;

namespace {

/// The mark beside a line that differs from the other script of a comparison.
constexpr char kComparisonMark[] = "|";
/// How far a heading's right indent may reach past the right number's place before the number gives way.
constexpr int kNumberClearance = 6;
/// How far above its baseline an em dash lies.
constexpr int kDashRise = 3;

int GetBaseline(const LineDrawing& line) {
    return line.line.Baseline() + line.offset.v;
}

int GetTextRight(const LineDrawing& line) {
    return static_cast<int>(std::lround(line.line.records.back().right)) + line.offset.h;
}

/// From the left edge of the box, as many dashes as fit with half a dash to spare; always one.
void DrawDashedRule(const PWMarginWriter& writer, const textengine::Rect& across, int y) {
    const int step = std::max(writer.GetWidth(" —"), 1);
    std::string rule = "—";
    for (int added = 0; (added + 1) * step + step / 2 < across.Width(); ++added)
        rule += " —";
    writer.WriteFrom(rule, {across.left, y + kDashRise});
}

/// The characters whose revision a line shows. A paragraph mark starts the paragraph after it: Enter pressed at the
/// end of a line changes the line that it opens, not the one that it ends.
PWRange GetMarkedRange(const PWStyledText& drawn, const PWRange& line) {
    PWRange words = line;
    if (words.start < words.end && drawn.GetCharAt(words.end - 1) == u'\r')
        --words.end;
    if (words.start > 0 && drawn.GetCharAt(words.start - 1) == u'\r')
        --words.start;
    return words;
}

} // namespace

void PWDrawSceneNumbers(const PWSPText& script, PWGraphics& graphics, const LineDrawing& line) {
    const PWSceneNumberMgr& numbers = script.GetSceneNumberMgr();
    const std::string number = numbers.GetSceneNumberString(ParDataKind::SceneNumber, PWTextPosition(line.line.begin));
    if (number.empty())
        return;
    const PWMarginWriter writer(script, graphics, numbers.GetFontSpec());
    if (numbers.GetShowOnLeft())
        writer.WriteFrom(number, {line.rect.left + numbers.GetLeftLocation(), GetBaseline(line)});

    // The test is that of the paragraph's format, not of the words on the line, so that screen, paper and PDF agree
    // whatever the heading's length.
    const bool givesWay = line.paragraph.rightIndent - kNumberClearance > numbers.GetRightLocation() &&
                          script.GetElementType(line.line.begin) == ElementType::SceneHeading;
    if (numbers.GetShowOnRight() && !givesWay)
        writer.WriteUpTo(number, {line.rect.left + numbers.GetRightLocation(), GetBaseline(line)});
}

bool PWLineDiffersInComparison(const PWSPText& script, const PWStyledText& drawn, int begin, int end) {
    // Only a comparison of two scripts marks the lines whose words it coloured.
    if (!script.IsComparison() || begin >= end)
        return false;
    for (PWStyleWalker run(drawn, PWRangeSpec(begin, end)); run.Current();) {
        if (run.GetTextColor() == palette::kPureRed || run.GetTextColor() == palette::kPureBlue)
            return true;
    }
    return false;
}

const PWRevisionObject* PWFindLineRevision(const PWSPText& script, const PWStyledText& drawn, const PWRange& line,
                                           bool endsText, int scriptOffset, const PWDeletionMgr* deletions) {
    std::set<int> ids;
    if (deletions) {
        for (const PWDeletionRun& run : deletions->GetRunsIn(line, endsText))
            ids.insert(run.id);
    }
    if (const PWRange words = GetMarkedRange(drawn, line); words.start < words.end) {
        for (PWStyleWalker run(drawn, PWRangeSpec(words.start, words.end)); run.Current();) {
            if (run.GetStyleKind() != PWRevisionObject::kNotRevised)
                ids.insert(run.GetStyleKind());
        }
    }
    const PWRevisionMgr& revisions = script.GetRevisionMgr();
    int latest = PWRevisionMgr::kNone;
    for (const int id : ids) {
        if (PWIsRevisionShown(script, id, scriptOffset))
            latest = revisions.GetLaterRevisionId(latest, id);
    }
    return latest == PWRevisionMgr::kNone ? nullptr : revisions.FindRevision(latest);
}

void PWDrawRevisionMark(const PWSPText& script, const PWStyledText& drawn, PWGraphics& graphics,
                        const textengine::Line& line, const PWRevisionMarkPlace& place) {
    const PWRange range(line.begin, line.end);
    const PWRevisionObject* set = PWFindLineRevision(script, drawn, range, line.flags.Has(LineFlag::EndsText),
                                                     place.scriptOffset, place.deletions);
    if (!set && !PWLineDiffersInComparison(script, drawn, line.begin, line.end))
        return;

    PWFontSpec font;
    font.SetSize(textengine::StylePointSize(textengine::GetStyleRecordAt(drawn.EngineRef(), line.begin)));
    PWMarginWriter(script, graphics, font)
        .WriteUpTo(set ? set->GetRevisionString() : kComparisonMark, {place.right, place.textTop + line.Baseline()});
}

void PWDrawContinuedMarker(const PWSPText& script, const PWStyledText& drawn, PWGraphics& graphics,
                           const LineDrawing& line) {
    const PWMoreContinued* settings = script.GetMoreContinued();
    if (!settings || !settings->GetAutomaticCharacterContinueds() ||
        !line.line.flags.Has(LineFlag::EndsParagraph | LineFlag::EndsText))
        return;
    const std::string cue = drawn.GetText(drawn.GetParagraphRange(line.line.begin), kWithoutEmbeds);
    PWMarginWriter(script, graphics, settings->GetFontSpec())
        .WriteFrom(PWGetContinuedSuffix(script, cue), {GetTextRight(line), GetBaseline(line)});
}

void PWDrawDualDialogueEditBox(const PWSPText& script, PWGraphics& graphics, const LineDrawing& line) {
    const PWDualDialogueEditState& block = script.GetDualDialogueEditState();
    if (!block.IsOpen() || line.line.begin < block.range.start || line.line.begin > block.range.end)
        return;
    const bool isFirst = line.line.begin == block.range.start;
    const bool isLast = line.line.end > block.range.end || line.line.flags.Has(LineFlag::EndsText);

    // The box starts halfway down the room above the first line's text.
    const int textTop = std::max(GetBaseline(line) - line.style.ascent, line.rect.top);
    const int top = isFirst ? (line.rect.top + textTop) / 2 : line.rect.top;
    graphics.FillRect(PWRect(line.rect.left, top, line.rect.right, line.rect.bottom),
                      PWThemes::GetInstance().GetColor(&script.GetData().dayTheme, themes::kStateBoxBgColor));

    const PWMarginWriter writer(script, graphics, PWFontSpec());
    if (isFirst)
        DrawDashedRule(writer, line.rect, top);
    if (isLast)
        DrawDashedRule(writer, line.rect, line.rect.bottom + 1);
}
