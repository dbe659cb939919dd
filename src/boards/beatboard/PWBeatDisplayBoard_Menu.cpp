#include "boards/beatboard/PWBeatDisplayBoard.h"

#include "boards/commands/BoardCommands.h"
#include "boards/items/PWItem.h"
#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorMenuMgr.h"
#include "core/commands/CommandId.h"
#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWContextMenu.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "editing/clipboard/ClipboardTypes.h"
#include "platform/PWApp.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/clipboard/PWClipboard.h"
#include "platform/clipboard/PWClipboardImp.h"
#include "platform/dialogs/PWColorPicker.h"
#include "platform/files/PWFileSpec.h"
#include "script/PWScript.h"
#include "script/boards/BoardTokens.h"
#include "script/boards/BoardUndoKinds.h"
#include "script/lists/PWListItem.h"
#include "text/embeds/PWInsertImageCommand.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>

namespace {

namespace formats = clipboard_formats;

// The Beat Board's own menu commands; the rest are the board commands'.
constexpr int kRemoveOutlineGoal = 34045;
constexpr int kCut = 57635;
constexpr int kCopy = 57634;
constexpr int kPasteAtPoint = 34052;
constexpr int kShowsTitleAndBody = 35190;
constexpr int kShowsTitleOnly = 35191;
constexpr int kShowsBodyOnly = 35192;
constexpr int kFirstNewConnectedBeat = 35159;
constexpr int kLastNewConnectedBeat = 35162;
/// The submenus that only hold entries.
constexpr int kBeatShowsSubmenu = -2;
constexpr int kConnectSubmenu = -1;

constexpr int kPathsGrowthStep = 256;

constexpr char kCommandKind[] = "command";
constexpr char kSeparatorKind[] = "seperator";
constexpr char kColorKind[] = "color";

int IdOf(CommandId id) {
    return static_cast<int>(id);
}

std::shared_ptr<PWContextMenuItem> Entry(const std::string& title, int id, bool enabled, bool checked = false,
                                         const char* kind = kCommandKind) {
    auto entry = MakeCommandItem(title, static_cast<CommandId>(id), enabled, checked);
    entry->kind = kind;
    return entry;
}

std::shared_ptr<PWContextMenuItem> Separator() {
    return Entry("-", 0, false, false, kSeparatorKind);
}

void AddSeparatorWhenNotEmpty(PWContextMenuItems& menu) {
    if (!menu.empty())
        menu.push_back(Separator());
}

bool ClipboardCanPaste() {
    for (const PWDataID& format :
         {clipboard_formats::UnicodeText(), formats::Scrap(), clipboard_formats::RichText(), formats::BoardItems()}) {
        if (PWClipboard::IsFormatAvailable(format))
            return true;
    }
    return false;
}

/// Whether the item shows its title and its body: every part when it names none.
std::pair<bool, bool> ShownParts(const PWItem& item) {
    const PWItem::KeySet& keys = item.GetVisibleAttributes();
    if (keys.empty())
        return {true, true};
    return {keys.contains(&attributes::kTitle), keys.contains(&attributes::kContent)};
}

bool IsConnectorCommand(int id) {
    return id >= IdOf(CommandId::Connect) && id <= IdOf(CommandId::ConnectWithDoubleArrow);
}

} // namespace

PWContextMenuItems PWBeatDisplayBoard::GetContextMenuItems(const PWGenericPoint<int>& /*point*/,
                                                           const std::shared_ptr<PWListItem>& item) {
    return BuildContextMenuItems(item);
}

PWContextMenuItems PWBeatDisplayBoard::BuildContextMenuItems(const std::shared_ptr<PWListItem>& clicked) {
    PWContextMenuItems menu;
    const bool onConnector = clicked && clicked->GetListItemType() == kListItemTypePeerLink;
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    const std::size_t count = selection.size();

    if (!clicked) {
        menu.push_back(Entry("New Beat", IdOf(CommandId::NewBeat), true));
        menu.push_back(Entry("New Beat from Image...", IdOf(CommandId::InsertImage), true));
    }
    if (count != 0) {
        auto align = Entry("Align Selected", IdOf(CommandId::AlignSelected), true);
        align->subItems = {Entry("To Grid", IdOf(CommandId::AlignToGrid), true), Separator(),
                           Entry("Make Column", IdOf(CommandId::MakeColumnAtPointer), count > 1),
                           Entry("Make Row", IdOf(CommandId::MakeRowAtPointer), count > 1),
                           Entry("Cascade", IdOf(CommandId::CascadeAtPointer), count > 1)};
        menu.push_back(align);

        const bool hasGoal = std::ranges::any_of(selection, [&](const PWUUID& id) {
            const auto item = GetListItem(id);
            return item && item->GetSubordinateTo().GetKind() == kSubordinatePageGoal;
        });
        menu.push_back(Entry("Send to Script", IdOf(CommandId::SendToScript), true));
        menu.push_back(Entry(std::string("Remove ") + "Outline Goal", kRemoveOutlineGoal, hasGoal));
    }

    AddSeparatorWhenNotEmpty(menu);
    menu.push_back(Entry("Cut", kCut, count != 0));
    menu.push_back(Entry("Copy", kCopy, count != 0));
    menu.push_back(Entry("Paste", kPasteAtPoint, ClipboardCanPaste()));

    if (count >= 1) {
        AddSeparatorWhenNotEmpty(menu);
        AddColorMenuItems(menu, clicked);
    }

    AddShownPartsEntries(menu, clicked, selection);
    AddConnectionEntries(menu, clicked, onConnector, selection);
    return menu;
}

void PWBeatDisplayBoard::AddShownPartsEntries(PWContextMenuItems& menu, const std::shared_ptr<PWListItem>& clicked,
                                              const std::deque<PWUUID>& selection) {
    bool title = false;
    bool body = false;
    std::string label;
    if (selection.size() == 1 && clicked) {
        label = "Beat Shows";
        if (const auto item = clicked->GetItem(GetListID()))
            std::tie(title, body) = ShownParts(*item);
    } else {
        label = "Beats Show";
        const std::deque<PWUUID> considered = selection.empty() ? GetItemList() : selection;
        if (considered.empty())
            return;
        if (const auto first = GetItem(considered.front())) {
            const PWItem::KeySet& keys = first->GetVisibleAttributes();
            const bool same = std::ranges::all_of(considered, [&](const PWUUID& id) {
                const auto other = GetItem(id);
                return !other || other->GetVisibleAttributes() == keys;
            });
            if (same)
                std::tie(title, body) = ShownParts(*first);
        }
    }
    AddSeparatorWhenNotEmpty(menu);
    auto shows = Entry(label, kBeatShowsSubmenu, true, false, "");
    shows->subItems = {Entry("Title and Body", kShowsTitleAndBody, true, title && body),
                       Entry("Title Only", kShowsTitleOnly, true, title && !body),
                       Entry("Body Only", kShowsBodyOnly, true, body && !title)};
    menu.push_back(shows);
}

void PWBeatDisplayBoard::AddConnectionEntries(PWContextMenuItems& menu, const std::shared_ptr<PWListItem>& clicked,
                                              bool onConnector, const std::deque<PWUUID>& selection) {
    const std::size_t count = selection.size();
    if (count == 0 && !onConnector)
        return;
    bool found = onConnector;
    if (!found) {
        VisitConnectors(
            std::set<PWUUID>(selection.begin(), selection.end()),
            [&](const std::shared_ptr<PWListItem>&, const std::shared_ptr<PWItem>&) {
                found = true;
                return 1;
            },
            count != 1);
    }
    if (!found && count < 2)
        return;

    AddSeparatorWhenNotEmpty(menu);
    auto connect = Entry("Connect", kConnectSubmenu, true, false, "");
    connect->subItems = {Entry("Connect", IdOf(CommandId::Connect), true),
                         Entry("Connect with Arrow", IdOf(CommandId::ConnectWithArrow), true),
                         Entry("Connect with Reverse Arrow", IdOf(CommandId::ConnectWithReverseArrow), true),
                         Entry("Connect with Double Arrow", IdOf(CommandId::ConnectWithDoubleArrow), true)};
    menu.push_back(connect);

    PWContextMenuItems colors;
    PWDisplayBoard::AddColorMenuItems(colors, nullptr);
    for (auto& entry : colors) {
        entry->commandId = static_cast<CommandId>(IdOf(entry->commandId) + kConnectorColorCommandOffset);
        entry->enabled = found;
        entry->checked = false;
    }
    std::set<PWUUID> ids(selection.begin(), selection.end());
    if (clicked)
        ids.insert(clicked->GetUUID());
    if (const PWColor common = GetCommonConnectorColor(ids); common.IsValid()) {
        int index = PWColorMenuMgr::FindColor(common);
        if (index < 0)
            index = PWColorMenuMgr::GetColorCount();
        if (index >= 0 && index < static_cast<int>(colors.size()))
            colors[static_cast<std::size_t>(index)]->checked = true;
    }
    auto colorMenu = Entry("Connection Color", kConnectSubmenu, true, false, "");
    colorMenu->subItems = std::move(colors);
    menu.push_back(colorMenu);
    menu.push_back(Entry("Disconnect", IdOf(CommandId::Disconnect), found));
}

void PWBeatDisplayBoard::ShowContextMenu(const PWGenericPoint<int>& point, std::shared_ptr<PWListItem> item) {
    const PWContextMenuItem chosen = PWContextMenu().Show(BuildContextMenuItems(item), BoardToScreenPoint(point));
    HandleContextMenuCommand(chosen, item);
}

void PWBeatDisplayBoard::ShowBoardContextMenu(const PWGenericPoint<int>& point) {
    ShowContextMenu(point, nullptr);
}

bool PWBeatDisplayBoard::HandleContextMenuCommand(const PWContextMenuItem& entry) {
    return HandleContextMenuCommand(entry, nullptr);
}

bool PWBeatDisplayBoard::HandleContextMenuCommand(const PWContextMenuItem& entry,
                                                  const std::shared_ptr<PWListItem>& clicked) {
    const int id = IdOf(entry.commandId);
    const int customColor = IdOf(PWColorMenuMgr::GetCustomColorCommand());
    const std::deque<PWUUID> selection = GetSelectedItems(true);
    std::set<PWUUID> connectorIds(selection.begin(), selection.end());

    if (id == customColor)
        return PWDisplayBoard::HandleContextMenuCommand(entry);
    if (id == customColor + kConnectorColorCommandOffset) {
        if (connectorIds.empty() && clicked)
            connectorIds.insert(clicked->GetUUID());
        PWColor start = GetCommonConnectorColor(connectorIds);
        if (!start.IsValid())
            start = PWColor::kUnset;
        PWColorPickerFactory* pickers = PWColorPickerFactory::GetInstance();
        if (const auto picker = pickers ? pickers->CreateColorPicker() : nullptr) {
            // A colour that reaches the application while the picker is open goes to these connectors, as long
            // as the board is still there to take it.
            if (PWApp* app = PWApp::GetApp()) {
                app->SetColorPickedCallback([weak = weak_from_this(), connectorIds](PWColor& color) {
                    if (const auto board = std::dynamic_pointer_cast<PWBeatDisplayBoard>(weak.lock()))
                        board->SetConnectorColor(color, connectorIds);
                });
            }
            if (const PWColor chosen = picker->PickColor(&start); chosen.IsValid())
                SetConnectorColor(chosen, connectorIds);
        }
        return true;
    }
    if (entry.kind == kColorKind) {
        if (id <= kConnectorColorCommandOffset)
            return PWDisplayBoard::HandleContextMenuCommand(entry);
        if (clicked)
            connectorIds.insert(clicked->GetUUID());
        SetConnectorColor(PWColorMenuMgr::GetColorForCommand(static_cast<CommandId>(id - kConnectorColorCommandOffset)),
                          connectorIds);
        return true;
    }
    if (id >= kFirstNewConnectedBeat && id <= kLastNewConnectedBeat) {
        const PWUUID beat = CreateListItemAt(GetMousePoint(), kItemTypeBeat);
        DeselectAll();
        for (const PWUUID& selected : selection)
            SelectItem(selected);
        if (!beat.IsNil()) {
            SelectItem(beat);
            PWInsertConnectorCommand(*this, static_cast<CommandId>(id - kNewConnectedBeatOffset)).Execute();
            DeselectAll();
            SelectItem(beat);
        }
        return true;
    }
    if (id >= kShowsTitleAndBody && id <= kShowsBodyOnly) {
        SetShownParts(id, selection);
        return true;
    }
    if (id == IdOf(CommandId::Disconnect)) {
        PWInsertConnectorCommand(*this, CommandId::Disconnect, clicked).Execute();
        return true;
    }
    if (id == IdOf(CommandId::SendToScript))
        return DoCommand(id);
    if (IsConnectorCommand(id)) {
        const auto line = clicked ? clicked->GetItem(GetListID()) : nullptr;
        const auto* ends = clicked ? clicked->FindValue(attributes::kPeerLinks) : nullptr;
        if (line && line->GetType() == kItemTypePeerLink && ends && ends->Get().size() == 2) {
            PWInsertConnectorCommand command(*this, static_cast<CommandId>(id));
            for (const PWUUID& end : ends->Get())
                command.AddItem(end);
            command.Execute();
            return true;
        }
    }
    return RunContextMenuCommand(id, GetMousePoint());
}

void PWBeatDisplayBoard::SetShownParts(int id, const std::deque<PWUUID>& selection) {
    PWItem::KeySet keys;
    if (id == kShowsTitleOnly)
        keys.insert(&attributes::kTitle);
    else if (id == kShowsBodyOnly)
        keys.insert(&attributes::kContent);
    std::vector<std::string> names;
    for (const PWKeyBase* key : keys)
        names.emplace_back(key->GetName());
    const std::deque<PWUUID> items = selection.empty() ? GetItemList() : selection;
    for (const PWUUID& itemId : items) {
        const auto item = GetItem(itemId);
        if (!item || !item->IsSelectable())
            continue;
        PWBoardToken<const PWUUID&, const std::vector<std::string>&> token(*this, board_tokens::kSetListItemDisplay,
                                                                           itemId, names);
        if (!token.IsAccepted())
            continue;
        item->SetVisibleAttributes(keys);
        item->InvalidateLayout();
        if (const auto listItem = GetListItem(itemId))
            UpdateListItem(listItem, nullptr, false);
    }
}

bool PWBeatDisplayBoard::RunContextMenuCommand(int id, const PWGenericPoint<int>& point) {
    if (id == IdOf(CommandId::NewBeat)) {
        PWAnalytics::TrackEvent("RtClickAddBeat", "BeatBoard");
        CreateListItemAt(point, kItemTypeBeat);
    } else if (id == kCut)
        Cut();
    else if (id == kCopy)
        Copy();
    else if (id == kPasteAtPoint)
        PasteAt(mContextPoint);
    else if (id == IdOf(CommandId::InsertImage))
        InsertImageBeat(point);
    else if (id == kRemoveOutlineGoal)
        RemoveOutlineGoals();
    else if (id == IdOf(CommandId::GridSnapping))
        ToggleSnapToGrid();
    else if (id == IdOf(CommandId::AlignToGrid))
        AlignToGrid();
    else if (id == IdOf(CommandId::MakeColumnAtPointer))
        ArrangeAsColumn(point);
    else if (id == IdOf(CommandId::MakeRowAtPointer))
        ArrangeAsRow(point);
    else if (id == IdOf(CommandId::CascadeAtPointer))
        CascadeItems(point);
    else if (IsConnectorCommand(id) || id == IdOf(CommandId::Disconnect))
        PWInsertConnectorCommand(*this, static_cast<CommandId>(id)).Execute();

    // Whatever ran, the connectors of the selection lay themselves out again between their ends.
    const std::deque<PWUUID>& selection = GetSelectedItems(true);
    VisitConnectors(
        std::set<PWUUID>(selection.begin(), selection.end()),
        [&](const std::shared_ptr<PWListItem>&, const std::shared_ptr<PWItem>& line) {
            const PWGenericRect<int> old = line->GetBounds();
            SetItemRect(*line, PWGenericRect<int>(), false);
            ForEachDelegate([&](PWDisplayBoardDelegate& view) { view.DidChangeLayout(*this, old); });
            return 0;
        },
        false);
    return true;
}

void PWBeatDisplayBoard::InsertImageBeat(const PWGenericPoint<int>& point) {
    // The picture comes in as a dropped file would, so that it becomes a card of its own.
    const PWFileSpec file = PWInsertImageCommand(std::weak_ptr<PWStyledText>()).ChooseImageFile();
    if (file.IsEmpty())
        return;
    PWMemObject paths(0, kPathsGrowthStep);
    PWOStream(paths) << file.GetFullPath();
    ReceiveData({{clipboard_formats::FileList().GetValueString(), paths}}, point, PWBoardDragContext{{}, point}, false);
}

void PWBeatDisplayBoard::RemoveOutlineGoals() {
    const PWUndoRecorder step(*this, undokinds::kOutlineGoal);
    std::list<std::shared_ptr<PWListItem>> goals;
    std::list<PWUUID> ids;
    for (const PWUUID& id : GetSelectedItems(true)) {
        const auto item = GetListItem(id);
        if (item && item->GetSubordinateTo().GetKind() == kSubordinatePageGoal) {
            goals.push_back(item);
            ids.push_back(id);
        }
    }
    if (goals.empty())
        return;
    // The record keeps each beat's goal as it finds it in the items themselves.
    PrepareUndo(ToPrepareKind(undokinds::kOutlineGoal), goals);
    for (const auto& item : goals)
        item->ClearPageGoal();
    PostSubToMessage(ids);
}
