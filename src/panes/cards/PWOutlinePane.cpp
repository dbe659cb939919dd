#include "panes/cards/PWOutlinePane.h"

#include "core/commands/CommandId.h"
#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWContextMenuItem.h"
#include "panes/cards/OutlineCommands.h"
#include "panes/scenes/PWScenePaneArea.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/keys/NumberedStrings.h"

namespace {

constexpr char kNewSceneTitle[] = "Insert New Scene  ";
constexpr char kNonSpeakingTitle[] = "Insert Non-Speaking Character  ";
constexpr char kSeparatorKind[] = "seperator";

std::shared_ptr<PWContextMenuItem> Separator(std::string kind = {}) {
    auto item = std::make_shared<PWContextMenuItem>();
    item->title = PWAttributedString("-");
    item->kind = std::move(kind);
    return item;
}

} // namespace

PWOutlinePane::PWOutlinePane(PWScript* script) : PWScenePane(0, script) {
    if (const PWSPText* text = GetText()) {
        const PWSPTextData& data = text->GetData();
        mLines = {.title = data.showsSceneTitle, .summary = data.showsSummary, .action = data.showsAction};
    }
    SetCommandFactory(std::make_shared<PWOutlinePaneCommandFactory>());
}

int PWOutlinePane::ComputeRowHeight() const {
    return PWOutlineRow(0, 0, GetScript(), CreateGraphics(), GetFont(), {}, mLines, 0, 0).GetRowHeight();
}

void PWOutlinePane::UpdateRowHeight() {
    SetRowHeight(ComputeRowHeight());
}

void PWOutlinePane::SetShowsSceneTitle(bool shows) {
    mLines.title = shows;
    UpdateRowHeight();
}

void PWOutlinePane::SetShowsSummary(bool shows) {
    mLines.summary = shows;
    UpdateRowHeight();
}

void PWOutlinePane::SetShowsAction(bool shows) {
    mLines.action = shows;
    UpdateRowHeight();
}

bool PWOutlinePane::Shows(Field field) const {
    switch (field) {
    case Field::Title:
        return mLines.title;
    case Field::Summary:
        return mLines.summary;
    case Field::Action:
        return mLines.action;
    }
    return false;
}

void PWOutlinePane::ToggleField(Field field) {
    const int top = GetTopVisibleScene();
    const bool shows = !Shows(field);
    PWSPText* text = GetText();
    switch (field) {
    case Field::Title:
        SetShowsSceneTitle(shows);
        if (text)
            text->GetData().showsSceneTitle = shows;
        break;
    case Field::Summary:
        SetShowsSummary(shows);
        if (text)
            text->GetData().showsSummary = shows;
        break;
    case Field::Action:
        SetShowsAction(shows);
        if (text)
            text->GetData().showsAction = shows;
        break;
    }
    if (top >= 0)
        ScrollToScene(top);
    if (text)
        GetScript()->MarkDocumentModified();
}

std::string PWOutlinePane::GetFieldLabel(Field field, bool shown) {
    switch (field) {
    case Field::Title:
        return (shown ? strings::kHideSceneTitle : strings::kShowSceneTitle).GetString();
    case Field::Summary:
        return (shown ? strings::kHideSummary : strings::kShowSummary).GetString();
    case Field::Action:
        return (shown ? strings::kHideAction : strings::kShowAction).GetString();
    }
    return {};
}

PWSceneItem PWOutlinePane::GetSceneItem(int index) const {
    const PWSceneItemImp::Options options{.paneFocused = HasFocus(),
                                          .emphasised = IsSceneSelected(index),
                                          .showsPlaceholders = GetCurrentSceneIndex() == index};
    return PWSceneItem(std::make_shared<PWOutlineRow>(index, GetSceneBounds(index).width, GetScript(),
                                                      CreateGraphics(), GetFont(), options, mLines,
                                                      ComputeRowHeight() * index, 0));
}

PWSceneItem PWOutlinePane::CreateSceneItem(const PWGraphics& graphics, int index, const PWPoint& size,
                                           bool /*outlined*/) const {
    const PWSceneItemImp::Options options{.paneFocused = HasFocus(),
                                          .emphasised = IsSceneSelected(index),
                                          .showsPlaceholders = GetCurrentSceneIndex() == index};
    return PWSceneItem(
        std::make_shared<PWOutlineRow>(index, size.x, GetScript(), graphics, GetFont(), options, mLines, 0, 0));
}

std::shared_ptr<PWScenePaneArea> PWOutlinePane::HitTestArea(int index, const PWPoint& point) {
    if (index >= 0 && index < GetSceneCount()) {
        if (GetHeadingBounds(index).Contains(point) && HasNoStoredSummary(index))
            return std::make_shared<PWSceneHeadingEditableArea>(this, index, point);
        if (GetTitleBounds(index).Contains(point))
            return std::make_shared<PWSceneTitleEditableArea>(this, index, point);
    }
    return std::make_shared<PWInactiveEditableArea>();
}

bool PWOutlinePane::IsAtLastField() const {
    if (!IsLastScene())
        return false;
    const SceneFieldKind kind = GetEditingKind();
    return mLines.title ? kind == SceneFieldKind::Title : kind == SceneFieldKind::Heading;
}

void PWOutlinePane::MoveToNextField(SceneFieldKind kind, int index) {
    if (kind == SceneFieldKind::Heading && mLines.title) {
        ActivateTitleArea(index, {});
        return;
    }
    SelectOnly(index + 1);
    BeginHeadingEdit(index + 1, PWRange(0, 0));
}

void PWOutlinePane::MoveToPreviousField(SceneFieldKind kind, int index) {
    if (kind == SceneFieldKind::Title) {
        BeginHeadingEdit(index, PWRange(0, 0));
        return;
    }
    SelectOnly(index - 1);
    if (mLines.title)
        ActivateTitleArea(index - 1, {});
    else
        BeginHeadingEdit(index - 1, PWRange(0, 0));
}

void PWOutlinePane::ActivateTitleArea(int index, const PWPoint& point) {
    BeginEditingArea(std::make_shared<PWSceneTitleEditableArea>(this, index, point));
}

PWContextMenuItems PWOutlinePane::BuildContextMenu() {
    const auto enabled = [&](CommandId id) { return GetCommandFactory()->MakeCommand(id, *this).Enabled(); };
    PWContextMenuItems items{
        MakeCommandItem(GetFieldLabel(Field::Action), CommandId::ShowSceneViewAction,
                        enabled(CommandId::ShowSceneViewAction)),
        MakeCommandItem(GetFieldLabel(Field::Title), CommandId::ShowSceneViewTitle,
                        enabled(CommandId::ShowSceneViewTitle)),
        MakeCommandItem(GetFieldLabel(Field::Summary), CommandId::ShowSceneViewSummary,
                        enabled(CommandId::ShowSceneViewSummary)),
        Separator(kSeparatorKind),
        MakeCommandItem(kNewSceneTitle, CommandId::NewScene, enabled(CommandId::NewScene)),
        MakeCommandItem(kNonSpeakingTitle, CommandId::NonSpeakingCharacter, enabled(CommandId::NonSpeakingCharacter)),
        Separator(),
    };
    AddSceneColorMenu(items);
    return items;
}
