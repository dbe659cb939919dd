#include "script/alternates/PWAlternateLines.h"

#include "core/messaging/PWNotificationNames.h"
#include "platform/dialogs/PWUserLiason.h"
#include "script/alternates/PWAltManager.h"
#include "script/alternates/PWAltUndoObject.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/ParagraphFormats.h"
#include "script/text/ScriptTokens.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/embeds/PWEmbeddedRef.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

PWAlternateLines::PWAlternateLines(PWSPText& text, int offset)
    : mText(text), mStart(text.GetParagraphRange(offset).start) {
    if (const PWSPParagraphRun* run = text.GetParagraphRuns().FindRun(PWTextPosition(mStart))) {
        mIds = run->GetAltIds();
        mShown = std::clamp(run->GetCurrentAltIndex(), 0, GetCount() - 1);
    }
}

PWRange PWAlternateLines::GetLine() const {
    return GetParagraphWords(mText, mStart);
}

std::vector<std::string> PWAlternateLines::GetTexts() const {
    std::vector<std::string> texts;
    for (const int id : mIds) {
        const PWStyledText* alternate = mText.GetAltManager().FindAltText(id);
        texts.push_back(alternate ? alternate->GetText(PWDocumentRangeSpec(), kAsDisplayed) : "");
    }
    texts.insert(texts.begin() + mShown, mText.GetText(GetLine(), kAsDisplayed));
    return texts;
}

bool PWAlternateLines::CanPutLineAside() const {
    PWRange line = GetLine();
    return line.IsEmpty() ||
           !mText.FindEmbeddedRefInRange(WalkDirection::Forward, line, EmbedKind::OmittedScene).IsValid();
}

bool PWAlternateLines::LineMayGoAside() const {
    if (CanPutLineAside())
        return true;
    PWUserLiason::Get().Beep();
    return false;
}

void PWAlternateLines::Add() {
    const int count = 1;
    if (!LineMayGoAside())
        return;
    const PWScriptToken token(mText, tokens::kAddAlt, count);
    if (!token.IsAccepted())
        return;
    const PWUndoRecorder step(mText, undokinds::kAddAlt);
    if (PutLineAside()) {
        ++mShown;
        ReplaceLine(nullptr);
    }
}

void PWAlternateLines::Remove() {
    const int count = 1;
    if (mIds.empty())
        return;
    if (const PWScriptToken token(mText, tokens::kRemoveAlt, count); token.IsAccepted()) {
        const PWUndoRecorder step(mText, undokinds::kRemoveAlt);
        BringToLine(std::min(mShown, static_cast<int>(mIds.size()) - 1));
    }
}

void PWAlternateLines::Step(int distance) {
    const bool forward = distance > 0;
    const int count = std::abs(distance);
    const int index = (mShown + distance % GetCount() + GetCount()) % GetCount();
    if (index != mShown && !LineMayGoAside())
        return;
    if (const PWScriptToken token(mText, forward ? tokens::kNextAlt : tokens::kPrevAlt, count); token.IsAccepted())
        Show(index, forward ? undokinds::kNextAlt : undokinds::kPreviousAlt);
}

void PWAlternateLines::JumpTo(int index) {
    if (index < 0 || index >= GetCount())
        return;
    if (index != mShown && !LineMayGoAside())
        return;
    if (const PWScriptToken token(mText, tokens::kChooseAlt, index); token.IsAccepted())
        Show(index, undokinds::kJumpToAlt);
}

void PWAlternateLines::Show(int index, UndoKind kind) {
    if (index == mShown)
        return;
    const PWUndoRecorder step(mText, kind);
    if (PutLineAside())
        BringToLine(index);
}

bool PWAlternateLines::PutLineAside() {
    PWAltManager& manager = mText.GetAltManager();
    const int id = manager.NewId();
    if (id == PWAltManager::kNoAlt) {
        PWUserLiason::Get().Beep();
        return false;
    }
    mText.PrepareUndo(PWAltUndoObject::kAltText, id);
    manager.Set(id, mText.CopyRangeToTemporaryText(GetLine()));
    mIds.insert(mIds.begin() + mShown, id);
    return true;
}

void PWAlternateLines::BringToLine(int index) {
    const int id = mIds.at(index);
    const std::shared_ptr<PWStyledText> alternate = mText.GetAltManager().Get(id);
    mText.PrepareUndo(PWAltUndoObject::kAltText, id);
    mText.GetAltManager().Remove(id);
    mIds.erase(mIds.begin() + index);
    mShown = index;
    ReplaceLine(alternate.get());
}

/// The versions change places whole, with whatever tracked changes they hold: the exchange itself is not tracked.
void PWAlternateLines::ReplaceLine(const PWStyledText* replacement) {
    {
        const PWTextUpdateBlocker blocker(&mText, true);
        const PWTextPosition start(mStart);
        const PWRange line = GetLine();
        const PWElement* element = mText.FindElement(mStart);
        PWSPParagraphRun data = mText.GetParagraphRuns().CreateRun(start);

        // The new text goes in first, so that the paragraph is never without its formats.
        if (replacement && replacement->GetLength() > 0) {
            mText.PrepareInsertionUndo(line.end, replacement->GetLength());
            mText.PasteRef(*replacement, PWRangeSpec(line.end));
        }
        if (!line.IsEmpty()) {
            mText.PrepareRemovalUndo(line.start, line.end);
            mText.RemoveRange(line);
        }
        if (element && mText.FindElement(mStart) != element)
            mText.ApplyElementToRange(*element, GetLine(), {.noSideEffects = true});

        data.SetAltIds(mIds);
        data.SetCurrentAltIndex(mShown);
        mText.GetParagraphRuns().CreateRun(start).CopyDataFrom(data);
        mText.SetEngineSelection(PWRangeSpec(GetLine().end));
    }
    mText.PostTextChanged();
    mText.HandleScrollRequest(TextUpdate::TextAtSelection);
}

// The run may not outlive the change to its paragraph, so these only tell where that is.

void PWSPParagraphRun::AddAlt(PWSPText& text, int count) {
    if (count > 0)
        PWAlternateLines(text, GetRange().start).Add();
}

void PWSPParagraphRun::RemoveAlt(PWSPText& text, int count) {
    if (count > 0)
        PWAlternateLines(text, GetRange().start).Remove();
}

void PWSPParagraphRun::NextAlt(PWSPText& text, int count) {
    if (count > 0)
        PWAlternateLines(text, GetRange().start).Step(count);
}

void PWSPParagraphRun::PreviousAlt(PWSPText& text, int count) {
    if (count > 0)
        PWAlternateLines(text, GetRange().start).Step(-count);
}

void PWSPParagraphRun::JumpToAlt(PWSPText& text, int index) {
    PWAlternateLines(text, GetRange().start).JumpTo(index);
}

void PWSPText::ChooseAlternate(int index) {
    PWAlternateLines(*this, GetSelectionOffsets().start).JumpTo(index);
}
