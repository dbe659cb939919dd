#include "text/engine/PWEngineHooks.h"

#include "text/PWStyledText.h"
#include "text/engine/PWEngineConversions.h"
#include "text/input/PWTrackedKeyHook.h"
#include "text/processors/PWTextProcessorList.h"
#include "text/styled/PWStyledTextInternals.h"
#include "textengine/Globals.h"
#include "textengine/TextRecord.h"
#include "textengine/drawing/DrawingInfo.h"
#include "textengine/model/Records.h"

#include <cstdlib>
#include <utility>

using textengine::LineDrawing;
using textengine::LineFlag;
using textengine::Offset;
using textengine::PageDrawing;
using textengine::ParRecord;
using textengine::RecordMessage;
using textengine::RunDrawing;
using textengine::StyleRecord;
using textengine::TextRecord;

namespace {

/// A hook that calls the action, with the owner in place of the engine text, for as long as there is an owner.
template <typename Action>
auto ForOwner(Action action) {
    return [action](TextRecord& text, auto&&... arguments) {
        if (PWStyledText* owner = PWStyledText::FromEngine(text))
            action(*owner, arguments...);
    };
}

void MakeRoomAboveLine(const PWStyledText& owner, textengine::Line& line) {
    if (line.flags.Has(LineFlag::Hidden))
        return;
    line.rect.bottom += owner.GetTextData().GetLineAdjustment() + owner.GetPageBreakGap(line.begin);
    if (line.flags.Has(LineFlag::StartsParagraph))
        line.rect.bottom += owner.GetDualDialogueEditGap(line.begin);
}

} // namespace

void PWEngineHooks::InstallHooks(TextRecord& text) {
    InstallLayoutHooks(text);
    InstallDrawingHooks(text);
    InstallChangeHooks(text);
}

void PWEngineHooks::InstallLayoutHooks(TextRecord& engineText) {
    textengine::HookSet& hooks = engineText.hooks;
    hooks.adjustLine = PWLineHook;
    hooks.pageMargins = [](TextRecord& text, int) {
        const PWStyledText* owner = PWStyledText::FromEngine(text);
        return owner ? textengine::Rect{.top = owner->GetTopInset(), .bottom = owner->GetBottomInset()}
                     : textengine::Rect{};
    };
    hooks.pageBreak = [](TextRecord& text, const textengine::PageBreak& pageBreak) {
        PWStyledText* owner = PWStyledText::FromEngine(text);
        return owner ? owner->ChoosePageBreak(pageBreak) : textengine::DefaultPageBreakHook(text, pageBreak);
    };
    hooks.pageTop = [](TextRecord& text, int page, Offset begin) {
        const PWStyledText* owner = PWStyledText::FromEngine(text);
        return owner ? owner->GetPageTopRoom(page, begin) : 0;
    };
    hooks.laidOut =
        ForOwner([](PWStyledText& owner, const textengine::LayoutChange& change) { owner.OnLaidOut(change); });
}

void PWEngineHooks::InstallDrawingHooks(TextRecord& engineText) {
    textengine::HookSet& hooks = engineText.hooks;
    hooks.pageBackground = PWPageEraseHook;
    hooks.drawPage = ForOwner([](PWStyledText& owner, const PageDrawing& page) {
        if (PWGraphics* graphics = page.canvas.GetGraphics())
            owner.DrawPage(*graphics, page.page, PWEngineRectToRect(page.rect));
    });
    hooks.drawInvisibles = PWInvisiblesHook;
    hooks.scrolled = PWScrollHook;
}

void PWEngineHooks::InstallChangeHooks(TextRecord& engineText) {
    textengine::HookSet& hooks = engineText.hooks;
    hooks.filterKey = PWTrackedKeyHook;
    hooks.offsetsChanged = PWTextEditedHook;
    hooks.formatsChanged = ForOwner([](PWStyledText& owner, textengine::OffsetRange range) {
        owner.HandleFormatChange(PWEngineRangeToRange(range));
    });
    hooks.progress = ForOwner([](PWStyledText& owner, textengine::ProgressPhase phase, int done, int total) {
        if (phase == textengine::ProgressPhase::Load && done == total)
            PWTextProcessorList::GetInstance().QueueWholeText(owner);
    });
}

void PWEngineHooks::InstallProcedures(textengine::Globals& globals) {
    InstallStyleProcedures(globals.defaultStyle);
    InstallParagraphProcedures(globals.defaultParagraph);
}

void PWEngineHooks::InstallStyleProcedures(StyleRecord& defaults) {
    defaults.procs.draw = PWRunDrawHook;
    defaults.procs.filter = PWStyleFilterHook;
}

void PWEngineHooks::InstallParagraphProcedures(ParRecord& defaults) {
    textengine::ParProcs& procs = defaults.procs;
    procs.lineBackground = PWLineBackgroundHook;
    procs.lineExtras = PWLineExtrasHook;
    procs.apply = PWParagraphIdentityHook;
    procs.duplicate = PWParagraphMessageHook;
    procs.dispose = PWParagraphDisposeHook;
    procs.change = PWParagraphCopyHook;
    procs.merge = PWParagraphSheetChangeHook;
}

void PWEngineHooks::PWLineHook(TextRecord& text, const textengine::LineAdjustment& adjustment) {
    textengine::AdjustLine(text, adjustment);
    if (const PWStyledText* owner = PWStyledText::FromEngine(text))
        MakeRoomAboveLine(*owner, adjustment.line);
}

void PWEngineHooks::PWInvisiblesHook(TextRecord& text, RunDrawing& run) {
    if (const PWStyledText* owner = PWStyledText::FromEngine(text))
        run.style.textColor = PWColorToEngineColor(owner->GetInvisiblesColor());
    textengine::DrawInvisibleSymbols(text, run);
}

void PWEngineHooks::PWPageEraseHook(TextRecord& text, const PageDrawing& page) {
    PWStyledText* owner = PWStyledText::FromEngine(text);
    if (PWGraphics* graphics = page.canvas.GetGraphics(); owner && graphics)
        owner->DrawPageBackground(*graphics, page.page, PWEngineRectToRect(page.rect), page.isLast);
}

void PWEngineHooks::PWScrollHook(TextRecord& text, textengine::Point) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->OnViewMoved();
}

void PWEngineHooks::PWTextEditedHook(TextRecord& text, Offset offset, Offset delta) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->HandleTextChange(offset, delta);
}

void PWEngineHooks::PWRunDrawHook(TextRecord& text, RunDrawing& run) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->DrawRun(run);
    else
        textengine::DrawTextRun(text, run);
}

bool PWEngineHooks::PWStyleFilterHook(TextRecord& text, StyleRecord& style, Offset offset) {
    // What is typed beside a misspelt word has not been checked yet.
    bool changed = std::exchange(style[textengine::StyleAttribute::Adornment], 0) != 0;
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        changed |= owner->FilterStyle(style, offset);
    return textengine::FilterStyleForDisplay(text, style, offset) || changed;
}

void PWEngineHooks::PWLineBackgroundHook(TextRecord& text, const LineDrawing& line) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->DrawLineBackground(line);
}

void PWEngineHooks::PWLineExtrasHook(TextRecord& text, const LineDrawing& line) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->DrawLineExtras(line);
}

void PWEngineHooks::PWParagraphIdentityHook(TextRecord&, ParRecord& paragraph) {
    PWParagraphIdentities::Identify(paragraph);
}

void PWEngineHooks::PWParagraphMessageHook(TextRecord*, TextRecord& text, RecordMessage message,
                                           ParRecord& paragraph) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->mInternals->identities.Add(paragraph, message == RecordMessage::Paste);
}

void PWEngineHooks::PWParagraphDisposeHook(TextRecord& text, RecordMessage, ParRecord& paragraph) {
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->mInternals->identities.Remove(paragraph);
}

void PWEngineHooks::PWParagraphCopyHook(TextRecord& text, const ParRecord& from, ParRecord& to) {
    if (to.identity == textengine::ParIdentity{})
        to.identity = from.identity;
    if (PWStyledText* owner = PWStyledText::FromEngine(text))
        owner->OnParagraphFormatChanging(std::abs(to.sheetId));
}

void PWEngineHooks::PWParagraphSheetChangeHook(TextRecord& text, const ParRecord&, ParRecord& paragraph,
                                               textengine::FieldMask<textengine::ParField>& following) {
    const PWStyledText* owner = PWStyledText::FromEngine(text);
    if (owner && !following.Has(textengine::ParField::SpaceBefore))
        paragraph.spaceBefore = owner->mInternals->sheetChange.RescaleSpaceBefore(paragraph.spaceBefore);
}
