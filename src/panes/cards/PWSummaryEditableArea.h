#pragma once

#include "panes/scenes/PWScenePaneArea.h"

class PWIndexCardPane;

/// The summary on an index card: several lines, in the pane's font, stored with an undo step of its own.
class PWSummaryEditableArea : public PWScenePaneEditableArea {
public:
    PWSummaryEditableArea(PWIndexCardPane& pane, int index, const PWPoint& clickPoint);

    [[nodiscard]] SceneFieldKind GetFieldKind() const override { return SceneFieldKind::Summary; }
    [[nodiscard]] bool IsMultiLine() const override { return true; }
    void BeginEditing() override;
    /// Below the card's heading line, as the editor sees it.
    [[nodiscard]] PWRect GetBounds() const override;
    [[nodiscard]] PWAttributedString GetDisplayText() const override;
    [[nodiscard]] std::string GetPlainText() const override;
    void ApplyText(const PWAttributedString& text) override;
    void StoreText(const std::string& text) override { ApplyText(PWAttributedString(text)); }

private:
    PWIndexCardPane& mCards;
};
