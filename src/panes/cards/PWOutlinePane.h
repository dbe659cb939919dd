#pragma once

#include "panes/scenes/PWScenePane.h"
#include "printing/scenes/PWOutlineRow.h"

#include <string>

/// The scenes of a script as full-width rows of one height ("Scene View"): the number, heading and page of each,
/// and below them, each shown or hidden, its first action, its title and its summary. Headings and titles are edited
/// in place. Which lines show is kept with the document.
class PWOutlinePane : public PWScenePane {
public:
    /// The lines that can be hidden; the values are those of their commands.
    enum class Field : int { Title = 1, Summary = 2, Action = 3 };

    explicit PWOutlinePane(PWScript* script);

    [[nodiscard]] PaneType GetPaneType() const override { return PaneType::Scene; }
    [[nodiscard]] bool ShowsTitle() const override { return mLines.title; }
    [[nodiscard]] bool ShowsSummary() const override { return mLines.summary; }
    [[nodiscard]] bool ShowsAction() const override { return mLines.action; }
    [[nodiscard]] PWContextMenuItems BuildContextMenu() override;
    [[nodiscard]] PWSceneItem GetSceneItem(int index) const override;
    [[nodiscard]] PWSceneItem CreateSceneItem(const PWGraphics& graphics, int index, const PWPoint& size,
                                              bool outlined) const override;
    /// The heading or the shown title under the point.
    [[nodiscard]] std::shared_ptr<PWScenePaneArea> HitTestArea(int index, const PWPoint& point) override;
    [[nodiscard]] bool IsAtLastField() const override;
    void MoveToNextField(SceneFieldKind kind, int index) override;
    void MoveToPreviousField(SceneFieldKind kind, int index) override;

    /// Opens the title's editor at once, the caret at the point.
    virtual void ActivateTitleArea(int index, const PWPoint& point);
    /// Hands the window the height of a row with the lines now shown.
    virtual void UpdateRowHeight();
    virtual void SetRowHeight(int height) = 0;

    [[nodiscard]] const PWOutlineRow::Lines& GetLines() const { return mLines; }
    void SetShowsSceneTitle(bool shows);
    void SetShowsSummary(bool shows);
    void SetShowsAction(bool shows);
    [[nodiscard]] bool Shows(Field field) const;
    /// Shows or hides the line, keeps the top scene in view, and stores the choice with the document.
    void ToggleField(Field field);
    [[nodiscard]] int ComputeRowHeight() const;

    /// "Hide …" while the line shows, "Show …" while it is hidden.
    [[nodiscard]] static std::string GetFieldLabel(Field field, bool shown);
    [[nodiscard]] std::string GetFieldLabel(Field field) const { return GetFieldLabel(field, Shows(field)); }

private:
    PWOutlineRow::Lines mLines;
};
