#include "views/tags/PXTagEditController.h"

#include "core/errors/PWErrors.h"
#include "core/scheduling/PWClock.h"
#include "core/strings/PWStringUtils.h"
#include "panes/script/PWScriptDisplay.h"
#include "panes/tags/PWTagsNavigatorLink.h"
#include "platform/qt/PXConversions.h"
#include "script/PWScript.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "views/controls/PXPopover.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPopoverWidth = 460;
constexpr int kListHeight = 150;
constexpr char kAll[] = "All";
/// The spell check's window, which the popover keeps clear of.
constexpr char kSpellingWindowTitle[] = "Spelling";
constexpr char kTextColumn[] = "text";
constexpr char kLabelColumn[] = "label";
constexpr char kDeleterColumn[] = "deleter";

} // namespace

// ---- The lists

PXPopoverTagListDialog::PXPopoverTagListDialog(PXTagEditController& controller) : mController(controller) {}

PWTagDisplayMgr& PXPopoverTagListDialog::Manager() const {
    return mController.GetDisplayMgr();
}

void PXPopoverTagListDialog::CreateLists(QWidget& popover) {
    mCategories = new PXTagItemTable(*this, "Categories", {}, &popover);
    mReusable = new PXTagDefTable(*this, "Reuse an existing tag", &popover);
    mSelectionTags = new PXTagItemTable(*this, "", {kTextColumn, kLabelColumn, kDeleterColumn}, &popover);
    mSelectionTags->setAccessibleName("Tags in Selection");
    // The list shows no header, but a screen reader hears one: a header that is there with no height keeps its
    // titles on the bus, where a hidden one reads as a table of nameless columns.
    mSelectionTags->horizontalHeader()->setMaximumHeight(0);
    mSelectionTags->SetHeardTitle(0, "Text");
    mSelectionTags->SetHeardTitle(1, "Tag");
    mSelectionTags->SetHeardTitle(2, "Remove Tag");
    mSelectionTags->SetSelectionDisabled(true);
    // The words and the label share what the button leaves.
    QHeaderView& columns = *mSelectionTags->horizontalHeader();
    columns.setSectionResizeMode(0, QHeaderView::Stretch);
    columns.setSectionResizeMode(1, QHeaderView::Stretch);
    columns.setSectionResizeMode(2, QHeaderView::Fixed);
    mSelectionTags->setColumnWidth(2, 24);
    for (PXTagItemTable* list : {mCategories.data(), static_cast<PXTagItemTable*>(mReusable.data())})
        list->setFixedHeight(kListHeight);
}

void PXPopoverTagListDialog::ReloadLists() {
    const PWTagsNavigatorTabValues stored = Manager().GetTabValues();
    mCategories->SetItemCountLocked(Manager().CategoryCount() + 1);
    const QSignalBlocker quiet(mCategories->selectionModel());
    mCategories->SelectItem(std::min(stored.categoryRow, Manager().CategoryCount()));
    ReloadReuseList();
}

void PXPopoverTagListDialog::ReloadReuseList() {
    mReusable->SetItemCountLocked(Manager().DefinitionCount(PWTagDefListType::Category));
    const QSignalBlocker quiet(mReusable->selectionModel());
    const int row = Manager().GetScriptTagRow();
    if (row >= 0 && row < mReusable->GetRowCount())
        mReusable->selectRow(row);
    else
        mReusable->clearSelection();
}

void PXPopoverTagListDialog::ReloadSelectionTagsList() {
    mSelectionTags->SetItemCountLocked(static_cast<int>(mController.GetTagsOnRange().size()));
}

int PXPopoverTagListDialog::GetRowCount(const PXTagItemTable& list) const {
    return list.GetRowCount();
}

PXTagCell PXPopoverTagListDialog::GetCell(const PXTagItemTable& list, int row, const std::string& column) const {
    if (&list == mCategories) {
        if (row == 0)
            return {kAll};
        const PWTagCategory* category = Manager().CategoryAt(row - 1);
        return {category ? category->Name() : std::string()};
    }
    if (&list == mReusable) {
        const PWTagDefinition* tag = Manager().DefinitionAt(row, PWTagDefListType::Category);
        if (!tag)
            return {};
        if (PXTagDefTable::IsLinkColumn(column))
            return {{}, tag->HasLinks() ? 0 : -1};
        return {tag->Label()};
    }
    const auto& tags = mController.GetTagsOnRange();
    if (row < 0 || row >= static_cast<int>(tags.size()))
        return {};
    const PWTagDefRangeSortable& entry = *std::next(tags.begin(), row);
    if (column == kDeleterColumn)
        return {{}, 0};
    if (column == kTextColumn) {
        const PWScript* script = Manager().GetScript();
        std::string words = script ? script->GetText()->GetText(PWRangeSpec(entry.Range())) : std::string();
        std::ranges::replace(words, '\r', ' ');
        return {words};
    }
    const PWTagCategory* category = entry.Category();
    return {category ? entry.Label() + " : " + category->Name() : entry.Label()};
}

const PWFontDesc* PXPopoverTagListDialog::GetRowFormat(const PXTagItemTable& list, int row,
                                                       const std::string& column) const {
    if (&list == mCategories) {
        const PWTagCategory* category = row > 0 ? Manager().CategoryAt(row - 1) : nullptr;
        return category ? &category->AccessFontDesc() : nullptr;
    }
    if (&list == mReusable) {
        const PWTagDefinition* tag = Manager().DefinitionAt(row, PWTagDefListType::Category);
        return tag && list.IsTitleColumn(column) ? Manager().CategoryStyleFor(*tag) : nullptr;
    }
    const auto& tags = mController.GetTagsOnRange();
    if (column != kLabelColumn || row < 0 || row >= static_cast<int>(tags.size()))
        return nullptr;
    const PWTagDefinition* tag = std::next(tags.begin(), row)->Definition();
    return tag ? Manager().CategoryStyleFor(*tag) : nullptr;
}

void PXPopoverTagListDialog::OnSelectionChanged(PXTagItemTable& list, int row) {
    PWTagDisplayMgr& manager = Manager();
    PWTagsNavigatorTabValues stored = manager.GetTabValues();
    if (&list == mCategories) {
        if (row >= 0 && row != stored.categoryRow) {
            manager.SetTabValues({row, stored.sceneTagRow, -1});
            manager.Refresh();
            ReloadReuseList();
            // The Navigator's tags pane shows the category that the script pane now keeps.
            if (PWTagsPaneLink* pane = manager.GetNavTagsController())
                pane->Refresh();
        }
        mController.UpdateButtons();
    } else if (&list == mReusable && row >= 0) {
        stored.scriptTagRow = row;
        manager.SetTabValues(stored);
    }
}

void PXPopoverTagListDialog::OnCellClick(PXTagItemTable& list, int row, int column) {
    if (&list == mReusable) {
        const PWTagDefinition* tag = Manager().DefinitionAt(row, PWTagDefListType::Category);
        if (!tag)
            return;
        const std::string label = tag->Label();
        const PWUUID category = tag->CategoryId();
        mController.LabelBox().setText(ToQString(label));
        if (mCategories->GetSelectedRow() <= 0) {
            const auto& order = Manager().GetCategoryIds();
            if (const auto at = std::ranges::find(order, category); at != order.end())
                mCategories->SelectItem(static_cast<int>(at - order.begin()) + 1);
        }
        mController.UpdateButtons();
    } else if (&list == mSelectionTags && column == 2) {
        const auto& tags = mController.GetTagsOnRange();
        if (row >= 0 && row < static_cast<int>(tags.size())) {
            const PWTagDefRangeSortable entry = *std::next(tags.begin(), row);
            mController.RemoveTag(entry.Range(), entry.Id());
        }
    }
}

void PXPopoverTagListDialog::OnCellDoubleClick(PXTagItemTable& list, int row) {
    const bool chosen = (&list == mCategories && row >= 1 && row < list.GetRowCount()) ||
                        (&list == mReusable && row >= 0 && row < list.GetRowCount());
    if (chosen)
        mController.ApplyFromList();
}

// ---- The controller

PXTagEditController::PXTagEditController(PWTagDisplayMgr& displayMgr)
    : PWTagEditController(displayMgr), mLists(std::make_unique<PXPopoverTagListDialog>(*this)) {}

PXTagEditController::~PXTagEditController() {
    PWTimeHandler::Unschedule(this);
}

QAbstractScrollArea* PXTagEditController::GetOwner() const {
    return dynamic_cast<QAbstractScrollArea*>(GetDisplayMgr().GetScriptDisplay());
}

QWidget& PXTagEditController::SelectionGroup() const {
    return *mSelectionGroup;
}

void PXTagEditController::BuildPopover(QWidget& window) {
    PXPopover& popover = CreatePopover(window, PXPopover::kDefaultMargin);
    popover.setAccessibleName("Tag");
    auto* layout = new QVBoxLayout(&popover);
    auto* labelRow = new QHBoxLayout;
    auto* caption = new QLabel("Tag as:", &popover);
    mLabel = new QLineEdit(&popover);
    mLabel->setAccessibleName("Tag as:");
    caption->setBuddy(mLabel);
    labelRow->addWidget(caption);
    labelRow->addWidget(mLabel, 1);
    layout->addLayout(labelRow);

    mLists->CreateLists(popover);
    auto* lists = new QHBoxLayout;
    lists->addWidget(&mLists->Categories());
    lists->addWidget(&mLists->Reusable());
    layout->addLayout(lists);

    mSelectionGroup = new QGroupBox("Tags in Selection", &popover);
    auto* inGroup = new QVBoxLayout(mSelectionGroup);
    inGroup->setContentsMargins(4, 4, 4, 4);
    mLists->SelectionTags().setParent(mSelectionGroup);
    inGroup->addWidget(&mLists->SelectionTags());
    layout->addWidget(mSelectionGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    mTagAllButton = new QPushButton("Tag All", &popover);
    mTagButton = new QPushButton("Tag", &popover);
    mTagButton->setDefault(true);
    buttons->addWidget(mTagAllButton);
    buttons->addWidget(mTagButton);
    layout->addLayout(buttons);
    popover.SetCommand(*mTagButton, TagCommand);
    popover.SetCommand(*mTagAllButton, TagAllCommand);
    QObject::connect(mLabel, &QLineEdit::textChanged, &popover,
                     [this] { pw::RunGuarded([this] { UpdateButtons(); }); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &popover);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, &popover, [this] { pw::RunGuarded([this] { Hide(); }); });
    // Focus that leaves for the script or elsewhere in its window hides the popover; a question it asks does not.
    QObject::connect(qApp, &QApplication::focusChanged, &popover, [this](QWidget*, QWidget* to) {
        PXPopover* shown = GetPopover();
        if (shown && shown->IsShown() && to && !shown->isAncestorOf(to) && to->window() == shown->window())
            pw::RunGuarded([this] { Hide(); });
    });
    popover.setFixedWidth(kPopoverWidth);
    mSelectionGroup->hide();
    mBaseHeight = popover.sizeHint().height();
    mOwnerWindow = &window;
}

bool PXTagEditController::ShowForSelection(const PWRange& range) {
    if (!CanShow())
        return false;
    mTagRange = range;
    const PWScript* script = GetDisplayMgr().GetScript();
    const PWPoint scroll = script ? script->GetText()->GetScrollPosition() : PWPoint();
    mScrollAtShowX = scroll.x;
    mScrollAtShowY = scroll.y;
    mPending = true;
    PWTimeHandler::Schedule(this, PWClock::Now() + kDelayMilliseconds);
    return true;
}

void PXTagEditController::HandleTime() {
    // The selection is still being made while Shift or the button is held.
    if ((QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) ||
        (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        PWTimeHandler::Schedule(this, PWClock::Now() + kDelayMilliseconds);
        return;
    }
    mPending = false;
    ShowPopover();
}

void PXTagEditController::ShowPopover() {
    QAbstractScrollArea* owner = GetOwner();
    const PWScript* script = GetDisplayMgr().GetScript();
    if (!owner || !script)
        return;
    if (!GetPopover() || mOwnerWindow != owner)
        BuildPopover(*owner);
    FillPopover();
    const QRect target = ToQRect(script->GetText()->GetRangeBounds(PWRangeSpec(mTagRange)));
    GetPopover()->Show(target, *owner->viewport(), PXPopoverPreferredEdge::Above, true, kFadeInMilliseconds);
    mLabel->setFocus();
    mLabel->selectAll();
}

std::string PXTagEditController::GetRangeText() const {
    const PWScript* script = GetDisplayMgr().GetScript();
    return script ? script->GetText()->GetText(PWRangeSpec(mTagRange)) : std::string();
}

void PXTagEditController::FillPopover() {
    const PWScript* script = GetDisplayMgr().GetScript();
    // The label is one line; Tag All still looks for the words as they stand.
    std::string words = GetRangeText();
    std::ranges::replace(words, '\r', ' ');
    mScriptLength = script ? script->GetText()->GetLength() : 0;
    mRangeLength = PWStringUtils::GetUTF16Length(words);
    ReloadTagList();
    FitToTags();
    mLists->ReloadLists();
    mLabel->setText(ToQString(words));
    UpdateButtons();
}

void PXTagEditController::FitToTags() {
    PXPopover* popover = GetPopover();
    const int rows = std::min(static_cast<int>(mTagsOnRange.size()), PXPopoverTagListDialog::kMostSelectionRows);
    mSelectionGroup->setVisible(rows > 0);
    mLists->ReloadSelectionTagsList();
    PXTagItemTable& list = mLists->SelectionTags();
    const int rowHeight = list.verticalHeader()->defaultSectionSize();
    list.setFixedHeight(rows * rowHeight + 2 * list.frameWidth());
    // The card measures the group at once, not when the group's own layout gets round to telling it of the new list.
    mSelectionGroup->layout()->activate();
    mSelectionGroup->updateGeometry();
    popover->adjustSize();
    popover->setFixedHeight(rows > 0 ? popover->sizeHint().height() : mBaseHeight);
}

void PXTagEditController::Hide() {
    PWTimeHandler::Unschedule(this);
    mPending = false;
    PXPopover* popover = GetPopover();
    if (!popover || !popover->IsShown())
        return;
    const bool hadFocus = popover->isAncestorOf(QApplication::focusWidget());
    popover->FadeOut();
    if (hadFocus && mOwnerWindow)
        mOwnerWindow->setFocus(Qt::OtherFocusReason);
}

bool PXTagEditController::IsShown() const {
    return GetPopover() && GetPopover()->IsShown();
}

bool PXTagEditController::IsSuppressed() const {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        return window->isVisible() && window->windowTitle() == kSpellingWindowTitle;
    });
}

void PXTagEditController::ReloadTagList() {
    mTagsOnRange.clear();
    const PWTagManager* tags = GetDisplayMgr().GetTagManager();
    if (!tags || mTagRange.start > mTagRange.end)
        return;
    for (const PWTaggedRange& tagged : tags->GetTaggedRanges(mTagRange))
        mTagsOnRange.insert(PWTagDefRangeSortable(tagged.tag, tagged.range, *tags));
}

void PXTagEditController::ScrollPositionChanged(int x, int y) {
    if (std::abs(x - mScrollAtShowX) < kScrollTolerance && std::abs(y - mScrollAtShowY) < kScrollTolerance)
        return;
    if (IsShown())
        Hide();
}

void PXTagEditController::RemoveTag(const PWRange& range, const PWUUID& tag) {
    PWTagEditController::RemoveTag(range, tag);
    RefreshAfterTagging();
}

std::string PXTagEditController::GetLabel() const {
    std::string label = mLabel ? mLabel->text().toStdString() : std::string();
    PWStringUtils::Trim(label, "\t\r ");
    return label;
}

PWUUID PXTagEditController::GetChosenCategory() const {
    const int row = mLists->Categories().GetSelectedRow();
    return row >= 1 ? GetDisplayMgr().CategoryIdAt(row - 1) : PWUUID();
}

void PXTagEditController::UpdateButtons() {
    if (!mTagButton)
        return;
    const bool canTag = HasLabel() && mLists->Categories().GetSelectedRow() >= 1;
    mTagButton->setEnabled(canTag);
    mTagAllButton->setEnabled(canTag && mRangeLength < mScriptLength / 2);
}

bool PXTagEditController::OnCommand(int command) {
    if (command == TagCommand) {
        OnOK((QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
        return true;
    }
    if (command == TagAllCommand) {
        if (TagAll(GetLabel(), GetChosenCategory(), GetRangeText()))
            RefreshAfterTagging();
        return true;
    }
    return false;
}

void PXTagEditController::OnOK(bool keepOpen) {
    ApplyTagAndRecord(mTagRange, GetLabel(), GetChosenCategory());
    if (keepOpen)
        RefreshAfterTagging();
    else
        Hide();
}

void PXTagEditController::ApplyFromList() {
    ApplyTagAndRecord(mTagRange, GetLabel(), GetChosenCategory());
    RefreshAfterTagging();
}

void PXTagEditController::RefreshAfterTagging() {
    if (!GetPopover())
        return;
    ReloadTagList();
    FitToTags();
    mLists->ReloadReuseList();
    if (const PWScript* script = GetDisplayMgr().GetScript(); script && GetOwner() && IsShown()) {
        const QRect target = ToQRect(script->GetText()->GetRangeBounds(PWRangeSpec(mTagRange)));
        GetPopover()->Show(target, *GetOwner()->viewport(), PXPopoverPreferredEdge::Above, true, 0);
    }
}

PXTagDisplayMgr::PXTagDisplayMgr(PWSPWindow* window) : PWTagDisplayMgr(window) {
    SetEditController(std::make_unique<PXTagEditController>(*this));
}
