#pragma once

#include "script/revisions/PWRevisionMgr.h"
#include "script/text/PWSPText.h"

/// In revision mode, gives the range the active revision's mark.
inline void MarkIfRevising(PWSPText& text, const PWRangeSpec& range) {
    if (PWRevisionMgr& revisions = text.GetRevisionMgr(); revisions.IsRevisionMode())
        text.SetRevisionMark(revisions.GetActiveRevision().GetId(), range);
}
