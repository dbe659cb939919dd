#include "script/pagination/PWSPHeaderDisplayObject.h"

#include "script/pagination/PWSceneNumberMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"

PWSPHeaderDisplayObject::PWSPHeaderDisplayObject(HeaderField field, PWSPText& text)
    : PWHeaderDisplayObject(field, text), mScriptText(text) {}

std::string PWSPHeaderDisplayObject::GetText(int pageIndex) const {
    const PWTextPosition top(RangeEnd::Start, mScriptText.GetPageRangeOfLinked(pageIndex));
    PWRevisionMgr& revisions = mScriptText.GetRevisionMgr();
    switch (GetField()) {
    case HeaderField::SceneNumber:
        return mScriptText.GetSceneNumberMgr().GetSceneNumberAt(top);
    case HeaderField::Label:
        return mScriptText.GetSceneNumberMgr().GetParDataInfo(ParDataKind::Label, top, false).value;
    case HeaderField::ActiveRevision:
        return revisions.GetActiveRevision().GetName();
    case HeaderField::CollatedRevisions: {
        const int index = mScriptText.GetPageRevisionIndex(pageIndex);
        return index == PWRevisionMgr::kNone ? "" : revisions.GetRevisions()->at(index).GetName();
    }
    default:
        return PWHeaderDisplayObject::GetText(pageIndex);
    }
}
