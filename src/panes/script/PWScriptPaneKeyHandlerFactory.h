#pragma once

#include "panes/keys/PWKeyHandlerFactory.h"

class PWSPText;
class PWTextKeyEvent;

/// The keys of a script: Tab goes from element to element, Enter splits no cue or heading, an open Typewise list
/// takes the arrows, and Control-Shift with "<" or ">" steps through a paragraph's alternate lines.
class PWScriptPaneKeyHandlerFactory : public PWKeyHandlerFactory {
public:
    /// The text is the pane's.
    explicit PWScriptPaneKeyHandlerFactory(PWSPText& text, std::unique_ptr<PWNavigationKeyHandlerFactory> navigation =
                                                               std::make_unique<PXNavigationKeyHandlerFactory>())
        : PWKeyHandlerFactory(std::move(navigation)), mText(text) {}

    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreateKeyHandler(PWTextPane& pane,
                                                                 const PWKeyEvent& event) const override;

private:
    [[nodiscard]] bool RefusesKey(const PWTextKeyEvent& event) const;

    PWSPText& mText;
};
