#include "collab/boards/PWDisplayBoardCollabCmdDelegate.h"

#include "boards/board/PWDisplayBoard.h"
#include "boards/items/PWItem.h"
#include "boards/items/PWItemType.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "collab/PWCollabConsent.h"
#include "collab/PWCollabController.h"
#include "collab/PWCollabControllerDelegate.h"
#include "collab/PWCollabMessages.h"
#include "collab/PWCollabPacket.h"
#include "core/PWAbstractSingleton.h"
#include "core/async/PWAsync.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWValueBase.h"
#include "core/color/PWColorUtils.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/messaging/messages/PWBeatMessages.h"
#include "core/messaging/tokens/PWCollabSendBatchScope.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWStreamObjectMap.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/boards/PWListItemStream.h"
#include "script/boards/PWListItemsStream.h"
#include "script/lists/PWListItem.h"
#include "script/lists/PWListMgr.h"
#include "script/text/PWSPScrapText.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <cmath>
#include <map>

namespace {

namespace bt = board_tokens;
namespace msg = collab::messages;

/// The grey that a writer's colour is dimmed by on a card's frame.
constexpr PWColor kHeldShade{49344, 49344, 49344, 1.0};
/// Far beyond any board, yet far from overflowing the arithmetic of a layout.
constexpr int kFarthest = 1 << 24;

/// Compared, not taken as a size: the least integer has none.
bool IsNear(int value) {
    return value >= -kFarthest && value <= kFarthest;
}

bool IsSane(const PWGenericRect<int>& rect) {
    return rect.width >= 0 && rect.height >= 0 && rect.width <= kFarthest && rect.height <= kFarthest &&
           IsNear(rect.x) && IsNear(rect.y);
}

bool IsSane(const PWGenericPoint<int>& point) {
    return IsNear(point.x) && IsNear(point.y);
}

template <typename Value>
Value Read(PWIStream& stream) {
    Value value{};
    stream >> value;
    return value;
}

/// The card a replayed field edit names and its value, which stays null unless the edit's key is `attribute`.
template <typename Value>
struct EditedField {
    PWUUID id;
    std::shared_ptr<PWListItem> item;
    PWAttributeValue<Value>* value = nullptr;
};

/// Reads the card's id and the field's key that open a replayed field edit, and finds them on the script.
template <typename Value>
EditedField<Value> ReadEditedField(PWIStream& stream, const PWScript* script, const PWAttributeKey<Value>& attribute) {
    EditedField<Value> field{Read<PWUUID>(stream)};
    const auto key = Read<std::string>(stream);
    field.item = script != nullptr ? script->FindListItem(field.id) : nullptr;
    if (field.item && key == attribute.GetName())
        field.value = field.item->FindValue(attribute);
    return field;
}

PWScript* ScriptOf(PWDocument* document) {
    auto* script = dynamic_cast<PWSPDocument*>(document);
    return script != nullptr ? script->GetScript() : nullptr;
}

/// Lets the session's burst of operations travel together, through the delegate's own batch.
class BatchSource final : public PWCollabSendBatchSource {
public:
    explicit BatchSource(PWDisplayBoardCollabCmdDelegate& delegate) : mDelegate(delegate) {}
    bool BeginSendBatch() override { return mDelegate.BeginBatch(); }
    bool EndSendBatch() override { return mDelegate.EndBatch(); }

private:
    PWDisplayBoardCollabCmdDelegate& mDelegate;
};

} // namespace

// ---- The received command

std::unique_ptr<PWReceivedCommand> PWReceivedCommand::Read(const PWCollabPacket& packet, PWSPText* text) {
    auto command = std::make_unique<PWReceivedCommand>();
    command->payload = std::make_unique<collab::PayloadReader>(packet.GetPayload());
    PWIStream& stream = command->payload->GetStream();
    try {
        command->rangeStart = ::Read<std::int32_t>(stream);
        command->rangeEnd = ::Read<std::int32_t>(stream);
        command->originator = ::Read<std::uint64_t>(stream);
        command->secondId = ::Read<std::uint64_t>(stream);
        (void)::Read<std::int32_t>(stream); // the operation's length
        command->name = ::Read<std::string>(stream);
    } catch (const std::exception&) {
        return nullptr;
    }
    command->stream = &stream;
    command->text = text;
    command->packetSender = packet.GetSender();
    return command;
}

// ---- Making it

PWDisplayBoardCollabCmdDelegate::PWDisplayBoardCollabCmdDelegate(std::weak_ptr<PWCollabController> controller)
    : mController(std::move(controller)) {
    auto looks = std::make_shared<PWDisplayDataDelegate>();
    looks->selectable = [this](const PWDisplayData& item) { return !mHeld.contains(item.GetUUID()); };
    looks->held = [this](const PWDisplayData& item) { return mHeld.contains(item.GetUUID()); };
    looks->frameColor = [this](const PWDisplayData& item) -> std::optional<PWColor> {
        const auto controller = GetController();
        if (!controller)
            return std::nullopt;
        if (item.IsSelected())
            return PWColorUtils::MultiplyColors(controller->GetOwnColour(), kHeldShade);
        const auto holder = mHeld.find(item.GetUUID());
        if (holder == mHeld.end())
            return std::nullopt;
        const auto& users = controller->GetUsers();
        const auto user = users.find(holder->second);
        if (user == users.end() || !user->second || !user->second->color)
            return std::nullopt;
        return PWColorUtils::MultiplyColors(*user->second->color, kHeldShade);
    };
    GetDisplayDataDelegate() = std::move(looks);
    BuildHandlers();
}

PWDisplayBoardCollabCmdDelegate::~PWDisplayBoardCollabCmdDelegate() {
    if (mBatchSourceInstalled)
        PWAbstractSingleton<PWCollabSendBatchSource>::ClearInstance();
}

std::uint64_t PWDisplayBoardCollabCmdDelegate::OwnSessionId() const {
    const auto controller = GetController();
    return controller ? controller->GetSessionId() : 0;
}

bool PWDisplayBoardCollabCmdDelegate::OwnsCurrentCommand() const {
    return mCommand && mCommand->originator == OwnSessionId();
}

std::uint64_t PWDisplayBoardCollabCmdDelegate::GetHolder(const PWUUID& item) const {
    const auto found = mHeld.find(item);
    return found != mHeld.end() ? found->second : 0;
}

bool PWDisplayBoardCollabCmdDelegate::IsApplyingRemoteEdit() const {
    return mCommand && GetController() && !OwnsCurrentCommand();
}

bool PWDisplayBoardCollabCmdDelegate::IsHostSetName(const std::string& name) {
    return name == bt::kSelectItem || name == bt::kOutlineEditorPanelCommand || name == bt::kOutlineEditorUpdateLane ||
           name == bt::kOutlineEditorUpdateLanes;
}

// ---- Consent

bool PWDisplayBoardCollabCmdDelegate::ShouldPerform(PWScriptBoard& board) {
    const auto controller = GetController();
    if (PerformsWithoutConsent(controller.get()))
        return true;
    if (!controller->IsDocumentReceived())
        return false;
    const PWCollabDocumentEntry* entry = controller->FindParticipant(PWCollabController::kSharedDocument);
    if (entry == nullptr || entry->hostId == 0)
        return false;
    const std::uint64_t host = entry->hostId;
    const bool isHost = controller->GetSessionId() == host;
    const PWBaseToken* token = GetCurrentToken();
    if (token == nullptr)
        return true;
    const std::string& name = token->GetName();
    auto* current = const_cast<PWBaseToken*>(token);
    const bool replaying = mCommand != nullptr;
    bool toHost = IsHostSetName(name) && !isHost;

    // The Story Map lays its cards out itself; each writer's copy does that alike.
    const auto* shown = dynamic_cast<const PWDisplayBoard*>(&board);
    if (shown != nullptr && !shown->HasFreeItemLayout() && name == bt::kSetItemRect)
        return true;
    if (name == bt::kDisplayBoardStartUndoRecording || name == bt::kDisplayBoardStopUndoRecording) {
        if (isHost)
            return true;
        if (replaying)
            return false;
        toHost = true;
    }
    if (IsInOperation())
        return true;
    if (toHost && replaying)
        return true;
    const std::uint64_t sender = isHost && replaying ? mCommand->packetSender : controller->GetSessionId();
    if (!IsHostSetName(name) && replaying) {
        // The other guests hear a guest's operation from the host, whom alone they hear.
        if (isHost)
            current->SetCompletionHandler([controller = mController, sender, host](PWBaseToken& done) {
                if (const auto owner = controller.lock())
                    SendToOtherGuests(*owner, done, sender, host);
            });
        return true;
    }

    // A guest's operation goes to the host, who passes it on: the other guests hear the host alone.
    const Sender send{this, sender, host, isHost ? Destination::Others : Destination::Host, controller};
    if (toHost) {
        send(*current);
        return false;
    }
    Sender ran = send;
    ran.ranHere = true;
    current->SetCompletionHandler(ran);
    return true;
}

void PWDisplayBoardCollabCmdDelegate::Sender::operator()(PWBaseToken& token) const {
    const auto owner = controller.lock();
    if (!owner)
        return;
    // What a guest asks of the host has not run here.
    if (ranHere)
        MarkModified(*owner, token.GetName());
    SendOperation(*owner, token, sender, host, destination);
}

void PWDisplayBoardCollabCmdDelegate::MarkModified(PWCollabController& controller, const std::string& name) {
    // A choice of cards and the brackets of a step change nothing that is saved. The boards' own steps make no undo
    // step in a session, which is what marks a script changed elsewhere.
    if (name == bt::kSelectItem || name == bt::kUnSelectItem || name == bt::kUpdateDisplayBoardSelections ||
        name == bt::kDisplayBoardStartUndoRecording || name == bt::kDisplayBoardStopUndoRecording)
        return;
    if (PWDocument* document = controller.GetSharedDocument())
        document->SetModified(true);
}

void PWDisplayBoardCollabCmdDelegate::SendOperation(PWCollabController& controller, const PWBaseToken& token,
                                                    std::uint64_t sender, std::uint64_t recipient,
                                                    Destination destination) {
    collab::PayloadWriter payload;
    payload << static_cast<std::int32_t>(INT_MAX) << static_cast<std::int32_t>(0) << sender
            << static_cast<std::uint64_t>(0);
    payload.GetStream() << static_cast<const PWStreamObject&>(token);
    PWCollabPacket packet(msg::kCommand, payload.GetBytes(), static_cast<std::uint8_t>(destination));
    if (destination == Destination::Recipients)
        packet.SetRecipients({recipient});
    if (!controller.batch.Add(packet))
        controller.HandlePacket(packet);
}

void PWDisplayBoardCollabCmdDelegate::SendToOtherGuests(PWCollabController& controller, const PWBaseToken& token,
                                                        std::uint64_t guest, std::uint64_t host) {
    std::vector<std::uint64_t> others;
    for (const auto& [id, user] : controller.GetUsers())
        if (id != guest && id != host && id != 0)
            others.push_back(id);
    if (others.empty())
        return;
    collab::PayloadWriter payload;
    payload << static_cast<std::int32_t>(INT_MAX) << static_cast<std::int32_t>(0) << guest
            << static_cast<std::uint64_t>(0);
    payload.GetStream() << static_cast<const PWStreamObject&>(token);
    PWCollabPacket packet(msg::kCommand, payload.GetBytes(), static_cast<std::uint8_t>(Destination::Recipients));
    packet.SetRecipients(std::move(others));
    if (!controller.batch.Add(packet))
        controller.HandlePacket(packet);
}

bool PWDisplayBoardCollabCmdDelegate::BeginBatch() {
    const auto controller = GetController();
    return controller && controller->batch.Begin();
}

bool PWDisplayBoardCollabCmdDelegate::EndBatch() {
    const auto controller = GetController();
    return controller && controller->batch.End();
}

// ---- The boards of the shared script

std::shared_ptr<PWDisplayBoard> PWDisplayBoardCollabCmdDelegate::FindSharedBoard(int type) const {
    const auto controller = GetController();
    PWScript* script = controller ? ScriptOf(controller->GetSharedDocument()) : nullptr;
    if (script == nullptr)
        return nullptr;
    try {
        return std::dynamic_pointer_cast<PWDisplayBoard>(
            script->GetDisplayBoardAt(static_cast<PWScript::BoardSlot>(type), 0));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void PWDisplayBoardCollabCmdDelegate::RefreshItems(PWDisplayBoard& board, bool giveDelegate) const {
    for (const PWUUID& id : board.GetItemIdList()) {
        if (const auto item = board.GetItem(id); item && giveDelegate)
            item->SetDelegate(const_cast<PWDisplayBoardCollabCmdDelegate*>(this)->GetDisplayDataDelegate());
        if (const auto listItem = board.GetListItem(id))
            board.UpdateListItem(listItem, nullptr, false);
    }
}

void PWDisplayBoardCollabCmdDelegate::InstallOn(int type) {
    const auto board = FindSharedBoard(type);
    if (!board)
        return;
    const PWUUID id = board->GetListID();
    if (mSaved.emplace(id, board->GetBoardCommandDelegate()).second) {
        board->SetCommandDelegate(this);
        mBoards[id] = board;
    }
    // Leaves this delegate idle: no operation under way.
    PWBoardToken<> probe(*board, "temp", false);
    if (probe.IsAccepted())
        UnregisterToken(*board, probe);
}

void PWDisplayBoardCollabCmdDelegate::RestoreOn(int type) {
    const auto board = FindSharedBoard(type);
    if (!board)
        return;
    const auto saved = mSaved.find(board->GetListID());
    if (saved != mSaved.end()) {
        if (board->GetBoardCommandDelegate() == this)
            board->SetCommandDelegate(saved->second);
        mSaved.erase(saved);
    }
    mBoards.erase(board->GetListID());
    for (const PWUUID& id : board->GetItemIdList())
        if (const auto item = board->GetItem(id); item && item->GetDelegate() == GetDisplayDataDelegate())
            item->SetDelegate(nullptr);
    RefreshItems(*board, false);
}

void PWDisplayBoardCollabCmdDelegate::JoinSession(std::uint64_t sessionId) {
    InstallOn(static_cast<int>(PWScript::BoardSlot::BeatBoard));
    InstallOn(static_cast<int>(PWScript::BoardSlot::StoryMap));
    if (!mBatchSourceInstalled) {
        PWAbstractSingleton<PWCollabSendBatchSource>::SetInstance(std::make_unique<BatchSource>(*this));
        mBatchSourceInstalled = true;
    }
    const auto controller = GetController();
    if (!controller || controller->GetSessionId() != sessionId)
        return;
    pw::async::RunOnMainThread([this] {
        for (const auto type : {PWScript::BoardSlot::BeatBoard, PWScript::BoardSlot::StoryMap})
            if (const auto board = FindSharedBoard(static_cast<int>(type)))
                RefreshItems(*board, true);
    });
}

void PWDisplayBoardCollabCmdDelegate::LeaveSession() {
    mHeld.clear();
    mLeft.clear();
    mRemoteUndo.reset();
    RestoreOn(static_cast<int>(PWScript::BoardSlot::BeatBoard));
    RestoreOn(static_cast<int>(PWScript::BoardSlot::StoryMap));
    // Boards of a script that has gone have nothing to be given back.
    mSaved.clear();
    mBoards.clear();
    if (std::exchange(mBatchSourceInstalled, false))
        PWAbstractSingleton<PWCollabSendBatchSource>::ClearInstance();
}

void PWDisplayBoardCollabCmdDelegate::ParticipantJoined(PWCollabController& controller, std::uint64_t sessionId) {
    const PWCollabDocumentEntry* entry = controller.FindParticipant(PWCollabController::kSharedDocument);
    if (entry == nullptr || entry->hostId != controller.GetSessionId() || sessionId == controller.GetSessionId())
        return;
    const auto board = FindSharedBoard(static_cast<int>(PWScript::BoardSlot::BeatBoard));
    if (!board)
        return;
    std::map<PWUUID, std::uint64_t> held(mHeld.begin(), mHeld.end());
    for (const PWUUID& id : board->GetSelectedItems(true))
        held[id] = controller.GetSessionId();
    const PWStreamObjectMap<PWUUID, std::uint64_t> map(&held);
    PWBoardToken<const PWStreamObjectMap<PWUUID, std::uint64_t>&> token(*board, bt::kUpdateDisplayBoardSelections, true,
                                                                        map);
    SendOperation(controller, token, controller.GetSessionId(), sessionId, Destination::Recipients);
}

void PWDisplayBoardCollabCmdDelegate::ParticipantLeft(std::uint64_t sessionId) {
    mLeft.insert(sessionId);
    const auto board = FindSharedBoard(static_cast<int>(PWScript::BoardSlot::BeatBoard));
    for (auto held = mHeld.begin(); held != mHeld.end();) {
        if (held->second != sessionId) {
            ++held;
            continue;
        }
        const PWUUID id = held->first;
        held = mHeld.erase(held);
        if (board)
            if (const auto listItem = board->GetListItem(id))
                board->UpdateListItem(listItem, nullptr, false);
    }
}

void PWDisplayBoardCollabCmdDelegate::BoardWillBeDestroyed(PWDisplayBoard& board) {
    const bool installed = mBoards.erase(board.GetListID()) > 0;
    mSaved.erase(board.GetListID());
    const auto controller = GetController();
    if (!installed || !controller || controller->GetDelegate() == nullptr ||
        !controller->GetDelegate()->CanSendEdits(*controller))
        return;
    controller->HandlePacket(
        PWCollabPacket(msg::kDisconnect, collab::EncodeNameAndFlag(controller->GetOwnName(), controller->IsHostOf(0)),
                       PWCollabDestination::Others));
}

void PWDisplayBoardCollabCmdDelegate::BoardDidActivate(PWDisplayBoard& board) {
    PWUndoMgr* undo = board.GetUndoMgr();
    PWUndoMgrDelegate* delegate = undo != nullptr ? undo->GetDelegate() : nullptr;
    if (delegate == nullptr)
        return;
    if (!delegate->AcceptsContext(*undo, &board))
        undo->Clear();
    delegate->PopContext();
    delegate->PushContext(&board);
}

// ---- Replaying

void PWDisplayBoardCollabCmdDelegate::HandleCommand(std::unique_ptr<PWReceivedCommand> command) {
    if (!command || command->stream == nullptr || !GetKnownNames().contains(command->name))
        return;
    const auto handler = mHandlers.find(command->name);
    if (handler == mHandlers.end() || !handler->second)
        return;
    const auto controller = GetController();
    if (!controller)
        return;
    // A guest hears only the host, as the controller sees to, who speaks for every writer. The host hears the
    // guests, each of whom speaks for itself alone, and decides who holds what itself.
    if (controller->IsHosting() &&
        (command->originator != command->packetSender || command->name == bt::kUpdateDisplayBoardSelections))
        return;

    struct Done {
        std::unique_ptr<PWReceivedCommand>& current;
        ~Done() { current.reset(); }
    } done{mCommand};
    mCommand = std::move(command);
    try {
        const auto listId = Read<PWUUID>(*mCommand->stream);
        const PWNotificationCenter::ScopedIgnore quiet(true, {std::string(notifications::kBufferedDocumentWasPaginated),
                                                              std::string(notifications::kDocumentWasPaginated),
                                                              std::string(notifications::kOutlineViewSizeChanged),
                                                              std::string(notifications::kAttributeValueChanged),
                                                              std::string(notifications::kDidUpdateListItem)});
        PWScript* script = mCommand->text != nullptr ? ScriptOf(controller->GetSharedDocument()) : nullptr;
        if (script == nullptr)
            return;
        const auto board = std::dynamic_pointer_cast<PWDisplayBoard>(script->GetDisplayBoard(listId));
        if (!board)
            return;
        mCommand->board = board.get();
        handler->second();
        MarkModified(*controller, mCommand->name);
    } catch (const std::exception&) {
        // Whatever of it could be read has been replayed; the rest is dropped.
    }
}

void PWDisplayBoardCollabCmdDelegate::HoldForOriginator(const PWUUID& id) {
    if (!mCommand || mCommand->originator == OwnSessionId() || mHeld.contains(id) ||
        mLeft.contains(mCommand->originator))
        return;
    // A card that this writer holds was theirs first.
    if (mCommand->board != nullptr)
        if (const auto item = mCommand->board->GetItem(id); item && item->IsSelected())
            return;
    mHeld[id] = mCommand->originator;
}

std::unique_ptr<PWUndoRecorder> PWDisplayBoardCollabCmdDelegate::HostStep(UndoKind kind) const {
    std::unique_ptr<PWUndoRecorder> step;
    const auto controller = GetController();
    PWScript* script = mCommand && mCommand->board ? mCommand->board->GetScript() : nullptr;
    if (controller && controller->IsHostOf(PWCollabController::kSharedDocument) && script != nullptr) {
        // Kept by the script, as a move's is, with the board it belongs to.
        step = std::make_unique<PWUndoRecorder>(*script, kind);
        script->PrepareUndo(preparekinds::kBoardId, mCommand->board->GetListID());
    }
    return step;
}

void PWDisplayBoardCollabCmdDelegate::NotifyItemChanged(const PWUUID& id) const {
    if (!mCommand || mCommand->board == nullptr)
        return;
    if (const auto listItem = mCommand->board->GetListItem(id)) {
        const PWNotificationCenter::ScopedIgnore heard(false);
        listItem->Notify(PWNotification());
    }
}

void PWDisplayBoardCollabCmdDelegate::BuildHandlers() {
    const auto bind = [this](void (PWDisplayBoardCollabCmdDelegate::*replay)()) {
        return [this, replay] { (this->*replay)(); };
    };
    mHandlers = {
        {std::string(bt::kUpdateDisplayBoardSelections), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySelections)},
        {std::string(bt::kSelectItem), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySelectItem)},
        {std::string(bt::kUnSelectItem), bind(&PWDisplayBoardCollabCmdDelegate::ReplayUnSelectItem)},
        {std::string(bt::kAddItem), bind(&PWDisplayBoardCollabCmdDelegate::ReplayAddItem)},
        {std::string(bt::kAddItems), bind(&PWDisplayBoardCollabCmdDelegate::ReplayAddItems)},
        {std::string(bt::kRemoveItem), bind(&PWDisplayBoardCollabCmdDelegate::ReplayRemoveItem)},
        {std::string(bt::kPasteItems), bind(&PWDisplayBoardCollabCmdDelegate::ReplayPasteItems)},
        {std::string(bt::kPasteItem), bind(&PWDisplayBoardCollabCmdDelegate::ReplayPasteItem)},
        {std::string(bt::kSetItemRect), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySetItemRect)},
        {std::string(bt::kMoveItemRect), bind(&PWDisplayBoardCollabCmdDelegate::ReplayMoveItemRect)},
        {std::string(bt::kToggleSnapToGrid), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySnapToGrid)},
        {std::string(bt::kSetListItemColor), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySetColor)},
        {std::string(bt::kSetListItemString), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySetString)},
        {std::string(bt::kSetListItemScrap), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySetScrap)},
        {std::string(bt::kSetListItemPageGoal), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySetPageGoal)},
        {std::string(bt::kSetListItemDisplay), bind(&PWDisplayBoardCollabCmdDelegate::ReplaySetDisplay)},
        {std::string(bt::kOutlineEditorPanelCommand), bind(&PWDisplayBoardCollabCmdDelegate::ReplayPanelCommand)},
        {std::string(bt::kOutlineEditorUpdateLane), bind(&PWDisplayBoardCollabCmdDelegate::ReplayUpdateLane)},
        {std::string(bt::kOutlineEditorUpdateLanes), bind(&PWDisplayBoardCollabCmdDelegate::ReplayUpdateLanes)},
        {std::string(bt::kDisplayBoardStartUndoRecording), bind(&PWDisplayBoardCollabCmdDelegate::ReplayStartUndo)},
        {std::string(bt::kDisplayBoardStopUndoRecording), bind(&PWDisplayBoardCollabCmdDelegate::ReplayStopUndo)},
    };
}

void PWDisplayBoardCollabCmdDelegate::ReplaySelections() {
    std::map<PWUUID, std::uint64_t> held;
    PWStreamObjectMap<PWUUID, std::uint64_t> map(&held);
    *mCommand->stream >> static_cast<PWStreamObject&>(map);
    PWDisplayBoard& board = *mCommand->board;
    const std::uint64_t self = OwnSessionId();
    mHeld.clear();
    for (const auto& [id, writer] : held)
        if (writer != self && writer != 0 && !mLeft.contains(writer))
            mHeld[id] = writer;
    RefreshItems(board, true);
}

void PWDisplayBoardCollabCmdDelegate::ReplaySelectItem() {
    const auto id = Read<PWUUID>(*mCommand->stream);
    PWDisplayBoard& board = *mCommand->board;
    if (!board.GetListItem(id))
        return;
    if (OwnsCurrentCommand()) {
        // The host granted this writer's own request, unless someone else had the card by then.
        if (!mHeld.contains(id))
            board.SelectItem(id);
    } else {
        HoldForOriginator(id);
        const auto controller = GetController();
        if (controller && controller->IsHostOf(PWCollabController::kSharedDocument)) {
            // Everybody hears of the request in the order the host took it, the requester too.
            PWBoardToken<const PWUUID&> relay(board, bt::kSelectItem, id);
            if (relay.IsAccepted())
                UnregisterToken(board, relay);
        }
        if (const auto listItem = board.GetListItem(id))
            board.UpdateListItem(listItem, nullptr, false);
    }
    const PWNotificationCenter::ScopedIgnore heard(false);
    pw::Notifications().PostNotification(PWBeatSelectionChangedMessage({}, {id}), &board);
}

void PWDisplayBoardCollabCmdDelegate::ReplayUnSelectItem() {
    const auto id = Read<PWUUID>(*mCommand->stream);
    PWDisplayBoard& board = *mCommand->board;
    if (OwnsCurrentCommand()) {
        board.DeselectItem(id);
    } else {
        mHeld.erase(id);
        if (const auto listItem = board.GetListItem(id))
            board.UpdateListItem(listItem, nullptr, false);
    }
    const PWNotificationCenter::ScopedIgnore heard(false);
    pw::Notifications().PostNotification(PWBeatSelectionChangedMessage({id}, {}), &board);
}

void PWDisplayBoardCollabCmdDelegate::ReplayAddItem() {
    PWIStream& stream = *mCommand->stream;
    const auto id = Read<PWUUID>(stream);
    auto type = static_cast<int>(Read<std::int8_t>(stream));
    const auto rect = Read<PWGenericRect<int>>(stream);
    if (id.IsNil() || !IsSane(rect) || mCommand->board->GetListItem(id))
        return;
    HoldForOriginator(id);
    if (type < -1 || type > 10)
        type = -1;
    const std::unique_ptr<PWUndoRecorder> step = HostStep(undokinds::kNewBeat);
    mCommand->board->CreateListItemInRect(rect, static_cast<PWItemType>(type), id);
    if (const auto item = mCommand->board->GetItem(id))
        item->SetDelegate(GetDisplayDataDelegate());
}

void PWDisplayBoardCollabCmdDelegate::ReplayAddItems() {
    PWIStream& stream = *mCommand->stream;
    const auto point = Read<PWGenericPoint<int>>(stream);
    const auto ids = Read<std::list<PWUUID>>(stream);
    if (!IsSane(point))
        return;
    mCommand->board->AddItemsAt(point, ids);
    for (const PWUUID& id : ids)
        HoldForOriginator(id);
}

void PWDisplayBoardCollabCmdDelegate::ReplayRemoveItem() {
    const auto id = Read<PWUUID>(*mCommand->stream);
    if (!mCommand->board->ContainsItem(id))
        return;
    mHeld.erase(id);
    // On the host every writer's step lands in the one history that Undo takes back.
    const std::unique_ptr<PWUndoRecorder> step = HostStep(undokinds::kDeleteBeat);
    mCommand->board->RemoveItem(id);
}

void PWDisplayBoardCollabCmdDelegate::ReplayPasteItems() {
    PWIStream& stream = *mCommand->stream;
    PWMemObject data;
    stream >> data;
    PWListItemStream::UUIDMap ids;
    PWStreamObjectMap<PWUUID, PWUUID> map(&ids);
    stream >> static_cast<PWStreamObject&>(map);
    data.SetPosition(0);
    PWScript* script = mCommand->board->GetScript();
    if (script == nullptr)
        return;
    // A pasted copy takes the identifier that it has on the sender's side, unless that names a beat here already.
    std::erase_if(ids, [&](const auto& entry) { return entry.second.IsNil() || script->FindListItem(entry.second); });
    const std::weak_ptr<PWScriptBoard> target = mCommand->board->weak_from_this();
    PWListItemsStream items(target, [target, &ids](std::shared_ptr<PWListItem> item) {
        return std::make_shared<PWListItemStream>(target, std::move(item), &ids);
    });
    PWIStream read(data);
    items.ReadWithLength(read);
    for (const auto& item : items.GetReadItems())
        if (item)
            if (const auto shown = mCommand->board->GetItem(item->GetUUID()))
                shown->SetDelegate(GetDisplayDataDelegate());
}

void PWDisplayBoardCollabCmdDelegate::ReplayPasteItem() {
    PWDisplayBoard& board = *mCommand->board;
    PWScript* script = board.GetScript();
    if (script == nullptr)
        return;
    PWListItemStream record(board.weak_from_this());
    *mCommand->stream >> static_cast<PWStreamObject&>(record);
    std::shared_ptr<PWListItem> item = record.GetListItem();
    if (!item || record.GetSourceId().IsNil())
        return;
    // A beat that this copy has already, such as one that an undo puts back, is placed as it is.
    if (const auto existing = script->FindListItem(record.GetSourceId()))
        item = existing;
    else
        item->SetUUID(record.GetSourceId());
    for (const auto& [listId, placed] : record.GetItemsByList()) {
        const auto target = std::dynamic_pointer_cast<PWDisplayBoard>(script->GetDisplayBoard(listId));
        if (!target)
            continue;
        for (const auto& [each, rect] : placed) {
            if (!IsSane(rect))
                continue;
            if (!target->ContainsItem(item->GetUUID()))
                target->AddListItem(item, &rect);
            if (const auto shown = target->GetItem(item->GetUUID()))
                shown->SetDelegate(GetDisplayDataDelegate());
            target->UpdateListItem(item, nullptr, false);
        }
    }
}

void PWDisplayBoardCollabCmdDelegate::ReplaySetItemRect() {
    PWDisplayBoard& board = *mCommand->board;
    if (!board.HasFreeItemLayout())
        return;
    const auto id = Read<PWUUID>(*mCommand->stream);
    const auto rect = Read<PWGenericRect<int>>(*mCommand->stream);
    if (const auto item = board.GetItem(id); item && IsSane(rect))
        board.SetItemRect(*item, rect, false);
}

void PWDisplayBoardCollabCmdDelegate::ReplayMoveItemRect() {
    PWIStream& stream = *mCommand->stream;
    const auto id = Read<PWUUID>(stream);
    const auto dx = Read<std::int32_t>(stream);
    const auto dy = Read<std::int32_t>(stream);
    const auto origin = Read<PWGenericPoint<int>>(stream);
    PWDisplayBoard& board = *mCommand->board;
    const auto item = board.GetItem(id);
    if (!item || !IsNear(dx) || !IsNear(dy) || !IsSane(origin))
        return;
    const auto controller = GetController();
    std::optional<PWUndoRecorder> step;
    if (controller && controller->IsHostOf(PWCollabController::kSharedDocument) && board.GetScript() != nullptr) {
        step.emplace(*board.GetScript(), undokinds::kMoveBeats);
        board.GetScript()->PrepareUndo(preparekinds::kBoardId, board.GetListID());
    }
    board.MoveItemRect(*item, dx, dy, origin.x, origin.y, false);
}

void PWDisplayBoardCollabCmdDelegate::ReplaySnapToGrid() {
    mCommand->board->SetSnapToGrid(Read<bool>(*mCommand->stream));
}

void PWDisplayBoardCollabCmdDelegate::ReplaySetColor() {
    const auto id = Read<PWUUID>(*mCommand->stream);
    const auto color = Read<PWColor>(*mCommand->stream);
    const auto controller = GetController();
    const bool host = controller && controller->IsHostOf(PWCollabController::kSharedDocument);
    mCommand->board->SetListItemColor(id, color, host ? 1 : 0);
    NotifyItemChanged(id);
}

void PWDisplayBoardCollabCmdDelegate::ReplaySetString() {
    PWIStream& stream = *mCommand->stream;
    PWDisplayBoard& board = *mCommand->board;
    PWScript* script = board.GetScript();
    const auto [id, listItem, value] = ReadEditedField(stream, script, attributes::kTitle);
    if (value == nullptr)
        return;
    script->PrepareUndo(preparekinds::kBoardId, board.GetListID());
    script->PrepareUndo(preparekinds::kTitleItemId, id);
    script->PrepareUndo(preparekinds::kTitleValue, value);
    script->PrepareUndo(preparekinds::kTakeTitle);
    value->Set(Read<std::string>(stream));
    board.UpdateListItem(listItem, nullptr, false);
    NotifyItemChanged(id);
}

void PWDisplayBoardCollabCmdDelegate::ReplaySetScrap() {
    PWIStream& stream = *mCommand->stream;
    PWDisplayBoard& board = *mCommand->board;
    const auto [id, listItem, value] = ReadEditedField(stream, board.GetScript(), attributes::kContent);
    if (value == nullptr || !value->Get() || !value->Get()->GetText())
        return;
    PWSPScrapText scrap;
    stream >> static_cast<PWStreamObject&>(scrap);
    if (!scrap.GetText())
        return;
    PWStyledText& text = *value->Get()->GetText();
    text.PasteScrap(scrap, PWRangeSpec(0, text.GetLength()));
    board.UpdateListItem(listItem, nullptr, false);
    NotifyItemChanged(id);
}

void PWDisplayBoardCollabCmdDelegate::ReplaySetPageGoal() {
    PWIStream& stream = *mCommand->stream;
    const auto id = Read<PWUUID>(stream);
    const auto start = Read<double>(stream);
    const auto length = Read<double>(stream);
    const auto style = Read<std::int32_t>(stream);
    PWDisplayBoard& board = *mCommand->board;
    PWScript* script = board.GetScript();
    if (script == nullptr || id.IsNil() || !std::isfinite(start) || !std::isfinite(length) || length < 0)
        return;
    HoldForOriginator(id);
    auto listItem = script->FindListItem(id);
    if (!listItem) {
        PWListResult status = kListResultCreateFailed;
        listItem = PWListMgr::CreateListItem(kListItemTypeBeat, &status);
        if (!listItem || status != kListResultCreated)
            return;
        listItem->SetUUID(id);
        if (script->ApplyListChangesToBoard(board.GetListID(), listItem) != kListResultCreated)
            return;
        if (const auto item = listItem->GetOrCreateItem(board.GetListID(), kItemTypeBeat, &board))
            item->SetDelegate(GetDisplayDataDelegate());
        board.AddListItem(listItem);
    }
    const PWNotificationCenter::ScopedIgnore heard(false);
    (void)script->SetListItemPageGoal(id, start, &length, &style, &board);
    script->PostBoardMessage(PWBeatSubToMessage({id}));
    board.PlaceNewListItem(listItem);
}

void PWDisplayBoardCollabCmdDelegate::ReplaySetDisplay() {
    const auto id = Read<PWUUID>(*mCommand->stream);
    const auto names = Read<std::vector<std::string>>(*mCommand->stream);
    PWDisplayBoard& board = *mCommand->board;
    // Held for as long as it changes.
    const bool held = !mHeld.contains(id) && !OwnsCurrentCommand();
    if (held)
        mHeld[id] = mCommand->originator;
    if (board.GetListItemData(id))
        board.SetShownAttributes(id, names);
    if (held)
        mHeld.erase(id);
    if (const auto listItem = board.GetListItem(id))
        board.UpdateListItem(listItem, nullptr, false);
}

namespace {

std::shared_ptr<PWStoryMapPanel> StoryMapPanelOf(PWScript* script) {
    if (script == nullptr)
        return nullptr;
    const auto map = std::dynamic_pointer_cast<PWStoryMapDisplayBoard>(
        script->GetDisplayBoard(script->GetListID(kSubscriberTypeStoryMap)));
    return map ? map->GetPanel() : nullptr;
}

} // namespace

void PWDisplayBoardCollabCmdDelegate::ReplayPanelCommand() {
    const auto panel = StoryMapPanelOf(mCommand->board->GetScript());
    if (!panel)
        return;
    const auto command = Read<std::int32_t>(*mCommand->stream);
    const auto lane = Read<std::int32_t>(*mCommand->stream);
    panel->DoLaneCommand(command, lane);
}

void PWDisplayBoardCollabCmdDelegate::ReplayUpdateLane() {
    const auto panel = StoryMapPanelOf(mCommand->board->GetScript());
    if (!panel)
        return;
    PWStoryMapPanel::UpdateInfo update;
    mCommand->stream->ReadObject(update);
    panel->UpdateLane(update);
}

void PWDisplayBoardCollabCmdDelegate::ReplayUpdateLanes() {
    const auto panel = StoryMapPanelOf(mCommand->board->GetScript());
    if (!panel)
        return;
    const int count = mCommand->stream->ReadCount();
    std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes(static_cast<std::size_t>(count));
    for (PWStoryMapDisplayBoard::LaneInfo& lane : lanes)
        mCommand->stream->ReadObject(lane);
    panel->UpdateLanes(lanes);
}

void PWDisplayBoardCollabCmdDelegate::ReplayStartUndo() {
    if (mRemoteUndo || mCommand->board == nullptr)
        return;
    const auto kind = Read<std::int32_t>(*mCommand->stream);
    const auto append = Read<bool>(*mCommand->stream);
    mRemoteUndo = std::make_unique<PWUndoRecorder>(*mCommand->board, static_cast<UndoKind>(kind), append);
}

void PWDisplayBoardCollabCmdDelegate::ReplayStopUndo() {
    mRemoteUndo.reset();
    if (mCommand->text == nullptr)
        return;
    PWUndoMgr* undo = mCommand->text->GetUndoMgr();
    PWUndoMgrDelegate* delegate = undo != nullptr ? undo->GetDelegate() : nullptr;
    if (delegate != nullptr && !delegate->AcceptsContext(*undo, mCommand->text))
        undo->Clear();
}
