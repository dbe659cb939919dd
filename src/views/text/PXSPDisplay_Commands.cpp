// The commands that a script's window answers, its status panes and its context menu.

#include "views/text/PXSPDisplay.h"

#include "core/color/PWColorMenuMgr.h"
#include "core/commands/ContextMenuLists.h"
#include "core/ranges/RangeSpecs.h"
#include "editing/format/ShowHideText.h"
#include "panes/script/PWScriptPaneCommandHandler.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/prefs/PWPreference.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "script/PWScript.h"
#include "script/pagination/PWMoreContinued.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/WindowStrings.h"
#include "views/text/PXPageNumberStatusPanelCommand.h"

#include <QColorDialog>
#include <fmt/format.h>

using namespace pw::textinterface::range;

namespace {
using enum CommandId;

constexpr std::string_view kTypewriterScrollKey = "typewriter.scroll";
constexpr std::string_view kTypewriterViewKey = "typewriter.view";
constexpr char kTypewriterOff[] = "disabled";
constexpr char kTypewriterOn[] = "all";
constexpr char kDefaultTypewriterView[] = "line";
constexpr std::pair<CommandId, const char*> kTypewriterViews[] = {
    {TypewriterFrame, "rect"}, {TypewriterLine, kDefaultTypewriterView}, {TypewriterNone, "none"}};

std::string GetTypewriterScroll() {
    return PWPreference().Get(kTypewriterScrollKey, std::string(kTypewriterOff));
}

/// What the colour of an element's paragraphs is called; null for an element that has none.
const char* GetColorKind(const PWElement* element) {
    if (!element || element->GetOutlineLevel() <= 1)
        return nullptr;
    switch (element->GetElementType()) {
    case ElementType::Outline:
        return "Outline";
    case ElementType::Sequence:
        return "Sequence";
    case ElementType::SceneHeading:
        return "Scene";
    default:
        return "Structure";
    }
}

PWColor GetParagraphColor(const PWSPText& text) {
    const PWSPParagraphRun* run = text.GetParagraphRuns().FindRun(SELECTION_START);
    return run ? run->GetColor() : PWColor::kUnset;
}
} // namespace

void PXSPDisplay::AddScriptCommands() {
    BindPaneCommands({PageView, SpeedView, NormalView, DualDialogue, NonSpeakingCharacter, NextRevision,
                      PreviousRevision, EditBookmarks, MoresAndContinueds});

    const auto handle = [this](CommandId id) { PWScriptPaneCommandHandler(*this).HandleCommand(id); };
    const auto whenEditable = [this](PWCommandUIObject& ui) { ui.Enable(!IsSuspended()); };
    mCommands.OnEach({SelectScene, NextBookmark, PreviousBookmark}, handle);
    mCommands.OnEach({NewBookmark}, handle, whenEditable);
    mCommands.OnRange(kBookmarkCommands,
                      [this](int index) { PWScriptPaneCommandHandler(*this).GoToBookmarkByIndex(index); });
    mCommands.OnRange(
        kColorCommands, [this](int index) { ChooseOutlineColor(kColorCommands.At(index)); }, whenEditable);

    const auto toggleAlternates = [this] {
        PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
        prefs.SetAltsShown(!prefs.GetAltsShown());
        PWAnalytics::TrackEvent(prefs.GetAltsShown() ? "ShowAlts" : "HideAlts", {});
        if (PWStyledText* text = GetStyledText())
            text->InvalidateAll();
    };
    mCommands.On(ShowAlts, toggleAlternates, [](PWCommandUIObject& ui) {
        const PWAppPrefs& prefs = PWAppPrefs::GetAppPrefs();
        SetShowHideText(ui, prefs.GetAltsShown(), prefs.GetRibbonShown() ? "Alts" : "A&lts.");
    });
}

void PXSPDisplay::AddElementCommands() {
    const auto change = [this](CommandId id) {
        EndTransientEditing();
        ExecuteCommand(id);
    };
    const auto whenEditable = [this](PWCommandUIObject& ui) { ui.Enable(!IsSuspended()); };
    mCommands.OnEach({SceneHeading, Action, Character, Parenthetical, Dialogue, Transition}, change, whenEditable);
    // An entry of the element list or menu: the keys go back to the script, so that the writer types on in the
    // element just chosen, and its shortcuts, Tab and Enter reach the text again.
    mCommands.OnRange(
        kElementCommands,
        [this, change](int index) {
            setFocus();
            change(kElementCommands.At(index));
        },
        whenEditable);
    mCommands.OnList(ElementList, [this] { return BuildChangeElementMenu(); });
    mCommands.OnUpdate({ElementList, CurrentElement}, [this](PWCommandUIObject& ui) {
        const PWElement* element = GetCurrentElement();
        ui.Enable(ui.GetCommandId() == CurrentElement || !IsSuspended());
        ui.SetText(element ? element->GetDisplayName() : "");
    });
}

void PXSPDisplay::AddTypewriterCommands() {
    const auto store = [this](std::string_view key, const char* value) {
        PWPreference().Save(key, value);
        ScrollSelectionIntoView();
        Invalidate();
    };
    mCommands.On(
        TypewriterMode,
        [store] {
            store(kTypewriterScrollKey, GetTypewriterScroll() == kTypewriterOff ? kTypewriterOn : kTypewriterOff);
        },
        [](PWCommandUIObject& ui) { ui.SetCheck(GetTypewriterScroll() != kTypewriterOff); });
    for (const auto& [id, name] : kTypewriterViews) {
        mCommands.On(
            id, [store, view = name] { store(kTypewriterViewKey, view); },
            [view = name](PWCommandUIObject& ui) {
                ui.Enable(GetTypewriterScroll() == kTypewriterOn);
                ui.SetCheck(PWPreference().Get(kTypewriterViewKey, std::string(kDefaultTypewriterView)) == view);
            });
    }
}

void PXSPDisplay::AddStatusPanes() {
    mCommands.OnUpdate({CurrentPage}, [this](PWCommandUIObject& ui) {
        PXPageNumberStatusPanelCommand(GetStyledText(), mRestLayout).Update(ui);
    });
    mCommands.OnUpdate({CurrentScene}, [this](PWCommandUIObject& ui) {
        const PWSPText* text = GetSPText();
        const std::string number = text ? text->GetSceneNumberMgr().GetSceneNumberAt(SELECTION_START) : "";
        ui.SetText(number.empty() ? strings::kStatusNoSceneNumber.GetString()
                                  : strings::kStatusScenePrefix.GetString() + number);
    });
}

// ---- The context menu

PWContextMenuItems PXSPDisplay::GetContextMenuItems() {
    PWContextMenuItems items = PXEngineWindow::GetContextMenuItems();
    if (IsSuspended())
        return items;
    const PWElement* element = GetCurrentElement();
    if (GetSelection().IsEmpty() && element && element->GetElementType() == ElementType::Character)
        AddCharacterExtensionItems(items);
    return items;
}

PWContextMenuItems PXSPDisplay::BuildChangeElementMenu() const {
    const PWElement* current = GetCurrentElement();
    if (!current || !GetScript())
        return {};
    const PWSPText& text = *GetSPText();
    const bool inOneParagraph = text.GetSelectionOffsets().end <= text.ResolveRange(PARAGRAPH).end;
    PWContextMenuItems items;
    for (const PWElement& element : GetScript()->GetElementList()) {
        items.push_back(MakeCommandItem(EscapeMnemonics(element.GetName()),
                                        kElementCommands.At(static_cast<int>(items.size())), true,
                                        inOneParagraph && element.GetName() == current->GetName()));
    }
    return items;
}

void PXSPDisplay::AddCharacterExtensionItems(PWContextMenuItems& items) const {
    const PWSPText& text = *GetSPText();
    const std::pair<CommandId, std::string> extensions[] = {
        {ExtensionOS, "(O.S.)"},
        {ExtensionLowerOS, "(o.s.)"},
        {ExtensionVO, "(V.O.)"},
        {ExtensionLowerVO, "(v.o.)"},
        {ExtensionContd, text.GetMoreContinued()->GetText(ContinuedMark::DialogueTop)}};
    const std::string cue = text.GetText(PARAGRAPH);
    AddContextMenuSeparator(items);
    for (int number = 1; const auto& [id, extension] : extensions) {
        items.push_back(MakeCommandItem(fmt::format("&{}. {}", number++, EscapeMnemonics(extension)), id, true,
                                        cue.find(extension) != std::string::npos));
    }
}

void PXSPDisplay::AddParagraphItems(PWContextMenuItems& items) {
    if (!IsSuspended())
        AddOutlineColorItems(items);
}

void PXSPDisplay::AddElementItems(PWContextMenuItems& items) {
    if (PWContextMenuItems elements = BuildChangeElementMenu(); !elements.empty())
        items.push_back(MakePopupItem("Change Element To", std::move(elements)));
}

void PXSPDisplay::AddOutlineColorItems(PWContextMenuItems& items) const {
    if (const char* kind = GetColorKind(GetCurrentElement())) {
        items.push_back(MakePopupItem(fmt::format("{} Color", kind),
                                      PWColorMenuMgr::MakeColorMenuItems(GetParagraphColor(*GetSPText()))));
    }
}

void PXSPDisplay::ChooseOutlineColor(CommandId id) {
    if (!GetColorKind(GetCurrentElement()))
        return;
    PWColor color = PWColorMenuMgr::GetColorForCommand(id);
    if (id == PWColorMenuMgr::GetCustomColorCommand()) {
        QColorDialog dialog(ToQColor(GetParagraphColor(*GetSPText())), this);
        const QColor picked = PXApp::RunModal(dialog) ? dialog.selectedColor() : QColor();
        if (!picked.isValid())
            return;
        color = ToPWColor(picked);
    }
    GetSPText()->SetParagraphColor(color, PARAGRAPH_TEXT);
}
