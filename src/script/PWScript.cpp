#include "script/PWScript.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/color/PWColorUtils.h"
#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "script/PWScriptEditListener.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWScriptBoardFactory.h"
#include "script/cast/PWFilterSets.h"
#include "script/cast/PWTraitManager.h"
#include "script/lists/PWListMgr.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/processors/PWAutoCastListProcessor.h"
#include "script/processors/PWAutoContinuedsProcessor.h"
#include "script/revisions/PWDeletionMgr.h"
#include "script/scenes/EditedRange.h"
#include "script/scenes/PWSceneIndex.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/undo/PWSPTextUndoMgrDelegate.h"
#include "script/undo/ScriptUndoFactory.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"
#include "text/writers/PWWriterMarkupTable.h"

#include <utility>

using namespace notifications;

namespace {

constexpr double kIdleTurnsPerSecond = 2;

} // namespace

PWScript::PWScript(PWUndoMgr* undoMgr) : PWScript(std::make_shared<PWSPText>(nullptr, undoMgr), undoMgr) {}

PWScript::PWScript(std::shared_ptr<PWSPText> text, PWUndoMgr* undoMgr)
    : mUndoMgr(undoMgr), mDeletions(std::make_unique<PWDeletionMgr>()),
      mMoreContinued(std::make_unique<PWMoreContinued>(PWMoreContinued::MakeScreenplayDefaults())),
      mText(std::move(text)), mScenes(std::make_unique<PWSceneIndex>(*mText, mElements)),
      mWriterMarkup(std::make_unique<PWWriterMarkupTable>()), mTraits(std::make_unique<PWTraitManager>()) {
    PWSPText::RegisterObjectKinds();
    AttachToText();
    AddDefaultNamedColors();

    mLists = std::make_unique<PWListMgr>();
    mLists->AddSubscriber(kSubscriberTypeSelection);
    mTags = std::make_unique<PWTagManager>(mText.get());
    mContinueds = std::make_unique<PWAutoContinuedsProcessor>(*this);
    mCastLists = std::make_unique<PWAutoCastListProcessor>(*this);
    mContinueds->SetEnabled(true);
    mCastLists->SetEnabled(true);
    mIdleInvoker = PWPeriodicActionFactory::GetInstance()->CreatePeriodicIdleInvoker(this, kIdleTurnsPerSecond);
    if (PWScriptBoardFactory* boards = PWScriptBoardFactory::GetInstance())
        boards->MakeBoards(*this);
}

PWScript::~PWScript() {
    pw::RunGuarded([this] { Post(kScriptDestroyed); });
    pw::Notifications().RemoveObserver(this);

    const PWNotificationCenter::ScopedIgnore silence;
    mCastLists.reset();
    mContinueds.reset();
    mTags.reset();
    ClearDisplayBoards();
    mLists.reset();

    if (mUndoMgr && mUndoMgr->GetDelegate() == mText->GetUndoMgrDelegate())
        mUndoMgr->PopDelegate();
    mText->SetUndoMgr(nullptr);
    mText->SetScript(nullptr);
}

void PWScript::AttachToText() {
    mText->SetScript(this);
    mDeletions->SetText(mText.get());

    PWNotificationCenter& center = pw::Notifications();
    for (const std::string_view name :
         {kTextChanged, kSceneNumbersChanged, kDocumentIsBeingOpened, kDocumentHasFinishedOpening})
        center.AddObserver(this, name, mText.get());
    for (const std::string_view name : {kBuildSceneListAtIdle, kCastListSortOrderChanged, kRebuildSceneCastList,
                                        kDocumentIsBeingOpened, kDocumentHasFinishedOpening, kDocumentIsBeingSaved})
        center.AddObserver(this, name, this);
}

void PWScript::AddDefaultNamedColors() {
    for (const PWColor& color : PWColorMenuMgr::GetDefaultColorList())
        mText->GetData().namedColors.emplace_back(color, PWColorUtils::GetColorName(color));
}

std::shared_ptr<PWScriptNoteMgr> PWScript::GetScriptNoteMgr() const {
    return mText->GetScriptNoteMgr();
}

void PWScript::SetMoreContinued(const PWMoreContinued& settings) {
    const bool marksAreStale = !settings.GetAutomaticCharacterContinueds() ||
                               settings.GetDialogueTopText() != mMoreContinued->GetDialogueTopText();
    if (mMoreContinued->GetAutomaticCharacterContinueds() && marksAreStale)
        ResetAutoContinueds();
    *mMoreContinued = settings;
}

void PWScript::ResetAutoContinueds() {
    mContinueds->ClearContinueds();
}

int PWScript::SetTargetScriptLength(int pages) {
    // A file or a peer may carry any number; one past the longest would have the Story Map lay out more pages
    // than memory holds.
    if (pages > 0 && pages <= kLongestTargetLength && pages != mTargetLength) {
        mTargetLength = pages;
        Post(kTargetScriptLengthChanged);
    }
    return mTargetLength;
}

std::unique_ptr<PWUndoObject> PWScript::CreateUndoObject(UndoKind kind) {
    if (undokinds::IsBoardUndoKind(kind)) {
        // Without the boards there is nothing of theirs to record: the step is empty, and dropped.
        PWScriptBoardFactory* boards = PWScriptBoardFactory::GetInstance();
        auto record = boards ? boards->CreateUndoObject(kind, *this) : nullptr;
        return record ? std::move(record) : std::make_unique<PWUndoObject>();
    }
    std::unique_ptr<PWUndoObject> record = CreateScriptUndoObject(kind, *this);
    return record ? std::move(record) : mText->CreateUndoObject(kind);
}

void PWScript::MarkDocumentModified() const {
    mText->Post(kDocModified);
}

void PWScript::Post(std::string_view name) const {
    pw::Notifications().PostGenericNotification(name, this);
}

void PWScript::EndRefresh() {
    mRefreshing = false;
    Post(kDocumentRefreshed);
}

bool PWScript::AddLoadCompletionHandler(const std::string& name, std::function<void(PWScript&)> handler) {
    return mLoadHandlers.try_emplace(name, std::move(handler)).second;
}

void PWScript::RunLoadCompletionHandlers() {
    while (!mLoadHandlers.empty())
        mLoadHandlers.extract(mLoadHandlers.begin()).mapped()(*this);
}

void PWScript::AddEditListener(PWScriptEditListener* listener) {
    if (std::ranges::find(mEditListeners, listener) == mEditListeners.end())
        mEditListeners.push_back(listener);
}

void PWScript::RemoveEditListener(PWScriptEditListener* listener) {
    std::erase(mEditListeners, listener);
}

void PWScript::OnTextChanged(int offset, int delta) {
    mScenes->TextChanged(offset, delta);
    for (PWScriptEditListener* listener : mEditListeners)
        listener->TextChanged(offset, delta);
    mPendingCast = CoverEdit(mPendingCast, offset, delta);
    if (delta < 0)
        MergeCastListsOnDelete({offset, offset - delta});
}

void PWScript::OnFormatsChanged(const PWRange& range) {
    mScenes->Invalidate(range);
    for (PWScriptEditListener* listener : mEditListeners)
        listener->FormatsChanged(range);
    mPendingCast = CoverRanges(mPendingCast, range);
}

void PWScript::Notify(const PWNotification& notification) {
    const std::string_view name = notification.GetMessageName();
    if (name == kDocumentIsBeingOpened) {
        mOpening = true;
        return;
    }
    if (name == kDocumentHasFinishedOpening) {
        DidFinishOpening();
        return;
    }

    if (name == kTextChanged || name == kSceneNumbersChanged) {
        NoteSceneListChanged();
    } else if (name == kBuildSceneListAtIdle) {
        if (mScenesToInvalidate)
            InvalidateSceneList();
        else
            UpdateSceneList();
        pw::Notifications().PostGenericNotification(kTextUpdatedRange, std::to_string(mText->GetSelectionOffsets().end),
                                                    mText.get());
    } else if (name == kCastListSortOrderChanged) {
        RebuildAllSceneCastLists();
    } else if (name == kDocumentIsBeingSaved) {
        UpdateSceneList();
        RebuildAllSceneCastLists();
    } else if (name == kRebuildSceneCastList) {
        GetScene(GetSceneIndexAt(PWStringUtils::ParseLong(notification.GetMessageData()))).RebuildCastList();
    }
    mNavigatorIsStale = true;
}

void PWScript::NoteSceneListChanged() {
    mSceneListDirty = true;
    pw::Notifications().PostGenericNotificationLater(kBuildSceneListAtIdle, this);
}

void PWScript::DidFinishOpening() {
    mOpening = false;
    if (!std::exchange(mLoaded, true))
        Post(kScriptIsLoaded);

    InvalidateSceneList();
    {
        const PWUndoSuspender noUndo(mUndoMgr);
        mContinueds->RemoveContinuedTexts();
        UpdateSceneList();
        RunLoadCompletionHandlers();
    }
    mPendingCast = mText->GetWholeRange();
    Post(kDidRebuildSceneList);

    if (mUndoMgr && !mText->GetUndoMgrDelegate()) {
        mText->SwapUndoMgrDelegate(std::make_unique<PWSPTextUndoMgrDelegate>(*mText));
        mUndoMgr->PushDelegate(mText->GetUndoMgrDelegate());
    }
}

bool PWScript::WantsIdleTime() const {
    const std::shared_ptr<PWScriptNoteMgr>& notes = mText->GetScriptNoteMgr();
    const bool hasTasks = !mIdleTasks.empty() || (notes && notes->WantsIdleTime());
    return !mOpening && (mNavigatorIsStale || !mPendingCast.IsNull() || (mLoaded && hasTasks));
}

void PWScript::PerformAction() {
    UpdatePendingSceneCastLists();
    if (std::exchange(mNavigatorIsStale, false))
        Post(kGeneralRefreshNavigator);
    if (!mLoaded)
        return;
    if (const std::shared_ptr<PWScriptNoteMgr>& notes = mText->GetScriptNoteMgr())
        notes->PerformAction();
    RunIdleTasks();
}

void PWScript::RunIdleTasks() {
    while (!mIdleTasks.empty()) {
        // Off the queue first, so that a task that throws does not hold up the others.
        const std::function<void()> task = std::move(mIdleTasks.front());
        mIdleTasks.pop_front();
        task();
    }
}

PWFilterSetManagerBase* PWScript::GetFilterSetManager(std::string_view name) const {
    const auto found = mFilterSets.find(name);
    return found == mFilterSets.end() ? nullptr : found->second.get();
}

PWFilterSetManagerBase* PWScript::AddFilterSetManager(std::string_view name,
                                                      std::unique_ptr<PWFilterSetManagerBase> manager) {
    if (!manager || mFilterSets.contains(name))
        return nullptr;
    return mFilterSets.emplace(std::string(name), std::move(manager)).first->second.get();
}
