#include "core/input/PWMouseEvent.h"
#include "platform/graphics/PWGraphics.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/themes/PWThemes.h"
#include "script/PWScript.h"
#include "script/drawing/LineExtras.h"
#include "script/drawing/PWMarginWriter.h"
#include "script/drawing/PWParagraphMarker.h"
#include "script/drawing/PWRunPainter.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/notes/PWScriptNoteRunsMgr.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWPageMarks.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/processors/PWAutoContinuedsProcessor.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextCommandDelegate.h"
#include "text/engine/PWEngineConversions.h"
#include "text/styled/PWStyleWalker.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/geometry/Geometry.h"
#include "textengine/layout/Layout.h"
#include "textengine/layout/Pages.h"
#include "textengine/model/ParRecord.h"
#include "textengine/model/Runs.h"
#include "textengine/view/Coordinates.h"

#include <cmath>

using textengine::LineFlag;

namespace {

constexpr PWRect kPadlockPlace(18, 18, 30, 30);

/// The indents of an element, or of the text's usual column where the script has no such element.
PWParagraphSpec GetIndents(const PWElement* element) {
    return (element ? *element : PWElement::GetDefault()).GetParagraphSpec();
}

void DrawPageMarks(const PWSPText& text, PWGraphics& graphics, int page, const PWRect& rect) {
    const PWPageMarks marks = PWPageMarks::Find(text, page);
    if (marks == PWPageMarks())
        return;
    std::vector<textengine::Line> lines = textengine::GetPageLines(text.EngineRef(), page);
    std::erase_if(lines, [](const textengine::Line& line) { return line.flags.Has(LineFlag::Hidden); });
    if (lines.empty())
        return;

    const PWMarginWriter writer(text, graphics, text.GetMoreContinued()->GetFontSpec());
    const int step = writer.GetLineHeight();
    const int toGraphics = rect.y - textengine::GetPageRect(text.EngineRef(), page).top;
    // These go by the lines' edges, since dual dialogue or a picture makes a line far taller than its text.
    const int first = lines.front().rect.top + step - writer.GetDescent() + toGraphics;
    const int last = lines.back().rect.bottom - writer.GetDescent() + toGraphics;
    const PWParagraphSpec cue = GetIndents(text.GetElementList()->GetCharacterElement());
    const PWParagraphSpec action = GetIndents(text.GetElementList()->GetActionElement());

    writer.WriteFrom(marks.sceneTop, {rect.x + action.GetLeftIndent(), first - 2 * step});
    writer.WriteFrom(marks.dialogueTop, {rect.x + cue.GetLeftIndent(), first - step});
    writer.WriteFrom(marks.dialogueBottom, {rect.x + cue.GetLeftIndent(), last + step});
    writer.WriteUpTo(marks.sceneBottom, {rect.x + action.GetRightIndent(), last + 2 * step});
}

/// How far right in the view the markers of alternates of the lines' paragraphs may reach, if any has them.
std::optional<int> FindMarkersRight(const PWSPText& text, const PWRange& lines) {
    const std::optional<int> reach = PWParagraphMarker::FindFurthestReach(text, lines);
    if (!reach)
        return std::nullopt;
    const textengine::Rect markers{0, *reach - 1, 1, *reach};
    return textengine::TextToDeviceRect(text.EngineRef(), markers).right;
}

PWScriptNoteRunsMgr::Runs GetNotesOfParagraph(const PWSPText& text, int offset) {
    const std::shared_ptr<PWScriptNoteRunsMgr>& notes = text.GetScriptNoteRunsMgr();
    return notes ? notes->GetRunsStartingIn(text.GetParagraphRange(offset), true) : PWScriptNoteRunsMgr::Runs();
}

/// How far right the automatic continued after the cue may reach, in the text's units. Each character of it is taken
/// as an em wide, wider than any of a script's fonts sets one, and each byte as a character.
double FindContinuedReach(const PWSPText& text, const PWRange& cue) {
    const std::string suffix = PWGetContinuedSuffix(text, text.GetText(cue, kWithoutEmbeds));
    textengine::TextRecord& engine = text.EngineRef();
    const textengine::Line line = textengine::GetLine(engine, std::max(cue.start, cue.end - 1));
    const double textRight = textengine::GetLinePosition(engine, line, std::min<textengine::Offset>(line.end, cue.end));
    return textRight + static_cast<double>(suffix.size()) * text.GetMoreContinued()->GetFontSpec().GetSize();
}

/// Where the marks under a page's last line may stand, across the area: "(MORE)" from the cue's indent and
/// "(CONTINUED)" up to the action's right edge, each character taken as an em and each byte as a character. Lines that
/// move down may land where they stood.
textengine::Rect FindBottomMarks(const PWSPText& text, const PWMoreContinued& settings, const textengine::Rect& area) {
    const PWParagraphSpec cue = GetIndents(text.GetElementList()->GetCharacterElement());
    const PWParagraphSpec action = GetIndents(text.GetElementList()->GetActionElement());
    const int em = settings.GetFontSpec().GetSize();
    const auto width = [&](ContinuedMark mark) {
        return static_cast<int>(settings.GetOutputText(mark, text.GetSmartQuotes()).size()) * em;
    };
    return {area.top,
            area.left + std::min({action.GetLeftIndent(), cue.GetLeftIndent(),
                                  action.GetRightIndent() - width(ContinuedMark::SceneBottom)}),
            area.bottom,
            area.left +
                std::max({action.GetRightIndent(), cue.GetLeftIndent() + width(ContinuedMark::DialogueBottom)})};
}

/// The columns of the area, in the text's units, that hold all that the lines of the range draw: their paragraphs'
/// indents, a cue's automatic continued, and the marks under the page's last line. Nothing when a line draws in the
/// sheet's margins or across its area: a scene number, a revision's mark, a script note's marker, dual dialogue, or the
/// marks of invisible characters, which may hang past the indents.
std::optional<textengine::Rect> FindTextColumns(const PWSPText& text, const PWRange& lines, int area) {
    if (text.GetShowInvisibles() || text.IsComparison() || text.GetDualDialogueEditState().IsOpen())
        return std::nullopt;
    textengine::TextRecord& engine = text.EngineRef();
    const PWSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    const bool numbered = numbers.GetShowOnLeft() || numbers.GetShowOnRight();
    const PWMoreContinued* continueds = text.GetMoreContinued();
    const bool continued = continueds && continueds->GetAutomaticCharacterContinueds();
    const textengine::Rect areaRect = textengine::GetAreaRect(engine, area);
    std::optional<textengine::Rect> columns;
    for (int start = text.GetParagraphRange(lines.start).start; start <= lines.end;) {
        const PWTextPosition position(start);
        const PWRange paragraph = text.GetParagraphRange(start);
        if ((numbered && !numbers.GetSceneNumberString(ParDataKind::SceneNumber, position).empty()) ||
            text.IsDualDialogueAt(start) || !GetNotesOfParagraph(text, start).empty())
            return std::nullopt;
        const textengine::ParRecord& record = textengine::GetParRecordAt(engine, start);
        textengine::Rect place{areaRect.top,
                               areaRect.left + std::min(record.leftIndent, record.leftIndent + record.firstIndent),
                               areaRect.bottom, areaRect.right - record.rightIndent};
        const PWSPParagraphRun* run = text.GetParagraphRuns().FindRun(position);
        if (continued && run && run->GetAutoContinued() && text.GetElementType(start) == ElementType::Character)
            place.right = std::max(place.right, static_cast<int>(std::ceil(FindContinuedReach(text, paragraph))));
        columns = columns ? textengine::UnionRect(*columns, place) : place;
        if (paragraph.end <= start)
            break;
        start = paragraph.end;
    }
    if (columns && continueds)
        *columns = textengine::UnionRect(*columns, FindBottomMarks(text, *continueds, areaRect));
    if (const PWDeletionMgr* deletions = text.GetDeletionMgr(); deletions && !deletions->GetRunsIn(lines, true).empty())
        return std::nullopt;
    for (PWStyleWalker run(text, PWRangeSpec(lines.start, lines.end)); run.Current();) {
        if (run.GetStyleKind() != PWRevisionObject::kNotRevised)
            return std::nullopt;
    }
    return columns;
}

} // namespace

// ---- Colours

PWColor PWSPText::GetBackgroundColor() const {
    return PWThemes::GetInstance().GetColor(themes::kBackgroundColor);
}

PWColor PWSPText::GetBorderStrokeColor() const {
    return PWThemes::GetInstance().GetColor(themes::kBorderStrokeColor);
}

PWColor PWSPText::GetPageColorOfView(int page) const {
    return ShowsRevisionPageColors() ? GetColorForState(page) : GetPageColor();
}

PWColor PWSPText::GetColorForState(int page) const {
    const PWRevisionMgr& revisions = GetRevisionMgr();
    const PWRevisionObject* set = revisions.FindRevision(revisions.GetRevisionIdAt(GetPageRevisionIndex(page)));
    return set && set->GetPageColor() != PWColor::kWhite ? set->GetPageColor() : GetPageColor();
}

bool PWSPText::ShowsRevisionPageColors() const {
    return GetRevisionMgr().GetShowPageColor();
}

bool PWSPText::PrintsColoredText() const {
    return PWPrintSettings::GetPrintSettings().coloredText;
}

void PWSPText::SetOutputState(const OutputState& state) {
    if (mScript && !IsRenderingOutput() && (state.printing || state.toPDF))
        mScript->GetAutoContinuedsProcessor().UpdateAllContinueds();
    mOutput = state;
}

// ---- What the engine has drawn

void PWSPText::DrawPage(PWGraphics& graphics, int page, const PWRect& rect) {
    PWMultiPageText::DrawPage(graphics, page, rect);
    if (!IsSpeedMode())
        DrawPageMarks(*this, graphics, page, rect);
    if (PWShownColors::Of(*this).isOutput)
        return;
    if (!IsSpeedMode() && GetLockedPageMgr().IsLockedPageStart(GetPageRange(page).start)) {
        graphics.DrawStockImage(PWStockImage::Padlock,
                                PWRect::FromSize(rect.x + kPadlockPlace.x, rect.y + kPadlockPlace.y,
                                                 kPadlockPlace.width, kPadlockPlace.height));
    }
    if (mCommandDelegate)
        mCommandDelegate->DrawOverlay(*this, graphics, rect);
}

bool PWSPText::DrawsAcrossLines() const {
    return mCommandDelegate && mCommandDelegate->DrawsAcrossLines();
}

std::optional<PWRect> PWSPText::GetInkBounds(const PWRange& lines, int area) const {
    std::optional<PWRect> bounds = PWMultiPageText::GetInkBounds(lines, area);
    if (!bounds)
        return std::nullopt;
    // Beside the lines' own columns lies the sheet's bare paper, alike in every row.
    if (const std::optional<textengine::Rect> columns = FindTextColumns(*this, lines, area)) {
        const PWRect device = PWEngineRectToRect(textengine::TextToDeviceRect(EngineRef(), *columns));
        bounds->x = device.x;
        bounds->width = device.width;
    }
    if (const std::optional<int> right = FindMarkersRight(*this, lines); right && *right > bounds->GetRight())
        bounds->width += *right - bounds->GetRight();
    return bounds;
}

std::optional<PWSheetGround> PWSPText::GetSheetGround(const PWRange& lines) const {
    std::optional<PWSheetGround> ground = PWMultiPageText::GetSheetGround(lines);
    if (!ground)
        return std::nullopt;
    if (const std::optional<int> right = FindMarkersRight(*this, lines))
        ground->right = std::max(ground->right, *right);
    return ground;
}

std::optional<PWPageDressing> PWSPText::GetPageDressing(const PWSheetGround& ground) {
    std::optional<PWPageDressing> dressing = PWMultiPageText::GetPageDressing(ground);
    if (!dressing || IsSpeedMode())
        return dressing;
    for (PWPageDressing::Page& page : dressing->pages) {
        const PWPageMarks marks = PWPageMarks::Find(*this, page.number);
        page.top.words.insert(page.top.words.end(), {marks.sceneTop, marks.dialogueTop});
        page.bottom.words.insert(page.bottom.words.end(), {marks.dialogueBottom, marks.sceneBottom});
        // The marks stand by the page's first and last lines that show, as they are drawn.
        if (marks != PWPageMarks()) {
            std::vector<textengine::Line> lines = textengine::GetPageLines(EngineRef(), page.number);
            std::erase_if(lines, [](const textengine::Line& line) { return line.flags.Has(LineFlag::Hidden); });
            if (!lines.empty()) {
                page.top.edge = lines.front().rect.top;
                page.bottom.edge = lines.back().rect.bottom;
            }
        }
        page.top.locked =
            !PWShownColors::Of(*this).isOutput && GetLockedPageMgr().IsLockedPageStart(GetPageRange(page.number).start);
    }
    return dressing;
}

void PWSPText::DrawLineBackground(const textengine::LineDrawing& line) {
    if (PWGraphics* graphics = line.canvas.GetGraphics(); graphics && !PWShownColors::Of(*this).isOutput)
        PWDrawDualDialogueEditBox(*this, *graphics, line);
}

void PWSPText::DrawRun(textengine::RunDrawing& run) {
    PWRunPainter(*this, *this, run).Draw();
}

void PWSPText::DrawLineExtras(const textengine::LineDrawing& line) {
    PWMultiPageText::DrawLineExtras(line);
    PWGraphics* graphics = line.canvas.GetGraphics();
    if (!graphics || line.line.flags.Has(LineFlag::Hidden))
        return;
    const int start = line.line.begin;
    const bool startsParagraph = line.line.flags.Has(LineFlag::StartsParagraph);

    if (startsParagraph)
        PWDrawSceneNumbers(*this, *graphics, line);
    const int markRight = line.rect.left + GetRevisionMgr().GetRevisionPosition();
    if (IsDualDialogueAt(start)) {
        PWEmbeddedDualDialogue(this, GetEmbedRefAt(start))
            .DrawRevisionMarks(*graphics, start, {markRight, line.line.Baseline() + line.offset.v});
    } else {
        PWDrawRevisionMark(*this, *this, *graphics, line.line, {start, markRight, line.offset.v, GetDeletionMgr()});
    }
    const PWSPParagraphRun* run = GetParagraphRuns().FindRun(PWTextPosition(start));
    if (run && run->GetAutoContinued() && GetElementType(start) == ElementType::Character)
        PWDrawContinuedMarker(*this, *this, *graphics, line);

    if (PWShownColors::Of(*this).isOutput)
        return;
    const PWRect box(line.rect.left, line.rect.top + line.line.spaceBefore, line.rect.right, line.rect.bottom);
    if (startsParagraph) {
        for (const PWParagraphMarker& marker : PWParagraphMarker::FindAll(*this, start))
            marker.Draw(*this, *graphics, PWEnginePointToPoint(line.offset));
        if (const PWScriptNoteRunsMgr::Runs notes = GetNotesOfParagraph(*this, start); !notes.empty())
            notes.front()->DrawMarker(*graphics, *this, box, static_cast<int>(notes.size()));
    }
    if (mCommandDelegate)
        mCommandDelegate->LineDrawn(*this, {start, line.line.end}, box);
}

// ---- The markers

bool PWSPText::HoverMarkerAt(const PWPoint& point) {
    const std::optional<PWParagraphMarker> marker = PWParagraphMarker::FindAt(*this, point);
    if (std::exchange(mHoveredMarker, marker) != marker)
        InvalidateAll();
    const bool isOnNote = GetScriptNoteRunsMgr()->HighlightMarkerAt(point);
    return marker.has_value() || isOnNote;
}

bool PWSPText::OverrideCaretMove(const PWMouseEvent& event) {
    if (const std::shared_ptr<PWScriptNoteRunsMgr>& notes = GetScriptNoteRunsMgr()) {
        for (const PWScriptNoteRunsMgr::Run& note : notes->GetVisibleRuns()) {
            if (note->HitTest(*this, event.GetPoint(), event.GetClickCount()))
                return true;
        }
    }
    const std::optional<PWParagraphMarker> marker = PWParagraphMarker::FindAt(*this, event.GetPoint());
    if (marker && event.GetButton() == MouseButton::Left)
        marker->Click(*this);
    return marker.has_value();
}
