#pragma once

#include "boards/items/PWDisplayDataDelegate.h"
#include "script/boards/PWBoardTokenDelegate.h"

#include <memory>
#include <string>

class PWDisplayBoard;
class PWMouseEvent;

/// The command delegate that every board is made with: it lets every operation run. Collaboration puts its
/// own in the board's hands for as long as it lasts, and overrides the hooks below.
class PWDisplayBoardCmdDelegate : public PWBoardTokenDelegate {
public:
    /// The board is about to go; it will not call again.
    virtual void BoardWillBeDestroyed(PWDisplayBoard& /*board*/) {}
    virtual void OnBoardEvent(int /*event*/, int /*first*/, int /*second*/) {}
    /// False outside a collaboration session.
    [[nodiscard]] virtual bool IsStandalone() const { return true; }
    /// Whether another writer of the session has control, so that this one may not start edits of its own.
    [[nodiscard]] virtual bool LacksControl() const { return false; }
    virtual void OnBoardMessage(const std::string& /*message*/) {}
    virtual void OnMouseEvent(const PWMouseEvent& /*event*/) {}
    /// A view of the board has taken the focus.
    virtual void BoardDidActivate(PWDisplayBoard& /*board*/) {}

    /// How the board's items look to this delegate; empty for the plain one.
    [[nodiscard]] std::shared_ptr<PWDisplayDataDelegate>& GetDisplayDataDelegate() { return mDisplayDataDelegate; }

private:
    std::shared_ptr<PWDisplayDataDelegate> mDisplayDataDelegate;
};
