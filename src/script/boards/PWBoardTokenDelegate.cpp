#include "script/boards/PWBoardTokenDelegate.h"

#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"

PWBoardTokenDelegate::PWBoardTokenDelegate() {
    for (const std::string_view name : board_tokens::kKnownNames)
        mKnownNames.emplace(name);
}

PWBoardTokenDelegate::~PWBoardTokenDelegate() = default;

bool PWBoardTokenDelegate::RegisterToken(PWScriptBoard& board, Token& token) {
    // A token that comes while a primary one is under way is part of that operation.
    PWBaseToken* const outer = mCurrentToken;
    if (!mCurrentToken || !mCurrentToken->GetFlag())
        mCurrentToken = &token;
    if (!ShouldPerform(board)) {
        // A refused token within an operation leaves that operation under way.
        mCurrentToken = outer;
        return false;
    }
    if (!mInOperation)
        mInOperation = token.GetFlag();
    return true;
}

PWBaseToken* PWBoardTokenDelegate::UnregisterToken(PWScriptBoard& /*board*/, Token& token) {
    PWBaseToken* const current = mCurrentToken;
    if (&token == mCurrentToken) {
        mInOperation = false;
        mCurrentToken = nullptr;
    }
    return current;
}

bool PWBoardTokenDelegate::IsApplyingRemoteEdit() const {
    return false;
}

PWUndoMgr* PWBoardTokenDelegate::GetUndoMgr(PWScriptBoard& board) {
    PWScript* script = board.GetScript();
    return script ? script->GetUndoMgr() : nullptr;
}

bool PWBoardTokenDelegate::BeginBatch() {
    return false;
}

bool PWBoardTokenDelegate::EndBatch() {
    return false;
}

bool PWBoardTokenDelegate::ShouldPerform(PWScriptBoard& /*board*/) {
    return true;
}
