#pragma once

#include "core/geometry/PWGenericRange.h"
#include "script/revisions/PWRevisionObject.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class PWStyledText;

/// Whose marks and styles show.
enum class PWRevisionsShown : int { Active = 0, Last = 1, All = 2, LastFull = 3, None = 4 };

struct PWRevisionsShownOption {
    std::string_view title;
    std::string_view description;
};

/// In the order of `PWRevisionsShown`.
extern const std::array<PWRevisionsShownOption, 5> kRevisionsShownOptions;

/// Hears of a change of the active revision set.
class PWRevisionMgrDelegate {
public:
    virtual ~PWRevisionMgrDelegate() = default;

    virtual void WillChangeActiveRevision() {}
    virtual void DidChangeActiveRevision() {}
};

/// A script's revision sets, which of them is active, and how revisions show. It never edits text.
/// A set's index is its rank: a later set outranks an earlier one.
class PWRevisionMgr : public PWStreamObject {
public:
    using Revisions = std::vector<PWRevisionObject>;

    /// In place of an index or an id.
    static constexpr int kNone = -1;
    /// 7.75 inches.
    static constexpr int kDefaultRevisionPosition = 558;

    PWRevisionMgr() = default;
    /// The copy has sets of its own, and no delegate.
    PWRevisionMgr(const PWRevisionMgr& other);
    /// Shares the other's sets, and takes its link and its delegate.
    PWRevisionMgr& operator=(const PWRevisionMgr&) = default;

    /// Makes the active index of both valid first.
    bool operator==(PWRevisionMgr& other);

    // ---- The sets
    /// Never null; shared with a linked manager.
    [[nodiscard]] const std::shared_ptr<Revisions>& GetRevisions() const { return mRevisions; }
    [[nodiscard]] std::vector<int> GetRevisionIds() const;
    [[nodiscard]] int GetRevisionIdAt(int index) const;
    [[nodiscard]] int GetIndexOfRevision(int id) const;
    [[nodiscard]] PWRevisionObject* FindRevision(int id) const;
    [[nodiscard]] PWRevisionObject* FindRevisionByName(std::string_view name) const;
    /// The id that ranks higher; `kNone` when neither is a set's.
    [[nodiscard]] int GetLaterRevisionId(int first, int second) const;
    [[nodiscard]] int GetLastFullDraftIndex() const;
    /// The first set when none is a full draft.
    [[nodiscard]] Revisions::iterator GetLastFullDraft() const;
    /// The highest rank among the revised characters of the range.
    [[nodiscard]] int GetHighestRevisionIndexInRange(const PWStyledText& text, const PWGenericRange<int>& range) const;
    void AddDefaultRevision();

    // ---- The active set. Asking for it when the index is not valid makes the first set active, made if need be.
    [[nodiscard]] int GetActiveRevisionIndex();
    [[nodiscard]] PWRevisionObject& GetActiveRevision();
    void SetActiveRevision(int index);
    void ResetActiveRevision();
    [[nodiscard]] std::shared_ptr<PWRevisionMgrDelegate> GetDelegate() const { return mDelegate.lock(); }
    void SetDelegate(const std::shared_ptr<PWRevisionMgrDelegate>& delegate) { mDelegate = delegate; }

    // ---- Options. Each setter sets the linked manager too.
    /// Whether edits are marked with the active set.
    [[nodiscard]] virtual bool IsRevisionMode() const { return mOptions.revisionMode; }
    virtual void SetRevisionMode(bool on) { SetOption(&Options::revisionMode, on); }
    /// Where the marks end, in points from the page's left edge.
    [[nodiscard]] int GetRevisionPosition() const { return mOptions.position; }
    void SetRevisionPosition(int points) { SetOption(&Options::position, points); }
    [[nodiscard]] PWRevisionsShown GetRevisionsShown() const { return mOptions.shown; }
    void SetRevisionsShown(PWRevisionsShown shown) { SetOption(&Options::shown, shown); }
    [[nodiscard]] bool GetShowPageColor() const { return mOptions.showPageColor; }
    void SetShowPageColor(bool show) { SetOption(&Options::showPageColor, show); }

    /// Makes a mirror text's manager follow this one, until it is called with null. The other must live that long.
    void Link(PWRevisionMgr* other);

    /// What shows is streamed only as the active set or all of them.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    struct Options {
        int position = kDefaultRevisionPosition;
        bool revisionMode = false;
        PWRevisionsShown shown = PWRevisionsShown::Active;
        bool showPageColor = false;

        bool operator==(const Options&) const = default;
    };

    template <typename Value>
    void SetOption(Value Options::*option, Value value) {
        if (mLinked)
            mLinked->SetOption(option, value);
        mOptions.*option = value;
    }

    void UpdateLinked() const;

    std::shared_ptr<Revisions> mRevisions = std::make_shared<Revisions>();
    int mActiveIndex = 0;
    Options mOptions;
    // Only older files use these two.
    bool mShowAllSets = false;
    bool mShowAllMarks = false;
    PWRevisionMgr* mLinked = nullptr;
    std::weak_ptr<PWRevisionMgrDelegate> mDelegate;
};
