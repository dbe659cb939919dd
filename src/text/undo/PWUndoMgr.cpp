#include "text/undo/PWUndoMgr.h"

#include "core/PWScopedHandler.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWSubject.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "tables/keys/UndoStrings.h"
#include "text/undo/PWUndoable.h"

#include <algorithm>
#include <utility>

namespace {

/// A history without a limit gets one when it has grown this long.
constexpr std::size_t kStepsBeforeLimit = 105;
constexpr int kAutomaticLimit = 100;

std::string MenuText(const PWStringID& verb, const PWUndoObject* record) {
    if (!record)
        return {};
    const std::string name = record->GetName();
    return name.empty() ? verb.GetString() : verb.GetString() + ' ' + name;
}

} // namespace

void PWUndoMgr::OpenUndoObject(std::unique_ptr<PWUndoObject> given, UndoKind kind, const std::string& name, bool append,
                               PWUndoable* owner) {
    const Bracket bracket = Open(std::move(given), kind, name, append, owner);
    mBrackets.push_back(bracket);
}

void PWUndoMgr::BeginUndo(UndoKind kind, bool append, PWUndoable* owner) {
    OpenUndoObject(nullptr, kind, {}, append, owner);
}

void PWUndoMgr::OpenNamedUndoObject(const std::string& name, bool append, PWUndoable* owner) {
    OpenUndoObject(nullptr, UndoKind::Plain, name, append, owner);
}

void PWUndoMgr::OpenGivenUndoObject(std::unique_ptr<PWUndoObject> given, bool append, PWUndoable* owner) {
    OpenUndoObject(std::move(given), UndoKind::Plain, {}, append, owner);
}

PWUndoMgr::Bracket PWUndoMgr::Open(std::unique_ptr<PWUndoObject> given, UndoKind kind, const std::string& name,
                                   bool append, PWUndoable* owner) {
    if (mRunning)
        return Bracket::Refused;
    if (!GetDelegate()->ShouldBeginUndo(*this, owner)) {
        GetDelegate()->DidRefuseUndo(*this, kind, append, owner);
        return Bracket::Refused;
    }
    GetDelegate()->WillBeginUndo(*this, kind, append, owner);
    if (mOpen)
        return Bracket::Nested;

    if (CanUndo() && (append || mUndoStack.back()->Accepts(kind, owner))) {
        ClearRedoStack();
        mOpen = mUndoStack.back();
    } else if (append) {
        return Bracket::Refused;
    } else if (given) {
        mOpen = std::move(given);
    } else if (!name.empty() || !owner) {
        mOpen = std::make_shared<PWUndoObject>(name);
    } else {
        mOpen = owner->CreateUndoObject(kind);
    }
    return Bracket::Outermost;
}

void PWUndoMgr::EndUndo(PWUndoable* owner) {
    const bool consent = GetDelegate()->ShouldEndUndo(*this, owner);
    Bracket bracket = Bracket::Outermost;
    if (!mBrackets.empty()) {
        bracket = mBrackets.back();
        mBrackets.pop_back();
    }
    if (bracket != Bracket::Outermost || !mOpen)
        return;

    FinishStep(std::exchange(mOpen, nullptr), consent, owner);
}

void PWUndoMgr::CloseOpenStep(PWUndoable* owner) {
    if (mOpen && !mRunning)
        FinishStep(std::exchange(mOpen, nullptr), true, owner);
}

void PWUndoMgr::FinishStep(std::shared_ptr<PWUndoObject> record, bool consent, PWUndoable* owner) {
    record->DidCloseGroup();
    if (record.get() == GetTopUndoObject() || !consent || record->IsEmpty())
        return;
    // Groups close in destructors, where a failing observer must not end the program.
    pw::RunGuarded([&] {
        AddUndoObject(std::move(record));
        pw::Notifications().PostGenericNotification(notifications::kUndoRedoChanged, dynamic_cast<PWSubject*>(owner));
    });
}

void PWUndoMgr::PrepareUndo(PrepareKind kind, const PWUndoData& data) {
    if (mOpen)
        mOpen->PrepareUndo(kind, data);
}

void PWUndoMgr::SetOpenUndoAction(PWUndoObject::Action action) {
    if (mOpen)
        mOpen->SetAction(std::move(action));
}

std::shared_ptr<PWUndoObject> PWUndoMgr::SetOpenUndoObject(std::shared_ptr<PWUndoObject> record) {
    return std::exchange(mOpen, std::move(record));
}

void PWUndoMgr::AddUndoObject(std::shared_ptr<PWUndoObject> record) {
    if (!record)
        return;
    if (mUndoStack.size() >= kStepsBeforeLimit)
        SetLimit(kAutomaticLimit);
    PushUndoObject(mUndoStack, std::move(record));
    GetDelegate()->DidAddUndoObject(*this);
    ClearRedoStack();
}

void PWUndoMgr::Undo() {
    PWUndoMgrDelegate* delegate = GetDelegate();
    if (CanUndo() && !mRunning && delegate->ShouldUndo(*this))
        RunNewestStep(mUndoStack, mRedoStack, UndoState::Undoing, *delegate);
}

void PWUndoMgr::Redo() {
    PWUndoMgrDelegate* delegate = GetDelegate();
    if (CanRedo() && !mRunning && delegate->ShouldRedo(*this))
        RunNewestStep(mRedoStack, mUndoStack, UndoState::Redoing, *delegate);
}

// The delegate that consented hears of the outcome, even when the step pushed or popped delegates.
void PWUndoMgr::RunNewestStep(Stack& from, Stack& to, UndoState state, PWUndoMgrDelegate& delegate) {
    if (from.empty()) // The delegate may have cleared the history while it was being asked.
        return;
    PWScopedHandler finish([this] {
        mState = UndoState::Idle;
        mRunning.reset();
    });
    mRunning = std::move(from.back());
    from.pop_back();
    mState = state;
    try {
        PushUndoObject(to, mRunning->Undo());
    } catch (const std::exception& failure) {
        finish.Reset();
        ReportFailure(pw::DescribeException(failure));
        return;
    }
    mRunning.reset();
    if (state == UndoState::Undoing)
        delegate.DidUndo(*this);
    else
        delegate.DidRedo(*this);
}

void PWUndoMgr::ReportFailure(const std::string& reason) {
    Clear();
    const std::string message = strings::kUndoFailed.GetString();
    pw::Notifications().PostNotification(PWLogErrorMessage(message, [&] { return reason; }));
    pw::Notifications().PostGenericNotification(notifications::kUndoRedoChanged);
    PWDialogFactory::Message(message, strings::kUndoFailedDetail.GetString(), DialogChoices::OK, kErrorDialogType);
}

PWUndoObject* PWUndoMgr::GetTopUndoObject() const {
    return CanUndo() ? mUndoStack.back().get() : nullptr;
}

PWUndoObject* PWUndoMgr::GetTopRedoObject() const {
    return CanRedo() ? mRedoStack.back().get() : nullptr;
}

std::string PWUndoMgr::GetUndoMenuText() const {
    return MenuText(strings::kUndo, GetTopUndoObject());
}

std::string PWUndoMgr::GetRedoMenuText() const {
    return MenuText(strings::kRedo, GetTopRedoObject());
}

void PWUndoMgr::Clear() {
    mState = UndoState::Idle;
    ClearUndoStack();
    ClearRedoStack();
}

void PWUndoMgr::PopUndoObject() {
    if (CanUndo())
        mUndoStack.pop_back();
}

void PWUndoMgr::PopRedoObject() {
    if (CanRedo())
        mRedoStack.pop_back();
}

void PWUndoMgr::SetLimit(int limit) {
    mLimit = std::max(limit, 0);
    Trim(mUndoStack);
    Trim(mRedoStack);
}

void PWUndoMgr::PushUndoObject(Stack& stack, std::shared_ptr<PWUndoObject> record) const {
    if (!record)
        return;
    stack.push_back(std::move(record));
    Trim(stack);
}

void PWUndoMgr::Trim(Stack& stack) const {
    while (mLimit != 0 && stack.size() > mLimit)
        stack.pop_front();
}

void PWUndoMgr::PushDelegate(PWUndoMgrDelegate* delegate) {
    if (delegate)
        mDelegates.push_back(delegate);
}

void PWUndoMgr::PopDelegate() {
    if (!mDelegates.empty())
        mDelegates.pop_back();
}

PWUndoMgrDelegate* PWUndoMgr::GetDelegate() {
    return mDelegates.empty() ? &mDefaultDelegate : mDelegates.back();
}
