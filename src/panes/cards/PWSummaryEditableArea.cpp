#include "panes/cards/PWSummaryEditableArea.h"

#include "core/messaging/PWNotificationCenter.h"
#include "panes/PaneNotifications.h"
#include "panes/cards/PWIndexCardPane.h"
#include "script/PWScript.h"
#include "script/ScriptNotifications.h"

PWSummaryEditableArea::PWSummaryEditableArea(PWIndexCardPane& pane, int index, const PWPoint& clickPoint)
    : PWScenePaneEditableArea(&pane, pane.GetFont(), index, clickPoint), mCards(pane) {}

void PWSummaryEditableArea::BeginEditing() {
    mCards.ConfigureSummaryEditor(*this);
    PWScenePaneEditableArea::BeginEditing();
}

PWRect PWSummaryEditableArea::GetBounds() const {
    PWRect rect = mCards.GetSummaryBounds(GetIndex());
    mCards.AdjustForScroll(rect);
    return rect;
}

PWAttributedString PWSummaryEditableArea::GetDisplayText() const {
    return mCards.GetScene(GetIndex()).GetSummary();
}

std::string PWSummaryEditableArea::GetPlainText() const {
    return GetDisplayText().GetText();
}

void PWSummaryEditableArea::ApplyText(const PWAttributedString& text) {
    // Only a commit that changed the summary comes here.
    PWScene scene = mCards.GetScene(GetIndex());
    if (!scene.IsValid())
        return;
    scene.SetSummary(text);
    PWNotificationCenter& center = pw::Notifications();
    center.PostGenericNotification(notifications::kTextFinishedEditing);
    center.PostGenericNotification(notifications::kScenePropertiesChanged, std::to_string(scene.GetHeadingOffset()),
                                   mCards.GetScript());
    center.PostGenericNotification(notifications::kTextBeginEditing);
}
