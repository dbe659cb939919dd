#include "dialogs/find/PXGotoPage.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/find/FindControls.h"
#include "tables/keys/PageStrings.h"

#include <QListWidget>
#include <QStackedWidget>

namespace {

constexpr int kTargetListWidthInCharacters = 18;
constexpr int kTargetListHeightInLines = 8;

/// With each label above its control.
PXForm* MakeStackedForm(QWidget* owner) {
    auto* form = new PXForm(owner);
    form->setContentsMargins({});
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    return form;
}

} // namespace

PXGotoPage::PXGotoPage() : mTargets(new QListWidget), mPanels(new QStackedWidget) {
    auto* columns = new QHBoxLayout(this);
    PXForm* targets = MakeStackedForm(nullptr);
    columns->addLayout(targets);
    targets->Add("&Go to what:", mTargets);
    mTargets->setFixedSize(fontMetrics().averageCharWidth() * kTargetListWidthInCharacters,
                           fontMetrics().height() * kTargetListHeightInLines);

    columns->addWidget(mPanels, 1);
    AddPanel(Target::Page, "&Enter page number:");
    AddPanel(Target::Scene, "&Enter scene number:");
    AddPanel(Target::Paragraph, "&Select Element:");
    AddPanel(Target::Bookmark, "&Enter bookmark name:");
    AddPanel(Target::Revision, "&Enter revision name:");
    AddPanel(Target::HeaderLabel, "&Enter Label name:");

    mNextButton = MakeButton({}, [this] { Go(WalkDirection::Forward); });
    mPreviousButton = MakeButton("&Previous", [this] { Go(WalkDirection::Backward); });
    columns->addLayout(
        MakeButtonColumn({mNextButton, mPreviousButton, MakeButton("&Close", [this] { window()->close(); })}));

    connect(mTargets, &QListWidget::currentRowChanged, [this] { OnTargetChanged(); });
}

void PXGotoPage::AddPanel(Target target, const QString& label) {
    auto* panel = new QWidget;
    PXForm& form = *MakeStackedForm(panel);
    const bool isTyped = target == Target::Page || target == Target::Scene;
    mFields.push_back(form.Add(label, isTyped ? MakeTypedChoice() : new QComboBox));
    connect(mFields.back(), &QComboBox::editTextChanged, [this] { UpdateButtons(); });
    if (target != Target::Paragraph && target != Target::Revision)
        connect(mFields.back(), &QComboBox::activated, [this] {
            mChosen = true;
            UpdateButtons();
        });

    if (target == Target::Paragraph)
        mParagraphText = form.Add("&Enter paragraph text:", new QLineEdit);
    else if (target == Target::HeaderLabel)
        AddHeaderLabelButtons(form);
    mPanels->addWidget(panel);
}

void PXGotoPage::AddHeaderLabelButtons(PXForm& form) {
    const auto makeButton = [this](const QString& label, void (*edit)(int index)) {
        return MakeButton(label, [this, edit] {
            edit(GetField().currentIndex());
            OnTargetChanged();
        });
    };
    form.AddRow({}, {makeButton("&Delete", DeleteHeaderLabel), makeButton("&Change...", ChangeHeaderLabel)});
}

PWGotoDialog::Target PXGotoPage::GetSelectedTarget() const {
    return static_cast<Target>(std::max(mTargets->currentRow(), 0));
}

QComboBox& PXGotoPage::GetField() const {
    return *mFields.at(static_cast<std::size_t>(GetSelectedTarget()));
}

void PXGotoPage::OnSetActive() {
    RefreshAll();
    mNextButton->setDefault(true);
    if (QLineEdit* typed = GetField().lineEdit())
        typed->selectAll();
    GetField().setFocus();
}

void PXGotoPage::RefreshAll() {
    if (!isVisible())
        return;
    const std::vector<std::string> names = GetTargetNames();
    if (std::ssize(names) != mTargets->count()) {
        const QSignalBlocker silence(mTargets);
        mTargets->clear();
        for (const std::string& name : names)
            mTargets->addItem(QString::fromStdString(name));
        mTargets->setCurrentRow(0);
    }
    OnTargetChanged();
}

void PXGotoPage::OnTargetChanged() {
    QWidget* panel = GetField().parentWidget();
    if (mPanels->currentWidget() != panel)
        mChosen = false;
    mPanels->setCurrentWidget(panel);
    RefillChoices(GetField(), GetChoices(GetSelectedTarget()));
    UpdateButtons();
}

void PXGotoPage::UpdateButtons() {
    // A place typed or picked is gone to; only from the selection can the page step either way.
    const bool isTyped = GetField().isEditable() ? !GetField().currentText().isEmpty() : mChosen;
    const bool canGo = CanGoTo(GetSelectedTarget());
    mNextButton->setText(
        QString::fromStdString((isTyped ? strings::kGoToButton : strings::kGoToNextButton).GetString()));
    mNextButton->setEnabled(canGo);
    mPreviousButton->setEnabled(canGo && !isTyped);
}

void PXGotoPage::Go(WalkDirection direction) {
    PWGotoDialog::Go(GetSelectedTarget(), direction,
                     {.index = GetField().currentIndex(),
                      .name = GetField().currentText().toStdString(),
                      .words = mParagraphText->text().toStdString()});
}
