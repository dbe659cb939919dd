#include "text/PWStyledText.h"

#include "core/input/PWTextEvent.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "text/PWTextListener.h"
#include "text/PWTextUpdateBlocker.h"
#include "text/display/ViewScale.h"
#include "text/embeds/PWEmbeddedDataStore.h"
#include "text/embeds/PWEmbeddedRefMsgHandler.h"
#include "text/engine/PWEngineConversions.h"
#include "text/engine/PWEngineHooks.h"
#include "text/engine/PWEngineStartup.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"
#include "text/scrolling/PWStyledTextScroller.h"
#include "text/styled/PWStyledTextInternals.h"
#include "text/undo/PWEngineUndo.h"
#include "textengine/Text.h"
#include "textengine/TextRecord.h"
#include "textengine/layout/Layout.h"

#include <utility>

using textengine::TextAttribute;

namespace {

/// The area that a text wraps in until it is given one.
constexpr PWRect kInitialPageArea = PWRect::FromSize(0, 0, 100, 100);
constexpr std::int16_t kCaretExtraWidth = 1;

} // namespace

PWStyledText::PWStyledText(PWUndoMgr* undoMgr, PWTextListener* listener, PWChangeTracker* tracker, bool scrolls)
    : PWStyledText(textengine::NewText(PWGetEngineGlobals()), false, undoMgr, listener, tracker, scrolls) {}

PWStyledText::PWStyledText(const PWStyledText& source, bool scrolls)
    : PWStyledText(nullptr, nullptr, nullptr, scrolls) {
    CopyFrom(source);
}

PWStyledText::PWStyledText(textengine::TextRef text, bool borrowed, PWUndoMgr* undoMgr, PWTextListener* listener,
                           PWChangeTracker* tracker, bool scrolls)
    : PWEngineWrapper(std::move(text), borrowed), mUndoMgr(undoMgr), mListener(listener),
      mTracker(tracker), mAcceptedDataTypes{datatypes::kScrap, datatypes::kFileDrop, datatypes::kRichText,
                                            datatypes::kUnicodeText},
      mEmbedHandler(std::make_unique<PWEmbeddedPWTextMsgHandler>()), mInternals(std::make_unique<Internals>(*this)),
      mScroller(std::make_unique<PWStyledTextScroller>(*this, scrolls)) {
    if (!borrowed)
        SetUpEngine();
    EnableUpdates(true);
}

PWStyledText::~PWStyledText() {
    PWEmbeddedDataStore::Get().UnregisterOwner(mUUID);
    // Undo records and panes can hold the paragraph data for longer than the text lives.
    if (mParagraphData && mParagraphData->GetText() == this)
        mParagraphData->SetText(nullptr);
}

PWStyledText* PWStyledText::FromEngine(const textengine::TextRecord& text) {
    PWEngineWrapper* wrapper = OwnerOf(text);
    PWStyledText* owner = wrapper ? wrapper->AsStyledText() : nullptr;
    return owner && owner->mInternals ? owner : nullptr;
}

void PWStyledText::SetUpEngine() {
    PWEngineHooks::InstallHooks(EngineRef());
    ApplyEngineSettings();
    textengine::SetPageAndVisibleRects(EngineRef(), PWRectToEngineRect(kInitialPageArea), std::nullopt);
    textengine::SetTabBase(EngineRef(), textengine::kTabsFromLine);
    if (GetLength() == 0) {
        const PWNotificationCenter::ScopedIgnore silence;
        const PWTextUpdateBlocker blocker(*this, false);
        PWStyledText::SetFontSpec(PWFontDesc::Font(PWFontSpec::GetDefaultFontName()), PWDocumentRangeSpec(), false);
    }
}

void PWStyledText::ApplyEngineSettings() {
    textengine::TextRecord& text = EngineRef();
    textengine::SetAttributes(text, text.attributes | TextAttribute::CountLines |
                                        TextAttribute::BoundsIncludeExclusion | TextAttribute::WordsWithoutBlanks);
    text.docInfo.caretExtraWidth = kCaretExtraWidth;
    textengine::InvalidateLayout(text);
    mInternals->identities.Reset(text);
}

std::unique_ptr<PWUndoObject> PWStyledText::CreateUndoObject(UndoKind kind) {
    if (kind == UndoKind::Plain)
        return PWUndoable::CreateUndoObject(kind);
    return std::make_unique<PWEngineUndo>(kind, *this);
}

void PWStyledText::SetDelegate(std::weak_ptr<PWStyledTextDelegate> delegate) {
    mDelegate = std::move(delegate);
    if (!mDelegate.expired())
        PrepareUndo(PrepareKind::TextDelegate, mDelegate);
}

void PWStyledText::SetParagraphDataMgr(std::shared_ptr<PWAbstractParagraphDataMgr> manager) {
    mParagraphData = std::move(manager);
    if (mParagraphData)
        mParagraphData->SetText(this);
}

void PWStyledText::SetDocumentLeading(DocumentLeading leading) {
    if (std::exchange(mData.leading, leading) != leading)
        textengine::InvalidateLayout(EngineRef());
}

bool PWStyledText::SetSuppressModified(bool suppress) {
    return std::exchange(mSuppressModified, suppress);
}

const PWRecentEdits& PWStyledText::GetRecentEdits() const {
    return mInternals->recentEdits;
}

PWStyledText* PWStyledText::GetLinkedText() const {
    return mInternals->linkedText.Get();
}

void PWStyledText::SetLinkedText(std::shared_ptr<PWStyledText> text) {
    mInternals->linkedText.Set(std::move(text));
}

void PWStyledText::UpdateLinkedText() {
    mInternals->linkedText.Invalidate();
}

textengine::TextRecord& PWStyledText::GetEngineRef() const {
    const PWStyledText* linked = GetLinkedText();
    return linked ? linked->GetEngineRef() : EngineRef();
}

void PWStyledText::WillWrite() {
    // What is stored is the zoom, whatever the screen.
    ScaleForSurface(*this, {});
    EnableUpdates(false);
}

void PWStyledText::DidWrite() {
    ScaleForSurface(*this, mSurface);
    EnableUpdates(true);
}

void PWStyledText::WillRead() {
    ScaleForSurface(*this, {});
    EnableUpdates(false);
    RemoveRange(PWDocumentRangeSpec());
}

void PWStyledText::AttachToEngine() {
    mInternals->zoomPercent = GetViewScale(*this);
    ScaleForSurface(*this, mSurface);
    PWEngineWrapper::AttachToEngine();
    ApplyEngineSettings();
    mInternals->linkedText.Invalidate();
    EnableUpdates(true);
}

void PWStyledText::ReadExtraData(PWIStream& stream) {
    mData.spelling = {};
    stream >> mData;
}

void PWStyledText::WriteExtraData(PWOStream& stream) const {
    stream << mData;
}

int PWStyledText::HandleScrollRequest(int flags, bool deliverNow) {
    Internals& state = *mInternals;
    if (!state.updatesEnabled || !mListener)
        return 0;
    const auto deliver = [&] { mListener->OnTextEvent(PWTextEvent(std::exchange(state.pendingUpdates, 0))); };
    if (state.pendingSurface && state.pendingSurface != mSurface && flags != TextUpdate::Scrolled)
        deliver();
    state.pendingUpdates |= flags;
    state.pendingSurface = mSurface;
    if (deliverNow)
        deliver();
    return state.pendingUpdates;
}

void PWStyledText::EnableUpdates(bool enable) {
    mInternals->updatesEnabled = enable;
    mInternals->pendingUpdates = 0;
    mInternals->pendingSurface.reset();
}

void PWStyledText::ReportEdit(bool atSelection) {
    HandleScrollRequest(atSelection ? TextUpdate::TextAtSelection : TextUpdate::Text);
}

void PWStyledText::Post(std::string_view name) const {
    pw::Notifications().PostGenericNotification(name, this);
}

void PWStyledText::PostTextChanged() const {
    Post(notifications::kTextChanged);
}

void PWStyledText::PostTextAboutToDraw() const {
    Post(notifications::kTextAboutToDraw);
}
