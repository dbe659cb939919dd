#pragma once

#include "core/scheduling/PWTimeHandler.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "panes/tags/PWTagEditController.h"
#include "views/controls/PXPopoverDelegate.h"
#include "views/tags/PXTagItemTable.h"

#include <QPointer>

#include <memory>
#include <set>

class PXPopover;
class PXTagEditController;
class QAbstractScrollArea;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The three lists of the tag popover: the categories, the tags of the chosen one to reuse, and the tags already on
/// the selection, each with a button that takes it off.
class PXPopoverTagListDialog : public PXTagListDelegate {
public:
    /// The most rows that the list of the selection's tags grows to before it scrolls.
    static constexpr int kMostSelectionRows = 5;

    explicit PXPopoverTagListDialog(PXTagEditController& controller);

    void CreateLists(QWidget& popover);
    void ReloadLists();
    void ReloadReuseList();
    void ReloadSelectionTagsList();

    [[nodiscard]] PXTagItemTable& Categories() const { return *mCategories; }
    [[nodiscard]] PXTagDefTable& Reusable() const { return *mReusable; }
    [[nodiscard]] PXTagItemTable& SelectionTags() const { return *mSelectionTags; }

    int GetRowCount(const PXTagItemTable& list) const override;
    PXTagCell GetCell(const PXTagItemTable& list, int row, const std::string& column) const override;
    const PWFontDesc* GetRowFormat(const PXTagItemTable& list, int row, const std::string& column) const override;
    void OnSelectionChanged(PXTagItemTable& list, int row) override;
    void OnCellClick(PXTagItemTable& list, int row, int column) override;
    void OnCellDoubleClick(PXTagItemTable& list, int row) override;

private:
    [[nodiscard]] PWTagDisplayMgr& Manager() const;

    PXTagEditController& mController;
    QPointer<PXTagItemTable> mCategories;
    QPointer<PXTagDefTable> mReusable;
    QPointer<PXTagItemTable> mSelectionTags;
};

/// The tag popover of a script window: 300 ms after the writer lets go of a selection in Tags Mode it stands above
/// it, offering a tag of a category for that stretch, or for every occurrence of its words.
class PXTagEditController : public PWTagEditController, public PXPopoverDelegate, private PWTimeHandler {
public:
    static constexpr int kDelayMilliseconds = 300;
    static constexpr int kFadeInMilliseconds = 150;
    /// How far the text may scroll under the popover before it goes, in pixels.
    static constexpr int kScrollTolerance = 50;
    enum Command : int { TagCommand = 1, TagAllCommand = 1639 };

    explicit PXTagEditController(PWTagDisplayMgr& displayMgr);
    ~PXTagEditController() override;

    bool ShowForSelection(const PWRange& range) override;
    void Hide() override;
    [[nodiscard]] bool IsShown() const override;
    /// While the spell check's window is open, no popover stands over the words it goes through.
    [[nodiscard]] bool IsSuppressed() const override;
    void ReloadTagList() override;
    void ScrollPositionChanged(int x, int y) override;
    void RemoveTag(const PWRange& range, const PWUUID& tag) override;
    bool OnCommand(int command) override;

    /// Trimmed.
    [[nodiscard]] std::string GetLabel() const;
    [[nodiscard]] bool HasLabel() const { return !GetLabel().empty(); }
    void ApplyFromList();
    void UpdateButtons();
    void RefreshAfterTagging();
    /// Whether the timer waits to show the popover.
    [[nodiscard]] bool IsPending() const { return mPending; }

    [[nodiscard]] const std::set<PWTagDefRangeSortable>& GetTagsOnRange() const { return mTagsOnRange; }
    [[nodiscard]] const PWRange& GetTagRange() const { return mTagRange; }
    [[nodiscard]] PXPopoverTagListDialog& GetLists() const { return *mLists; }
    [[nodiscard]] QLineEdit& LabelBox() const { return *mLabel; }
    [[nodiscard]] QPushButton& TagButton() const { return *mTagButton; }
    [[nodiscard]] QPushButton& TagAllButton() const { return *mTagAllButton; }
    [[nodiscard]] QWidget& SelectionGroup() const;

private:
    void HandleTime() override;
    void ShowPopover();
    void FillPopover();
    void BuildPopover(QWidget& window);
    /// Grows the popover by a row for each tag on the range, up to five.
    void FitToTags();
    void OnOK(bool keepOpen);
    [[nodiscard]] PWUUID GetChosenCategory() const;
    [[nodiscard]] QAbstractScrollArea* GetOwner() const;
    /// The words of the tag range as the script holds them, paragraph breaks and all.
    [[nodiscard]] std::string GetRangeText() const;

    std::unique_ptr<PXPopoverTagListDialog> mLists;
    PWRange mTagRange{INT_MAX, 0};
    std::set<PWTagDefRangeSortable> mTagsOnRange;
    bool mPending = false;
    int mScriptLength = 0;
    int mRangeLength = 0;
    QPointer<QLineEdit> mLabel;
    QPointer<QPushButton> mTagButton;
    QPointer<QPushButton> mTagAllButton;
    QPointer<QGroupBox> mSelectionGroup;
    QPointer<QWidget> mOwnerWindow;
    int mBaseHeight = 0;
};

/// A script window's tag display manager, with the popover.
class PXTagDisplayMgr : public PWTagDisplayMgr {
public:
    explicit PXTagDisplayMgr(PWSPWindow* window);
};
