#include "dialogs/production/PXRevisionsDialog.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/controls/PXOrderedList.h"
#include "dialogs/production/PXRevisionSetDialog.h"
#include "platform/qt/PXConversions.h"
#include "script/text/PWSPText.h"

#include <cmath>

namespace {

constexpr int kDescriptionLines = 2;

} // namespace

PXRevisionsDialog::PXRevisionsDialog(PWSPText& text)
    : PXDialog("Revisions"), mModel(text), mRevisionMode(mModel.GetRevisionMode()),
      mShowPageColor(mModel.GetShowRevisionPageColor()), mShown(static_cast<int>(mModel.GetRevisionsShown())),
      mMarkPosition(mModel.GetRevisionPosition(), PWMeasurementUnit::Points),
      mSets(new PXOrderedList([this](int from, int to) {
          if (mModel.MoveRevision(from, to) != from)
              mAnalytics.LogEvent(PWRevDlgAnalytics::kDragReorderSet);
          ShowActiveSet();
      })),
      mActiveName(new QLabel) {
    GetForm().AddCheck("Revision &mode: mark changes with the active set", mRevisionMode);
    AddSetControls();
    AddDisplayControls(text);
    ShowSets(mModel.GetActiveRevision());
}

void PXRevisionsDialog::AddSetControls() {
    PXForm& form = GetForm().AddGroup("Revision Sets");
    mActiveName->setTextFormat(Qt::PlainText);
    form.Add("Active set:", mActiveName);
    mPrevious = MakeButton("&Previous Set",
                           [this] { Activate(mModel.GetActiveRevision() - 1, PWRevDlgAnalytics::kActivatePrevSet); });
    mNext = MakeButton("&Next Set",
                       [this] { Activate(mModel.GetActiveRevision() + 1, PWRevDlgAnalytics::kActivateNextSet); });
    form.AddRow({},
                {mPrevious, mNext, MakeButton("Acti&vate Selected", [this] { Activate(mSets->currentRow(), -1); })});

    NameControl(*form.Add(mSets), "Revision Sets");
    connect(
        mSets, &QListWidget::itemDoubleClicked, this,
        [this] { Activate(mSets->currentRow(), PWRevDlgAnalytics::kDblClkActivate); }, Qt::QueuedConnection);
    mAdd = MakeButton("&Add...", [this] { AddSet(); });
    form.AddRow({},
                {mAdd, MakeButton("&Edit...", [this] { EditSet(); }), MakeButton("&Delete", [this] { DeleteSet(); }),
                 mSets->MakeMoveButton("Move &Up", -1), mSets->MakeMoveButton("Move Do&wn", 1)});
}

void PXRevisionsDialog::AddDisplayControls(const PWSPText& text) {
    PXForm& form = GetForm().AddGroup("Display");
    QStringList titles;
    for (const PWRevisionsShownOption& option : kRevisionsShownOptions)
        titles.append(ToQString(option.title));
    QComboBox* shown = form.AddChoice("&Text and marks:", titles, mShown);
    QLabel* description = form.Add(" ", new QLabel);
    description->setAlignment(Qt::AlignTop);
    description->setMinimumHeight(kDescriptionLines * fontMetrics().lineSpacing());
    const auto describe = [this, description] {
        description->setText(ToQString(kRevisionsShownOptions.at(mShown).description));
    };
    connect(shown, &QComboBox::currentIndexChanged, description, describe);
    describe();

    const int pageWidth = std::max(text.GetPageAreaRect().width, mModel.GetRevisionPosition());
    form.Add("Mark &location:", new PXMeasurementCtrl(mMarkPosition, PWMeasurement(),
                                                      PWMeasurement(pageWidth, PWMeasurementUnit::Points)));
    form.AddCheck("&Show page colors", mShowPageColor);
}

void PXRevisionsDialog::ShowSets(int selected) {
    mSets->clear();
    for (const PWRevisionObject& set : mModel.GetRevisionList()) {
        const QString label = ToQString(set.GetName() + "   " + set.GetRevisionString());
        auto* item = new QListWidgetItem(PXRevisionSetDialog::MakePaperIcon(set.GetPageColor()),
                                         set.IsFullDraft() ? label + "   (full draft)" : label, mSets);
        // Each set reads in the colour that its revised text takes, as its paper shows in the swatch.
        if (set.GetColor() != PWColor::kUnset)
            item->setForeground(ToQColor(set.GetColor()));
        if (mSets->row(item) == mModel.GetActiveRevision()) {
            QFont bold = mSets->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    mSets->setCurrentRow(std::min(selected, mSets->count() - 1));
    mAdd->setEnabled(mModel.CanAddRevision());
    ShowActiveSet();
}

void PXRevisionsDialog::ShowActiveSet() {
    mActiveName->setText(ToQString(mModel.GetActiveRevisionName()));
    mPrevious->setEnabled(mModel.GetActiveRevision() > 0);
    mNext->setEnabled(mModel.GetActiveRevision() + 1 < mModel.GetRevisionCount());
}

void PXRevisionsDialog::Activate(int index, int event) {
    if (!mModel.SetActiveRevision(index))
        return;
    if (event >= 0)
        mAnalytics.LogEvent(event);
    ShowSets(index);
}

void PXRevisionsDialog::AddSet() {
    if (!mModel.NewRevision())
        return;
    if (PXRevisionSetDialog(mModel.GetRevisionList().back()).Run())
        mAnalytics.LogEvent(PWRevDlgAnalytics::kAddSet);
    else
        mModel.GetRevisionList().pop_back();
    ShowSets(mModel.GetRevisionCount() - 1);
}

void PXRevisionsDialog::EditSet() {
    const int row = mSets->currentRow();
    if (PXRevisionSetDialog(mModel.GetRevisionList().at(row)).Run()) {
        mAnalytics.LogEvent(PWRevDlgAnalytics::kEditSet);
        ShowSets(row);
    }
}

void PXRevisionsDialog::DeleteSet() {
    if (const int row = mSets->currentRow(); mModel.DeleteRevision(row)) {
        mAnalytics.LogEvent(PWRevDlgAnalytics::kDeleteSet);
        ShowSets(row);
    }
}

bool PXRevisionsDialog::OnOK() {
    const int markPosition = static_cast<int>(std::lround(mMarkPosition.GetAsPoints()));
    if (mRevisionMode != mModel.GetRevisionMode())
        mAnalytics.LogEvent(PWRevDlgAnalytics::kModeOnOff);
    if (mShowPageColor != mModel.GetShowRevisionPageColor())
        mAnalytics.LogEvent(PWRevDlgAnalytics::kPageColorsOnOff);
    if (mShown != static_cast<int>(mModel.GetRevisionsShown()))
        mAnalytics.LogTextAndMarkSelection(mShown);
    if (markPosition != mModel.GetRevisionPosition())
        mAnalytics.LogEvent(PWRevDlgAnalytics::kChangeMarkLoc);
    mModel.SetRevisionMode(mRevisionMode);
    mModel.SetShowRevisionPageColor(mShowPageColor);
    mModel.SetRevisionsShown(static_cast<PWRevisionsShown>(mShown));
    mModel.SetRevisionPosition(markPosition);
    mModel.SaveRevisions();
    mAnalytics.ApplyEvents();
    return true;
}
