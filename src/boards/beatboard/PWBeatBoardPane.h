#pragma once

#include "core/messaging/PWObserver.h"
#include "panes/PWDisplayPane.h"
#include "panes/script/PWScriptPaneInterface.h"

#include <vector>

/// The pane of a document window that shows the script's Beat Board. It follows the script text's selection, so
/// that what is sent from the board lands where the writer last was. The window layer draws it.
class PWBeatBoardPane : public PWDisplayPane, public PWScriptPaneInterface, public PWObserver {
public:
    /// The pane type that a board view reports while it shows a Beat Board.
    static constexpr int kPaneType = 4;

    PWBeatBoardPane() = default;
    ~PWBeatBoardPane() override;
    PWBeatBoardPane(const PWBeatBoardPane&) = delete;
    PWBeatBoardPane& operator=(const PWBeatBoardPane&) = delete;

    [[nodiscard]] static int GetPaneType() { return kPaneType; }

    /// Moves the pane's watch of the text's changes and selection to the script's text. Null watches the changes of
    /// no text in particular.
    virtual void SetScript(PWScript* script);
    [[nodiscard]] PWScript* GetScript() const override { return mScript; }

    /// The script text's selection as the pane last heard it.
    [[nodiscard]] std::vector<PWRange> GetSelectedRanges() const override { return mSelectedRanges; }
    void SetSelectedRanges(const std::vector<PWRange>& ranges) override { mSelectedRanges = ranges; }

    /// A board pane has no scenes of its own.
    [[nodiscard]] std::vector<PWScene> GetSelectedScenes() const override;
    [[nodiscard]] PWScene GetCurrentScene() const override;
    void RedrawScene(const PWScene& /*scene*/) override {}

    void Notify(const PWNotification& notification) override;

private:
    PWScript* mScript = nullptr;
    std::vector<PWRange> mSelectedRanges;
};
