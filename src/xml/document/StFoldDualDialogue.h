#pragma once

#include "core/PWNoncopyable.h"
#include "core/PWScopedHandler.h"
#include "text/PWTextUpdateBlocker.h"

#include <optional>

class PWSPText;

/// Folds the block of dual dialogue that is being edited, if one is, and opens it again with the same selection when
/// the scope ends. The text's command delegate hears of neither.
class [[nodiscard]] StFoldDualDialogue : pw::noncopyable {
public:
    explicit StFoldDualDialogue(PWSPText& text);

private:
    // Undone in the reverse order: opened again, the delegate back, the other writers' edits let through, drawn.
    std::optional<PWTextUpdateBlocker> mBlocker;
    PWScopedHandler mResumeIncomingEdits;
    PWScopedHandler mSuspendedDelegate;
    PWScopedHandler mReopen;
};
