#pragma once

#include "core/commands/ZoomCommands.h"
#include "core/messaging/PWSubject.h"
#include "text/TextTypes.h"

#include <vector>

/// The layout modes of a pane that shows a script's text. The values are stored.
struct ScriptLayoutMode {
    enum : int { Page = 0, Speed = 1, Normal = 2 };
};

/// Whatever shows a document in one panel of its window.
class PWDisplayPane : public PWSubject {
public:
    static constexpr int kMinZoomPercent = 50;
    static constexpr int kMaxZoomPercent = 300;

    /// It has become the pane that the writer works in.
    virtual void Activate() {}
    virtual void SetFocus() {}
    [[nodiscard]] virtual bool HasFocus() const { return false; }

    /// What a mode means depends on the kind of pane.
    [[nodiscard]] virtual int GetLayoutMode() const { return 0; }
    virtual void SetLayoutMode(int /*mode*/) {}

    [[nodiscard]] virtual int GetZoomPercent() const { return kActualSizePercent; }
    virtual void SetZoomPercent(int /*percent*/) {}

    [[nodiscard]] virtual std::vector<PWRange> GetSelectedRanges() const { return {}; }
    virtual void SetSelectedRanges(const std::vector<PWRange>& /*ranges*/) {}
    /// For a pane that takes another's place.
    void CopySelectedRanges(const PWDisplayPane& other) { SetSelectedRanges(other.GetSelectedRanges()); }
};
