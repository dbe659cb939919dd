#pragma once

#include "panes/keys/PWNavigationKeyHandlerFactory.h"

/// Chooses what a key does in a pane: the arrows and page keys move the caret, and the text gets all the others.
class PWKeyHandlerFactory {
public:
    explicit PWKeyHandlerFactory(
        std::unique_ptr<PWNavigationKeyHandlerFactory> navigation = std::make_unique<PXNavigationKeyHandlerFactory>())
        : mNavigation(std::move(navigation)) {}
    virtual ~PWKeyHandlerFactory() = default;

    /// A handler for this one keystroke; never null.
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateKeyHandler(PWTextPane& pane,
                                                                         const PWKeyEvent& event) const;

private:
    std::unique_ptr<PWNavigationKeyHandlerFactory> mNavigation;
};

/// Leaves the key unused.
class PWNullKeyHandler : public PWKeyHandler {
public:
    bool HandleKey() override { return false; }
};
