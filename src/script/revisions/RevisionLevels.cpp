#include "script/revisions/RevisionLevels.h"

#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/pagination/PWLockedPageMgr.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"

#include <algorithm>

namespace {

int GetHighestInBlock(const PWEmbeddedDualDialogue& block, const PWRevisionMgr& revisions) {
    int level = PWRevisionMgr::kNone;
    block.ForEachColumn([&](PWSPScrapText& scrap, PWStyledText& column, DualColumn) {
        level = std::max(level, revisions.GetHighestRevisionIndexInRange(column, column.GetWholeRange()));
        for (const PWDeletionRun& deletion : scrap.GetDeletions())
            level = std::max(level, revisions.GetIndexOfRevision(deletion.id));
        return PWVisitorStatus::Continue;
    });
    return level;
}

} // namespace

int PWGetHighestRevisionIndex(const PWSPText& text, const PWRange& range) {
    const PWRevisionMgr& revisions = text.GetRevisionMgr();
    int level = revisions.GetHighestRevisionIndexInRange(text, range);
    if (const PWDeletionMgr* deletions = text.GetDeletionMgr())
        level = std::max(level, deletions->GetHighestRevisionIndexInRange(revisions, range));
    text.ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef& object, int offset) {
        if (object.GetKind() == EmbedKind::DualDialogue && range.Contains(offset))
            level = std::max(level, GetHighestInBlock(PWEmbeddedDualDialogue(&text, object), revisions));
    });
    return level;
}

int PWGetPageRevisionLevel(const PWSPText& text, int page) {
    const PWLockedPageMgr& lockedPages = text.GetLockedPageMgr();
    return std::max({text.GetRevisionMgr().GetLastFullDraftIndex(), lockedPages.GetRevisionInForce(page),
                     lockedPages.GetPageRevisionLevel(text.GetPageRangeOfLinked(page).start)});
}

bool PWIsRevisionShown(const PWSPText& text, int id, int offset) {
    PWRevisionMgr& revisions = text.GetRevisionMgr();
    const int level = revisions.GetIndexOfRevision(id);
    if (level == PWRevisionMgr::kNone)
        return false;
    switch (revisions.GetRevisionsShown()) {
    case PWRevisionsShown::Active:
        return level == revisions.GetActiveRevisionIndex();
    case PWRevisionsShown::Last:
        return level == PWGetPageRevisionLevel(text, text.GetPageNumberAt(PWTextPosition(offset)));
    case PWRevisionsShown::All:
        return true;
    case PWRevisionsShown::LastFull:
        return level >= revisions.GetLastFullDraftIndex();
    case PWRevisionsShown::None:
        break;
    }
    return false;
}
