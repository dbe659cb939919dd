#pragma once

#include "core/values/PWUUID.h"
#include "text/TextTypes.h"

#include <string>
#include <vector>

class PWScene;
class PWScript;
class PWStyledText;
class PWTagCategory;
class PWTagDefinition;
class PWTagDisplayMgr;
class PWTagManager;

/// A tag on a stretch of the text, as the popover lists those of the selection: by label, category name and start.
class PWTagDefRangeSortable {
public:
    PWTagDefRangeSortable(const PWUUID& tag, const PWRange& range, const PWTagManager& manager)
        : mTag(tag), mRange(range), mTagManager(&manager) {}

    [[nodiscard]] const PWUUID& Id() const { return mTag; }
    [[nodiscard]] const PWRange& Range() const { return mRange; }
    [[nodiscard]] const PWTagDefinition* Definition() const;
    [[nodiscard]] std::string Label() const;
    [[nodiscard]] const PWTagCategory* Category() const;
    bool operator<(const PWTagDefRangeSortable& other) const;

private:
    PWUUID mTag;
    PWRange mRange;
    const PWTagManager* mTagManager;
};

/// What the tag popover of a script window does, without the popover: tags the selection with a tag of a category,
/// made if the category has none of that label, tags every occurrence of the selected words, and takes a tag off.
/// Each is one undo step of the script, after which the window's lists are rebuilt and the document is modified.
/// The window layer shows and hides the popover.
class PWTagEditController {
public:
    explicit PWTagEditController(PWTagDisplayMgr& displayMgr) : mDisplayMgr(displayMgr) {}
    virtual ~PWTagEditController() = default;

    /// In Tags Mode, while the window's script pane has the focus.
    [[nodiscard]] virtual bool CanShow() const;
    [[nodiscard]] virtual bool IsSuppressed() const { return false; }
    /// False when the popover may not show; otherwise it is asked for over the range.
    virtual bool ShowForSelection(const PWRange& range) = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;
    virtual void ReloadTagList() = 0;
    virtual void ScrollPositionChanged(int x, int y) = 0;

    /// The label is trimmed; an empty one, a nil category or Tags Mode off changes nothing.
    virtual bool ApplyTag(const PWRange& range, const std::string& label, const PWUUID& category);
    /// Asks first how many occurrences of the text are to have the tag; false when none, or the writer declines.
    virtual bool TagAll(const std::string& label, const PWUUID& category, const std::string& text);
    virtual void RemoveTag(const PWRange& range, const PWUUID& tag);

    /// ApplyTag, counted in the usage statistics when it tags.
    bool ApplyTagAndRecord(const PWRange& range, const std::string& label, const PWUUID& category);
    /// The heading of the scene.
    bool TagScene(const PWScene& scene, const std::string& label, const PWUUID& category);
    /// Tells the Navigator of changed tags in the script: with `refresh`, that tags came off its text; with
    /// `reload`, that the panel in front is to take its rows again. Nothing without a Navigator.
    static void UpdateNavigator(PWScript& script, bool refresh, bool reload);
    /// Where the words are found in the text, in any case and without overlaps.
    static int FindAllOccurrences(const PWStyledText& text, const std::string& words, std::vector<int>& offsets);
    /// What the question before Tag All says.
    [[nodiscard]] static std::string DescribeTagAll(const std::string& label, const std::string& text, int count);

    [[nodiscard]] PWTagDisplayMgr& GetDisplayMgr() const { return mDisplayMgr; }

protected:
    /// Where the text scrolled to when the popover was last asked for.
    int mScrollAtShowX = 0;
    int mScrollAtShowY = 0;

private:
    /// The tag of the category with the label, in any case, or a new one; nil when there can be none.
    [[nodiscard]] static PWUUID FindOrCreateTag(PWTagManager& tags, const std::string& label, const PWUUID& category);
    void AfterTagging(const PWScript& script) const;

    PWTagDisplayMgr& mDisplayMgr;
};
