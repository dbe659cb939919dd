#pragma once

#include "text/input/PWKeyHandler.h"

#include <memory>

class PWKeyEvent;
class PWTextPane;

/// Chooses where an arrow or a page key takes the caret.
class PWNavigationKeyHandlerFactory {
public:
    virtual ~PWNavigationKeyHandlerFactory() = default;

    /// Never null; for any other key, a handler that leaves it unused.
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateKeyHandler(PWTextPane& pane,
                                                                         const PWKeyEvent& event) const = 0;
};

/// The desktop's conventions: Control moves by words and paragraphs, and to the ends of the text; Shift extends.
class PXNavigationKeyHandlerFactory : public PWNavigationKeyHandlerFactory {
public:
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreateKeyHandler(PWTextPane& pane,
                                                                 const PWKeyEvent& event) const override;
};
