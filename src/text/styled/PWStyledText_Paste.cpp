#include "text/PWStyledText.h"

#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/display/PWDrawPrepMgr.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWParagraphRunWalk.h"
#include "text/scraps/PWEngineScrapText.h"
#include "textengine/TextRecord.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/format/StyleSheets.h"
#include "textengine/model/Runs.h"

using textengine::TextAttribute2;

namespace {

/// Marks a text whose paragraphs are to keep their formats when it is pasted, even where they join another.
constexpr TextAttribute2 kKeepsParagraphFormats = TextAttribute2::UndoInProgress;

PWMemObject* FindItem(const PWMemObjectMap& items, const char* type) {
    const auto item = items.find(type);
    return item != items.end() ? item->second.get() : nullptr;
}

/// Returns the offset after the last picture.
int InsertPictures(PWStyledText& text, PWMemObject& paths, int offset) {
    for (PWIStream stream(paths); stream.HasMoreData();) {
        std::string path;
        stream >> path;
        text.SetSelection(PWRangeSpec(offset), false);
        if (!path.empty() && PWInsertImageCommand(text.weak_from_this(), PWFileSpec(path)).Execute())
            offset += PWEmbeddedRef::kLength;
    }
    return offset;
}

bool HasOpenEnd(const PWStyledText& text) {
    return text.GetLength() > 0 && text.GetCharacterBefore(text.GetLength()) != textengine::chars::kParagraphBreak;
}

} // namespace

std::shared_ptr<PWStyledText> PWStyledText::CopyRangeToTemporaryText(const PWRangeSpec& range,
                                                                     bool clearAdornment) const {
    const PWRange offsets = GetRangeOffsets(range);
    const auto copy = offsets.IsEmpty()
                          ? std::make_shared<PWStyledText>()
                          : std::make_shared<PWStyledText>(
                                textengine::CopyRangeToRef(EngineRef(), PWRangeToEngineRange(offsets)), false);
    if (clearAdornment)
        copy->SetFontDesc(PWFontDesc::AdornmentStyle(0), PWDocumentRangeSpec());
    copy->SetSelection(PWSelectionRangeSpec(), false);
    copy->SetDocumentLeading(GetDocumentLeading());
    copy->SetChangeTracker(mTracker);
    return copy;
}

std::unique_ptr<PWEngineScrapText> PWStyledText::CreateScrapText(const PWEngineScrapBase*) const {
    return std::make_unique<PWEngineScrapText>();
}

void PWStyledText::CopyToScrapText(PWEngineScrapText& scrap, const PWRangeSpec& range, bool clearAdornment) {
    const PWDrawPrepScope drawing(mDrawContext);
    const PWRange offsets = GetRangeOffsets(range);
    scrap.SetText(CopyRangeToTemporaryText(offsets, clearAdornment));
    // A scrap can outlive the document, and what is done to it is nobody's change.
    scrap.GetText()->SetChangeTracker(nullptr);
    scrap.SetSmartCopyPasteState(PWSmartCopyPasteState(*this, offsets));
    scrap.SetSource(*this, offsets);
    scrap.SetUUID(mUUID);
}

std::unique_ptr<PWEngineScrapText> PWStyledText::CopyToScrap(const PWRangeSpec& range, bool clearAdornment) {
    std::unique_ptr<PWEngineScrapText> scrap = CreateScrapText();
    CopyToScrapText(*scrap, range, clearAdornment);
    return scrap;
}

PWRange PWStyledText::PasteScrap(PWEngineScrapText& scrap, const PWRangeSpec& target, bool keepTrailingBreaks,
                                 bool applyStyles) {
    BeginDrawPrep();
    PWRange replaced = GetRangeOffsets(target);
    const std::shared_ptr<PWStyledText> pasted = scrap.GetText();
    if (!pasted || replaced.IsNull())
        return kNoRange;
    const PWTextUpdateBlocker blocker(*this);

    const bool merges = scrap.GetSmartCopyPasteState().handlesParagraphMarks && HasOpenEnd(*pasted);
    if (merges)
        replaced = SpareParagraphMark(replaced);
    const int offset = AdjustScrapSpacing(scrap, DeleteForReplacement(replaced));

    const textengine::ScopedFlag keepsFormats(pasted->EngineRef().attributes2, kKeepsParagraphFormats,
                                              !merges && scrap.IsFromText(*this));
    const PWRange inserted = PasteFromClipboard(scrap, PWRangeSpec(offset), keepTrailingBreaks);
    ApplyScrapParagraphStyles(scrap, offset, applyStyles);
    ScrollRangeIntoView(RevealMode::WithMargin, PWSelectionRangeSpec());
    return inserted;
}

/// Keeps the next paragraph from joining a scrap that ends without a mark. Returns what is left to delete.
PWRange PWStyledText::SpareParagraphMark(PWRange target) {
    const PWRange spared = WithoutFinalMark(target);
    if (!IsTrackingChanges() || spared == target || AdjustDeleteRange(target) == spared)
        return spared;
    // The paragraph is struck out whole, mark and all, so the scrap gets a mark of its own.
    SetText("\r", PWRangeSpec(target.end));
    return target;
}

int PWStyledText::AdjustScrapSpacing(PWEngineScrapText& scrap, int offset) {
    PWStyledText& pasted = *scrap.GetText();
    const PWSmartCopyPasteState& state = scrap.GetSmartCopyPasteState();
    const auto joinsWords = [&](int own, int pastedOffset) {
        return GetWholeRange().Contains(own) && pasted.GetLength() > 0 && !PWIsWordBreakAt(*this, own) &&
               !PWIsWordBreakAt(pasted, pastedOffset);
    };
    // The space looks like the word beside it, but is no part of what that word's tag marks.
    const auto addSpace = [&](int at) {
        pasted.InsertTextAt(" ", PWRangeSpec(at));
        pasted.SetFontSpec(PWFontDesc::TagNumber(0), {at, at + 1}, false);
    };
    if (state.separatorBefore && joinsWords(offset - 1, 0) &&
        !textengine::GetStyleRecordAt(EngineRef(), offset - 1).Has(textengine::StyleAttribute::TrackedDeletion)) {
        addSpace(0);
        scrap.SetSpaceAdded(true);
    }
    if (state.separatorAfter && joinsWords(offset, pasted.GetLength() - 1))
        addSpace(pasted.GetLength());
    return offset;
}

PWRange PWStyledText::PasteFromClipboard(PWEngineScrapText& scrap, const PWRangeSpec& target, bool keepTrailingBreaks) {
    return PasteText(*scrap.GetText(), target, !keepTrailingBreaks);
}

void PWStyledText::ApplyScrapParagraphStyles(PWEngineScrapText& scrap, int offset, bool) {
    const PWStyledText& pasted = *scrap.GetText();
    const int limit = offset + pasted.GetLength() + 1;
    for (int at = 0; at < pasted.GetLength(); at = pasted.GetParagraphRange(at).end) {
        const PWRange paragraph = GetParagraphRange(offset + at);
        const int sheet = pasted.GetParagraphStyleSheetAt(at);
        if (paragraph.start < offset || paragraph.end > limit || !textengine::GetParagraphSheet(EngineRef(), sheet))
            continue;
        PrepareFormatUndo(paragraph.start, paragraph.end);
        textengine::ApplyCharacterSheet(EngineRef(), PWRangeToEngineRange(paragraph), sheet, GetEffectiveDrawMode());
        textengine::ApplyParagraphSheet(EngineRef(), PWRangeToEngineRange(paragraph), sheet, GetEffectiveDrawMode());
    }
}

PWRange PWStyledText::PasteText(PWTextInterface& source, const PWRangeSpec& target, bool, bool markAddition,
                                int writer) {
    BeginDrawPrep();
    const PWRange replaced = GetRangeOffsets(target);
    if (replaced.IsNull())
        return replaced;
    const PWTextUpdateBlocker blocker(*this);
    const auto ownCopy = &source == this ? CopyRangeToTemporaryText(PWDocumentRangeSpec(), false) : nullptr;
    textengine::TextRecord& pasted = dynamic_cast<PWStyledText&>(ownCopy ? *ownCopy : source).EngineRef();

    const bool atSelection = replaced == GetSelectionOffsets();
    const int offset = DeleteForReplacement(replaced, writer);
    const PWRange inserted(offset, offset + pasted.size);
    if (!inserted.IsEmpty()) {
        PrepareUndo(PrepareKind::Paste, &pasted);
        textengine::PasteRefEx(EngineRef(), pasted, offset, false, GetEffectiveDrawMode(),
                               pasted.attributes2.Has(kKeepsParagraphFormats));
        if (markAddition)
            MarkAddition(inserted, writer);
        SetSelection(PWRangeSpec(inserted.end), false);
    }
    Post(notifications::kSelectionChanged);
    PostTextChanged();
    ReportEdit(atSelection);
    return inserted;
}

PWRange PWStyledText::PasteFromMemory(PWMemObject& memory, const PWRangeSpec& target) {
    BeginDrawPrep();
    PWEngineScrapBase header;
    PWIStream{memory}.ReadObject(header);
    const std::unique_ptr<PWEngineScrapText> scrap = CreateScrapText(&header);
    PWIStream{memory}.ReadObject(*scrap);
    return scrap->GetText() ? PasteScrap(*scrap, target) : kNoRange;
}

PWRange PWStyledText::InsertDataItems(const PWMemObjectMap& items, int offset) {
    PWRange pictures(offset, offset);
    if (PWMemObject* paths = FindItem(items, datatypes::kFileDrop))
        pictures.end = InsertPictures(*this, *paths, offset);
    if (PWMemObject* scrap = FindItem(items, datatypes::kScrap))
        return PasteFromMemory(*scrap, PWRangeSpec(pictures.end));
    if (PWMemObject* plainText = FindItem(items, datatypes::kPlainText)) {
        std::string text;
        PWIStream{*plainText} >> text;
        return ReplaceText(text, PWRangeSpec(pictures.end));
    }
    return pictures;
}
