#pragma once

#include "script/drawing/PWSessionWriterColors.h"

/// The session's colours for the writers of the shared script, from the process's collaboration controller.
class PWCollabWriterColors : public PWSessionWriterColors {
public:
    [[nodiscard]] PWColor GetWriterColor(const PWChangeTracker& tracker, const std::string& writerId) const override;
};
