#pragma once

#include "textengine/Types.h"

/// Who added a run and who struck it out, and when. Writers count from 1; 0 is nobody.
struct PWTrackedMarks {
    int addedBy = 0;
    int deletedBy = 0;
    int additionTime = 0;
    int deletionTime = 0;

    [[nodiscard]] static PWTrackedMarks Of(const textengine::StyleRecord& style);
    [[nodiscard]] bool IsMarked() const { return addedBy != 0 || deletedBy != 0; }
};
