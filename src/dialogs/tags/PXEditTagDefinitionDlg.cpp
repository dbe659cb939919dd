#include "dialogs/tags/PXEditTagDefinitionDlg.h"

#include "core/errors/PWErrors.h"
#include "dialogs/controls/PXForm.h"
#include "navigator/controllers/PWNavTagsController.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/tags/PWTagCategory.h"
#include "script/tags/PWTagManager.h"
#include "views/controls/PXPopover.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

constexpr int kFadeInMilliseconds = 150;
constexpr int kPopoverWidth = 220;

} // namespace

PXEditTagDefinitionDlg::PXEditTagDefinitionDlg(const PWTagDefinition* tag, PWNavTagsController* controller)
    : PXDialog("Edit Tag"), mController(controller) {
    if (!tag)
        throw std::domain_error("Missing definition");
    mTag = tag->Id();
    mLinks = tag->GetLinks();
    PXForm& form = GetForm();
    mLabel = form.Add("Tag &Label:", new QLineEdit);
    mLabel->setAccessibleName("Tag Label");
    mCategory = form.Add("&Category:", new QComboBox);
    mCategory->setAccessibleName("Category");
    mLinksList = new PXTagDefTable(*this, "Links");
    mLinksList->setMinimumHeight(120);
    mAddButton = new QPushButton("+");
    mAddButton->setAccessibleName("Add Links");
    mAddButton->setFixedWidth(mAddButton->sizeHint().height());
    form.AddRow("Lin&ks:", {mLinksList, mAddButton});
    connect(mAddButton, &QPushButton::clicked, this, [this] { pw::RunGuarded([this] { ShowLinks(); }); });
    connect(mLabel, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    connect(mCategory, &QComboBox::currentIndexChanged, this, [this] { UpdateOK(); });

    if (mController) {
        for (int index = 0; index < mController->CategoryCount(); ++index) {
            mCategories.push_back(mController->GetCategoryIdAt(index));
            mCategory->addItem(ToQString(mController->CategoryAt(index)->Name()));
        }
        const auto at = std::ranges::find(mCategories, tag->CategoryId());
        mCategory->setCurrentIndex(at == mCategories.end() ? -1 : static_cast<int>(at - mCategories.begin()));
        mLabel->setText(ToQString(tag->Label()));
    }
    mLinksList->SetItemCountLocked(static_cast<int>(mLinks.size()));
    FilterTags({});
    UpdateOK();
    // Room for the links' popover beside "+".
    setMinimumWidth(sizeHint().width() + kPopoverWidth + 2 * PXPopover::kDefaultMargin);
}

const PWTagManager* PXEditTagDefinitionDlg::GetTagManager() const {
    PWScript* script = mController ? mController->GetScript() : nullptr;
    return script ? &script->AccessTagManager() : nullptr;
}

PWUUID PXEditTagDefinitionDlg::GetChosenCategory() const {
    const int index = mCategory->currentIndex();
    return index >= 0 && index < static_cast<int>(mCategories.size()) ? mCategories[static_cast<std::size_t>(index)]
                                                                      : PWUUID();
}

void PXEditTagDefinitionDlg::UpdateOK() {
    // A tag needs a category: one that is not listed leaves nothing to choose until the writer picks one.
    GetOKButton()->setEnabled(!mLabel->text().trimmed().isEmpty() && !GetChosenCategory().IsNil());
}

void PXEditTagDefinitionDlg::FilterTags(const QString& text) {
    mFiltered.clear();
    const PWTagManager* tags = GetTagManager();
    if (!tags)
        return;
    const QString filter = text.trimmed().toLower();
    std::set<PWTagDefSortable> sorted;
    for (const auto& [id, tag] : tags->GetDefinitions()) {
        if (id != mTag && (filter.isEmpty() || ToQString(tag.Label()).toLower().contains(filter)))
            sorted.insert(PWTagDefSortable(id, *tags));
    }
    mFiltered.assign(sorted.begin(), sorted.end());
    FillChoices();
}

void PXEditTagDefinitionDlg::FillChoices() {
    if (!mChoices)
        return;
    const QSignalBlocker quiet(mChoices);
    mChoices->clear();
    for (const PWTagDefSortable& entry : mFiltered) {
        auto* item = new QListWidgetItem(ToQString(entry.Label()), mChoices);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(mLinks.contains(entry.Definition()->Id()) ? Qt::Checked : Qt::Unchecked);
    }
}

void PXEditTagDefinitionDlg::ShowLinks() {
    PXPopover* popover = GetPopover();
    if (!popover) {
        popover = &CreatePopover(*this, PXPopover::kDefaultMargin);
        auto* layout = new QVBoxLayout(popover);
        mFilter = new QLineEdit(popover);
        mFilter->setPlaceholderText("Filter By...");
        mFilter->setAccessibleName("Filter By...");
        mChoices = new QListWidget(popover);
        mChoices->setAccessibleName("Links");
        layout->addWidget(mFilter);
        layout->addWidget(mChoices);
        popover->resize(kPopoverWidth, 280);
        connect(mFilter, &QLineEdit::textChanged, popover, [this](const QString& text) { FilterTags(text); });
        connect(mChoices, &QListWidget::itemChanged, popover,
                [this](QListWidgetItem* item) { pw::RunGuarded([&] { OnChoiceChanged(item); }); });
        // Leaving the popover closes it and clears its filter; the ticks stay in the dialog until OK.
        connect(qApp, &QApplication::focusChanged, popover, [this, popover](QWidget*, QWidget* to) {
            if (popover->IsShown() && to && !popover->isAncestorOf(to) && to->window() == popover->window()) {
                mFilter->clear();
                popover->FadeOut();
            }
        });
        FillChoices();
    }
    if (popover->IsShown())
        return;
    popover->Show(mAddButton->geometry(), *mAddButton->parentWidget(), PXPopoverPreferredEdge::Right, true,
                  kFadeInMilliseconds);
    mChoices->setFocus();
}

void PXEditTagDefinitionDlg::OnChoiceChanged(QListWidgetItem* item) {
    const int row = mChoices->row(item);
    if (row < 0 || row >= static_cast<int>(mFiltered.size()))
        return;
    const PWUUID id = mFiltered[static_cast<std::size_t>(row)].Definition()->Id();
    if (item->checkState() == Qt::Checked)
        mLinks.insert(id);
    else
        mLinks.erase(id);
    mLinksList->SetItemCountLocked(static_cast<int>(mLinks.size()));
    mLinksList->viewport()->update();
}

bool PXEditTagDefinitionDlg::OnOK() {
    if (!mController)
        return false;
    PWTagDefinition::Links links = mLinks;
    return mController->EditDefinition(mTag, mLabel->text().toStdString(), GetChosenCategory(), links);
}

int PXEditTagDefinitionDlg::GetRowCount(const PXTagItemTable& list) const {
    return list.GetRowCount();
}

PXTagCell PXEditTagDefinitionDlg::GetCell(const PXTagItemTable& list, int row, const std::string& column) const {
    const PWTagManager* tags = GetTagManager();
    if (!tags || row < 0 || row >= static_cast<int>(mLinks.size()))
        return {};
    const PWTagDefinition* tag = tags->FindDefinition(*std::next(mLinks.begin(), row));
    if (!tag)
        return {};
    if (PXTagDefTable::IsLinkColumn(column))
        return {{}, tag->HasLinks() ? 0 : -1};
    return list.IsTitleColumn(column) ? PXTagCell{tag->Label()} : PXTagCell{};
}

const PWFontDesc* PXEditTagDefinitionDlg::GetRowFormat(const PXTagItemTable& list, int row,
                                                       const std::string& column) const {
    const PWTagManager* tags = GetTagManager();
    if (!tags || !list.IsTitleColumn(column) || row < 0 || row >= static_cast<int>(mLinks.size()))
        return nullptr;
    const PWTagDefinition* tag = tags->FindDefinition(*std::next(mLinks.begin(), row));
    const PWTagCategory* category = tag ? tags->FindCategory(tag->CategoryId()) : nullptr;
    return category ? &category->AccessFontDesc() : nullptr;
}
