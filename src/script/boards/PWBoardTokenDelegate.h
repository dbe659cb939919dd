#pragma once

#include "core/messaging/PWSubject.h"
#include "core/messaging/tokens/PWObjectDelegateToken.h"

#include <string>
#include <unordered_set>

class PWBaseToken;
class PWScriptBoard;
class PWUndoMgr;

/// Answers a board's operation tokens. The plain one lets every operation run; collaboration puts one of its own
/// in its place, which sends each outermost operation to the other writers and replays theirs.
///
/// It keeps the operation under way, so that the operations that it sets off can be told from it.
class PWBoardTokenDelegate : public PWSubject {
public:
    using Token = PWObjectTokenBase<PWScriptBoard>;

    PWBoardTokenDelegate();
    ~PWBoardTokenDelegate() override;

    /// Whether the operation may run. A token that comes while a primary one is under way does not replace it.
    bool RegisterToken(PWScriptBoard& board, Token& token);
    /// Ends the operation when the token is the one under way. Returns the token that was under way.
    virtual PWBaseToken* UnregisterToken(PWScriptBoard& board, Token& token);

    /// Whether the operation that runs is one that another writer made.
    [[nodiscard]] virtual bool IsApplyingRemoteEdit() const;
    /// Where the board's undo steps go: its script's history, null without a script.
    [[nodiscard]] virtual PWUndoMgr* GetUndoMgr(PWScriptBoard& board);
    /// Bracket operations that issue many tokens at once, so that they may travel together.
    virtual bool BeginBatch();
    virtual bool EndBatch();

    [[nodiscard]] const PWBaseToken* GetCurrentToken() const { return mCurrentToken; }
    [[nodiscard]] bool IsInOperation() const { return mInOperation; }
    [[nodiscard]] const std::unordered_set<std::string>& GetKnownNames() const { return mKnownNames; }

protected:
    /// Asked for every token. A refusal leaves the operation that was under way, if any, as it was.
    virtual bool ShouldPerform(PWScriptBoard& board);

private:
    PWBaseToken* mCurrentToken = nullptr;
    bool mInOperation = false;
    std::unordered_set<std::string> mKnownNames;
};
