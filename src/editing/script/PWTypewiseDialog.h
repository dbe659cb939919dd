#pragma once

#include "script/typewise/PWTypewiseLists.h"

class PWSPText;

/// What the Typewise dialog does to a script's lists. It edits them in place, and keeps a copy for Cancel.
class PWTypewiseDialog {
public:
    explicit PWTypewiseDialog(PWSPText& text);
    virtual ~PWTypewiseDialog() = default;

    [[nodiscard]] TypewiseKind GetCurrentKind() const { return mKind; }
    void SetCurrentKind(TypewiseKind kind) { mKind = kind == TypewiseKind::All ? TypewiseKind::Characters : kind; }
    [[nodiscard]] std::unique_ptr<PWNameListAdapter> GetAdapterForKind(TypewiseKind kind) const;
    /// Whether the list's names show in capitals in the script.
    [[nodiscard]] bool IsCurrentListAllCaps() const;
    /// Whether a list has been edited, sorted or rebuilt.
    [[nodiscard]] bool IsModified() const { return mModified; }
    /// The dialog's pages call this for each edit of their rows.
    void SetModified() { mModified = true; }

    void SortCurrentList();
    /// From what the script holds.
    void RebuildCurrentList();
    void ReplaceCurrentList(const std::vector<std::string>& names);
    /// Puts every list back as it was when the dialog was made.
    void RestoreLists();

private:
    PWSPText& mText;
    PWTypewiseLists mSaved;
    TypewiseKind mKind = TypewiseKind::Characters;
    bool mModified = false;
};
