// The commands that the window answers, and its context menu.

#include "views/text/PXEngineWindow.h"

#include "core/commands/ContextMenuLists.h"
#include "core/fonts/PWFontTable.h"
#include "editing/format/PWEngineCommand.h"
#include "editing/format/ShowHideText.h"
#include "panes/text/PWTextPaneCommandHandler.h"
#include "platform/analytics/PWAnalytics.h"
#include "text/PWStyledText.h"
#include "views/commands/PXCommandRouter.h"
#include "views/text/PXEngineCmdTarget.h"
#include "views/text/TextPaneSpelling.h"

#include <fmt/format.h>

namespace {
using enum CommandId;

constexpr std::array kFontSizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
constexpr int kOtherSizeIndex = kFontSizes.size();

/// `None` stands for a separator.
constexpr std::array kStyleMenu{PlainText,       Bold,          Italic,          Underline, None,
                                DoubleUnderline, WordUnderline, DottedUnderline, Strikeout, Superscript,
                                Subscript,       AllCaps,       AllLowerCase,    SmallCaps};

PWContextMenuItems ListFonts(const PWFontDesc& current) {
    PWContextMenuItems items;
    for (const PWFontTable::Entry& font : PWFontTable::GetInstance().GetEntries()) {
        items.push_back(MakeCommandItem(EscapeMnemonics(font.name), kFontCommands.At(static_cast<int>(items.size())),
                                        true, current.IsFontValid() && font.name == current.GetName()));
    }
    return items;
}

PWContextMenuItems ListFontSizes(const PWFontDesc& current) {
    PWContextMenuItems items;
    for (const int size : kFontSizes) {
        items.push_back(MakeCommandItem(std::to_string(size), kFontSizeCommands.At(static_cast<int>(items.size())),
                                        true, current.IsSizeValid() && size == current.GetSize()));
    }
    items.push_back(MakeCommandItem("Other...", kFontSizeCommands.At(kOtherSizeIndex)));
    return items;
}
} // namespace

void PXEngineWindow::BindPaneCommands(PXCommandMap::Ids ids) {
    // The first entry supplies the state, and the second runs the command as an action of the user's.
    mCommands.Bind(ids, [this](CommandId id) { return CreateCommand(id); });
    mCommands.OnEach(ids, [this](CommandId id) { ExecuteCommand(id); });
}

void PXEngineWindow::AddEditCommands() {
    BindPaneCommands({Cut, Copy, Paste, Clear, SelectAll, Find, GoTo});
    mCommands.OnEach({Cut, Paste, Clear}, [this](CommandId id) {
        EndTransientEditing();
        ExecuteCommand(id);
        ScrollSelectionIntoView();
    });
}

void PXEngineWindow::AddFormatCommands() {
    PXEngineCmdTarget::AddCommands(mCommands, [this] { return GetStyledText() ? mCommandHandler.get() : nullptr; });
    mCommands.Bind({TextColor, Highlighter}, [this](CommandId id) {
        const PWColor color = PXCommandRouter::Get().GetColor(id);
        return id == TextColor ? PWCommand::Make<PWColorMenuCommand>(GetTextInterface(), color)
                               : PWCommand::Make<PWHiliteColorMenuCommand>(GetTextInterface(), color);
    });
    // These two are buttons that apply a colour, and no switches.
    mCommands.OnUpdate({TextColor, Highlighter}, [this](PWCommandUIObject& ui) { ui.Enable(!IsSuspended()); });
}

void PXEngineWindow::AddFontCommands() {
    const auto format = [this] { return GetStyledText() ? mCommandHandler->GetSelectionFormat() : PWFontDesc(); };
    const auto whenEditable = [this](PWCommandUIObject& ui) { ui.Enable(!IsSuspended()); };

    mCommands.OnList(FontList, [format] { return ListFonts(format()); });
    mCommands.OnList(FontSizeList, [format] { return ListFontSizes(format()); });
    mCommands.OnUpdate({FontList, FontSizeList}, [=](PWCommandUIObject& ui) {
        whenEditable(ui);
        if (const PWFontDesc font = format(); ui.GetCommandId() == FontList)
            ui.SetText(font.IsFontValid() ? font.GetName() : "");
        else
            ui.SetText(font.IsSizeValid() ? std::to_string(font.GetSize()) : "");
    });

    const auto chooseFont = [this](int index) {
        if (const PWFontTable::Entry* font = PWFontTable::GetInstance().GetEntry(index))
            PWFontMenuCommand(GetTextInterface(), font->name).Execute();
        RefreshTypingFormat();
    };
    const auto chooseSize = [this](int index) {
        if (index < kOtherSizeIndex)
            mCommandHandler->SetFontSize(std::to_string(kFontSizes.at(index)));
        else
            mCommandHandler->FontSizeOther();
        RefreshTypingFormat();
    };
    mCommands.OnRange(kFontCommands, chooseFont, whenEditable);
    mCommands.OnRange(kFontSizeCommands, chooseSize, whenEditable);
}

void PXEngineWindow::AddSpellingCommands() {
    text_spelling::BindWordCommands(mCommands, *this, [this] { return GetStyledText(); });
}

void PXEngineWindow::AddViewCommands() {
    mCommands.On(
        Ruler,
        [this] {
            PWAnalytics::TrackEvent("Ruler", {});
            ToggleRuler();
        },
        [this](PWCommandUIObject& ui) {
            ui.Enable(mFollowsRulerPreference);
            SetShowHideText(ui, IsRulerVisible(), "&Ruler");
        });
    for (const ZoomCommand zoom : kZoomCommands) {
        mCommands.On(
            zoom.id, [this, zoom] { SetZoomPercent(zoom.percent); },
            [this, zoom](PWCommandUIObject& ui) { ui.SetRadio(GetZoomPercent() == zoom.percent); });
    }
    mCommands.Bind({StructureLines},
                   [this](CommandId id) { return CreateEngineCommand(id, this, GetTextInterface()); });
}

PWContextMenuItems PXEngineWindow::GetContextMenuItems() {
    PWContextMenuItems items = MakeClipboardItems();
    AddParagraphItems(items);
    AddContextMenuSeparator(items);
    constexpr std::pair<CommandId, const char*> kInsertions[] = {
        {NewScriptNote, "Insert ScriptNote"},
        {NonSpeakingCharacter, "Insert Non-Speaking Character"},
        {InsertImage, "Insert Image..."}};
    for (const auto& [id, title] : kInsertions) {
        if (PXCommandRouter::Get().IsRouted(id))
            items.push_back(MakeMenuItem(id, title));
    }
    AddContextMenuSeparator(items);

    PWContextMenuItems styles;
    for (const CommandId id : kStyleMenu) {
        if (id == None)
            AddContextMenuSeparator(styles);
        else
            styles.push_back(MakeMenuItem(id));
    }
    items.push_back(MakePopupItem("S&tyle", std::move(styles)));
    if (GetStyledText()->IsSuspended())
        return items;
    AddElementItems(items);
    for (auto& item : text_spelling::GetWordMenuItems(*this, *GetStyledText()))
        items.push_back(std::move(item));
    return items;
}

std::string PXEngineWindow::GetSuggestionTitle(const std::string& suggestion, int index) const {
    return fmt::format("&{} {}", index + 1, EscapeMnemonics(suggestion));
}
