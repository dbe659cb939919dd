#include "panes/qt/PXIndexCardPane.h"

#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/dialogs/PWCommonDialogFactory.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/WindowStrings.h"

namespace {

/// Between the card's edge and an edited field's text.
constexpr int kEditorMargin = 3;

} // namespace

PXIndexCardPane::PXIndexCardPane(PWScript* script, QWidget* parent) : PXScenePaneWindow(script, parent) {
    setAccessibleName(QString::fromStdString(strings::kIndexCardPane.GetString()));
    if (const PWSPText* text = GetText()) {
        // The document's font, shown without being written back.
        SetFont(text->GetData().indexCards.font);
        SetColumnCount(text->GetData().indexCards.cardsAcross);
    }
    SetCellCount(GetSceneCount());
    AddCardCommands();
    StartObserving();
}

PXIndexCardPane::~PXIndexCardPane() = default;

void PXIndexCardPane::AddCardCommands() {
    PXCommandMap& commands = AccessCommands();
    commands.OnRange(
        kCardsAcrossCommands, [this](int index) { SetCardsAcrossFromCommand(index + 1); },
        [this](PWCommandUIObject& ui) {
            ui.Enable(true);
            ui.SetCheck(kCardsAcrossCommands.IndexOf(ui.GetCommandId()) == GetCardsAcross() - 1);
        });
    commands.On(
        CommandId::Font,
        [this] {
            ChooseCardFont();
            // The scene pane's own answer comes after the window's.
            ExecuteCommand(CommandId::Font);
        },
        [this](PWCommandUIObject& ui) {
            if (!UpdateCommand(ui))
                ui.Enable(false);
        });
    commands.OnEach(
        {CommandId::SendSummaryToScript}, [this](CommandId id) { ExecuteCommand(id); },
        [this](PWCommandUIObject& ui) {
            if (!UpdateCommand(ui))
                ui.Enable(false);
        });
}

void PXIndexCardPane::ChooseCardFont() {
    const PWFontSpec current = GetFont();
    const std::optional<PWFontDesc> chosen = PWFontPicker::PickFont(current, false);
    if (!chosen)
        return;
    const PWFontSpec font = *chosen;
    const bool summaries = ShowsSummary();
    if (font.GetSize() != current.GetSize())
        PWAnalytics::TrackEvent(summaries ? "ChangeSummarySize" : "ChangeScriptSize", "Cards", {});
    if (font.GetName() != current.GetName())
        PWAnalytics::TrackEvent(summaries ? "ChangeSummaryFont" : "ChangeScriptFont", "Cards", {});
    SetCardFont(font);
    // The font is kept with the script, so the script has changed.
    MarkEdited();
    viewport()->update();
}

void PXIndexCardPane::SetColumnCount(int count) {
    PXFlexiList::SetColumnCount(count);
    RelayoutCells();
}

void PXIndexCardPane::RelayoutCells() {
    // A card of 5 by 3.
    const int across = viewport()->width() / PXFlexiList::GetColumnCount();
    SetRowHeight(across - 2 * (across / 5));
    if (const auto& area = GetCurrentArea())
        area->Reposition();
}

PWPoint PXIndexCardPane::GetCardSize() const {
    const PWRect cell = GetCellRect(0);
    return {cell.width, cell.height};
}

void PXIndexCardPane::SetCardsAcross(int count) {
    SetColumnCount(count);
    ScrollIntoView(GetFocusedIndex());
}

void PXIndexCardPane::Relayout() {
    RelayoutCells();
    viewport()->update();
}

void PXIndexCardPane::ConfigureSummaryEditor(PWScenePaneArea& /*area*/) {
    GetSummaryEditor().SetTextInset(kEditorMargin);
}

void PXIndexCardPane::AdjustForScroll(PWRect& rect) const {
    rect.y -= GetScrollPosition();
}

void PXIndexCardPane::AdjustEditorBounds(PWRect& rect) const {
    rect.x -= 3;
    rect.y -= 2 + GetScrollPosition();
    GetSummaryEditor().SetTextInsetRect(PWRect::FromSize(3, 2, 0, 0));
}
