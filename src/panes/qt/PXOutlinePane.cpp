#include "panes/qt/PXOutlinePane.h"

#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"

PXOutlinePane::PXOutlinePane(PWScript* script, QWidget* parent) : PXScenePaneWindow(script, parent) {
    setAccessibleName(QStringLiteral("Scene View"));
    PXCommandMap& commands = AccessCommands();
    using enum CommandId;
    commands.OnEach(
        {ShowSceneViewTitle, ShowSceneViewSummary, ShowSceneViewAction}, [this](CommandId id) { ExecuteCommand(id); },
        [this](PWCommandUIObject& ui) {
            if (!UpdateCommand(ui))
                ui.Enable(false);
        });
    // Cards have a font and columns; rows have neither.
    commands.OnUpdate({Font}, [](PWCommandUIObject& ui) { ui.Enable(false); });
    commands.OnRange(kCardsAcrossCommands, [](int) {}, [](PWCommandUIObject& ui) { ui.Enable(false); });
    SetCellCount(GetSceneCount());
    UpdateRowHeight();
    StartObserving();
}

PXOutlinePane::~PXOutlinePane() = default;

void PXOutlinePane::SetRowHeight(int height) {
    PXFlexiList::SetRowHeight(height);
    viewport()->update();
}

void PXOutlinePane::AdjustEditorBounds(PWRect& rect) const {
    // The editor's text sits inside its margins, so the editor starts that far up and to the left of the
    // heading for its text to lie where the row drew it.
    rect.x -= 3;
    rect.y -= 2 + GetScrollPosition();
    GetSummaryEditor().SetTextInsetRect(PWRect::FromSize(3, 2, 0, 0));
}
