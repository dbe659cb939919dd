#pragma once

#include "dialogs/controls/PXEditableCListCtrl.h"
#include "script/autocorrect/PWAutocorrections.h"

#include <memory>

/// A working copy of the corrections, as the rows of an editable list.
class PXAutocorrectTable : public PXEditableCListDataSource {
public:
    enum Column : int { kReplace, kWith };

    PXAutocorrectTable();

    [[nodiscard]] PWAutocorrections& GetAutocorrections() const { return *mEntries; }

    [[nodiscard]] int GetRowCount() const override { return mEntries->GetCount(); }
    [[nodiscard]] std::string GetCell(int row, int column) const override;
    [[nodiscard]] EditKind GetEditKind(int /*row*/, int /*column*/) const override { return EditKind::Text; }
    void SetItemText(int row, int column, const std::string& text) override;

private:
    std::shared_ptr<PWAutocorrections> mEntries;
};
