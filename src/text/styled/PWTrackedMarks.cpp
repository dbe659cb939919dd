#include "text/styled/PWTrackedMarks.h"

#include "textengine/model/StyleRecord.h"

PWTrackedMarks PWTrackedMarks::Of(const textengine::StyleRecord& style) {
    return {.addedBy = style[textengine::StyleAttribute::TrackedAddition],
            .deletedBy = style[textengine::StyleAttribute::TrackedDeletion],
            .additionTime = style.additionTime,
            .deletionTime = style.deletionTime};
}
