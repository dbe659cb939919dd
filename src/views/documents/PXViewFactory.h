#pragma once

#include "panes/windows/PWView.h"

#include <functional>
#include <memory>

class PWSPDocument;
class PXView;

/// Makes the view that fills a panel of a script's frame for each panel type. The script's own view is always
/// there; the windows of the planning boards and cards, which stand above this layer, add theirs at start-up.
class PXViewFactory {
public:
    using Maker = std::function<std::unique_ptr<PXView>(PWSPDocument& document, int mode)>;

    /// Replaces what was made for that type before; an empty maker takes the type away.
    static void Register(PanelType type, Maker maker);
    /// Null for a type that nothing makes, or a mode that its maker refuses.
    [[nodiscard]] static std::unique_ptr<PXView> Make(PanelType type, PWSPDocument& document, int mode);
};
