#include "text/styled/PWLinkedText.h"

#include "text/PWStyledText.h"
#include "text/engine/PWEngineConversions.h"
#include "textengine/Text.h"
#include "textengine/edit/CopyPaste.h"
#include "textengine/edit/Delete.h"
#include "textengine/edit/Insert.h"
#include "textengine/model/Blocks.h"

#include <algorithm>
#include <utility>

using textengine::TextAttribute;

void PWLinkedText::Set(std::shared_ptr<PWStyledText> twin) {
    // The old twin dies only once it can no longer be reached.
    std::swap(mTwin, twin);
    mStaleFormats = kNoRange;
    mIsStale = false;
}

PWStyledText* PWLinkedText::Get() {
    if (!mTwin)
        return nullptr;
    if (std::exchange(mIsStale, false) || mTwin->GetLength() != mSource.GetLength())
        Fill();
    if (const PWRange stale = std::exchange(mStaleFormats, kNoRange); !stale.IsNull()) {
        // An edit at a paragraph's edge can change the format of the paragraph on either side.
        const PWRange paragraphs(mSource.GetParagraphRange(stale.start).start,
                                 mSource.GetParagraphRange(stale.end).end);
        textengine::CopyFormats(mSource.EngineRef(), mTwin->EngineRef(), PWRangeToEngineRange(paragraphs));
    }
    CopySettings();
    return mTwin.get();
}

void PWLinkedText::FollowEdit(int offset, int delta) {
    if (!mTwin)
        return;
    mIsStale = mIsStale || mTwin->GetLength() + delta != mSource.GetLength();
    if (mIsStale)
        return;
    if (delta > 0) {
        const std::u16string inserted = textengine::CopyText(mSource.EngineRef(), {offset, offset + delta});
        textengine::InsertIntoBlock(mTwin->EngineRef(), inserted, offset);
    } else {
        textengine::DeleteRange(mTwin->EngineRef(), {offset, offset - delta});
    }
    if (!mStaleFormats.IsNull() && mStaleFormats.end >= offset)
        mStaleFormats.end = std::max(mStaleFormats.end + delta, offset);
    FollowFormats({offset, offset + std::max(delta, 0)});
}

void PWLinkedText::FollowFormats(const PWRange& range) {
    if (mTwin)
        mStaleFormats = range.Union(mStaleFormats);
}

void PWLinkedText::Fill() {
    textengine::TextRecord& twin = mTwin->EngineRef();
    textengine::DeleteRange(twin, {0, mTwin->GetLength()});
    textengine::InsertIntoBlock(twin, textengine::CopyText(mSource.EngineRef(), {0, mSource.GetLength()}), 0);
    mStaleFormats = mSource.GetWholeRange();
}

void PWLinkedText::CopySettings() {
    constexpr textengine::TextAttributes kHiding = TextAttribute::HideHiddenText | TextAttribute::HidePictures;
    const textengine::TextAttributes own = textengine::GetAttributes(mTwin->EngineRef());
    const textengine::TextAttributes wanted = textengine::GetAttributes(mSource.EngineRef()) & kHiding;
    if ((own & kHiding) != wanted)
        textengine::SetAttributes(mTwin->EngineRef(), own.Without(kHiding) | wanted);
    mTwin->SetDocumentLeading(mSource.GetDocumentLeading());
}
