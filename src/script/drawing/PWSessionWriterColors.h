#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/color/PWColor.h"

#include <string>

class PWChangeTracker;

/// The colours that a running collaboration session gives its writers. The collaboration layer installs it; while
/// there is none, or the tracker's document is not shared, every writer keeps the colour of its own record.
class PWSessionWriterColors : public PWAbstractSingleton<PWSessionWriterColors> {
public:
    virtual ~PWSessionWriterColors() = default;

    /// Unset when the tracker's document takes part in no session, or the session has no colour for the writer.
    [[nodiscard]] virtual PWColor GetWriterColor(const PWChangeTracker& tracker, const std::string& writerId) const = 0;
};
