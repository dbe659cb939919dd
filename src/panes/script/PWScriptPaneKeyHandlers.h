#pragma once

// The handlers of the keys that mean something of their own in a script.

#include "script/text/PWTextKeyEvent.h"
#include "text/input/PWKeyHandler.h"

#include <memory>
#include <utility>

class PWTypewiseMgr;

/// The inner handler, where there is one, is that of a plain text.
class PWScriptPaneKeyHandler : public PWKeyHandler {
public:
    explicit PWScriptPaneKeyHandler(const PWTextKeyEvent& event, std::unique_ptr<PWKeyHandler> inner = nullptr)
        : mEvent(event), mText(event.GetText()), mInner(std::move(inner)) {}

protected:
    /// True when Typewise has used the key.
    [[nodiscard]] bool OfferToTypewise() const;

    PWTextKeyEvent mEvent;
    PWSPText& mText;
    std::unique_ptr<PWKeyHandler> mInner;
};

/// Accepts a completion, or else goes to the next element. A tab is never typed.
class PWScriptPaneTabKeyHandler : public PWScriptPaneKeyHandler {
public:
    using PWScriptPaneKeyHandler::PWScriptPaneKeyHandler;
    bool HandleKey() override;

    /// Or just before the closing parenthesis of a Parenthetical.
    [[nodiscard]] static bool IsCaretAtParagraphEnd(const PWSPText& text);
};

/// In an empty paragraph, opens the Typewise list in place of a leading space.
class PWScriptPaneSpaceKeyHandler : public PWScriptPaneKeyHandler {
public:
    using PWScriptPaneKeyHandler::PWScriptPaneKeyHandler;
    bool HandleKey() override;
};

/// Moves through the Typewise list while one is offered, and otherwise through the text.
class PWScriptPaneNavKeyHandler : public PWScriptPaneKeyHandler {
public:
    using PWScriptPaneKeyHandler::PWScriptPaneKeyHandler;
    bool HandleKey() override;

protected:
    virtual void HandleInList(PWTypewiseMgr& typewise);
};

/// Accepts what is offered.
class PWScriptPaneRightArrowKeyHandler : public PWScriptPaneNavKeyHandler {
public:
    using PWScriptPaneNavKeyHandler::PWScriptPaneNavKeyHandler;

private:
    void HandleInList(PWTypewiseMgr& typewise) override;
};

/// Shows the previous alternate line for "<", and the next for ">".
class PWScriptPaneNavAltsHandler : public PWScriptPaneKeyHandler {
public:
    using PWScriptPaneKeyHandler::PWScriptPaneKeyHandler;
    bool HandleKey() override;
};
