#pragma once

#include "dialogs/controls/PXDialog.h"
#include "panes/tags/PWTagDisplayMgr.h"
#include "script/tags/PWTagDefinition.h"
#include "views/controls/PXPopoverDelegate.h"
#include "views/tags/PXTagItemTable.h"

#include <set>
#include <vector>

class PWNavTagsController;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

/// Changes a tag's label, category and links. The links are ticked in a popover beside "+", among the script's other
/// tags, which a filter narrows; they reach the tag only with OK, through the Navigator's tags controller, which offers
/// to merge the tag into another of the category with that label.
class PXEditTagDefinitionDlg : public PXDialog, public PXTagListDelegate, public PXPopoverDelegate {
public:
    /// Throws `std::domain_error` without a tag.
    PXEditTagDefinitionDlg(const PWTagDefinition* tag, PWNavTagsController* controller);

    /// The tags that the popover offers: all but this one, whose labels hold the filter in any case.
    void FilterTags(const QString& text);
    void ShowLinks();
    [[nodiscard]] const PWTagDefinition::Links& GetLinks() const { return mLinks; }
    [[nodiscard]] QLineEdit& FilterBox() const { return *mFilter; }
    [[nodiscard]] QListWidget& LinkChoices() const { return *mChoices; }
    [[nodiscard]] PXTagDefTable& LinksList() const { return *mLinksList; }

    int GetRowCount(const PXTagItemTable& list) const override;
    PXTagCell GetCell(const PXTagItemTable& list, int row, const std::string& column) const override;
    const PWFontDesc* GetRowFormat(const PXTagItemTable& list, int row, const std::string& column) const override;

protected:
    bool OnOK() override;

private:
    [[nodiscard]] const PWTagManager* GetTagManager() const;
    [[nodiscard]] PWUUID GetChosenCategory() const;
    void UpdateOK();
    void FillChoices();
    void OnChoiceChanged(QListWidgetItem* item);

    PWUUID mTag;
    PWNavTagsController* mController;
    PWTagDefinition::Links mLinks;
    std::vector<PWTagDefSortable> mFiltered;
    std::vector<PWUUID> mCategories;
    QLineEdit* mLabel;
    QComboBox* mCategory;
    PXTagDefTable* mLinksList;
    QPushButton* mAddButton;
    QLineEdit* mFilter = nullptr;
    QListWidget* mChoices = nullptr;
};
