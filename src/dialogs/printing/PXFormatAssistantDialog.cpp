#include "dialogs/printing/PXFormatAssistantDialog.h"

#include "core/messaging/PWNotificationCenter.h"
#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QTimer>

namespace {

constexpr char kTitle[] = "Format Assistant";
constexpr int kLongestMessage = 64;

constexpr std::pair<FormatRule, const char*> kRuleLabels[] = {
    {FormatRule::LeadingSpace, "An element should not start with a &blank space"},
    {FormatRule::EmptyParagraph, "An element should not be &empty"},
    {FormatRule::CharacterWithoutDialogue, "A character should have &dialogue"},
    {FormatRule::SameCharacterTwice, "A character should not have &two consecutive dialogues"},
    {FormatRule::DialogueWithoutCharacter, "A character should &precede a dialogue"},
};

PWScript* GetActiveScript() {
    return PWDisplayMgr::GetInstance()->GetActiveScript();
}

} // namespace

PXFormatAssistantDialog::PXFormatAssistantDialog(QWidget* parent)
    : QDialog(parent), mViolation(new QLineEdit), mCorrection(new QLineEdit) {
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new PXForm(this);
    form->Add("Rule violation:", mViolation)->setReadOnly(true);
    form->Add("Correction:", mCorrection)->setReadOnly(true);
    mCorrection->setMinimumWidth(fontMetrics().averageCharWidth() * kLongestMessage);
    AddRules(form->AddGroup("Rules"));
    AddButtons(*form);
    PXApp::HandKeyboardBack(*this);
    pw::Notifications().AddObserver(this, notifications::kActiveDocumentChanged);
}

void PXFormatAssistantDialog::AddRules(PXForm& form) {
    for (const auto& [rule, label] : kRuleLabels) {
        QCheckBox* box = form.Add(new QCheckBox(label));
        box->setChecked(mProofreader.IsRuleOn(rule));
        connect(box, &QCheckBox::toggled, [this, rule](bool on) {
            mProofreader.SetRuleOn(rule, on);
            ShowViolation();
        });
    }
}

void PXFormatAssistantDialog::AddButtons(PXForm& form) {
    mFix = MakeButton("&Fix", [this] {
        mProofreader.Fix();
        ShowNextViolation();
    });
    mNext = MakeButton("&Next", [this] { ShowNextViolation(); });
    mIgnore = MakeButton("&Ignore", [this] {
        mProofreader.IgnoreThis();
        ShowNextViolation();
    });
    form.AddRow({}, {mFix, mNext, mIgnore, MakeButton("&Options...", RunFormatAssistantOptionsDialog),
                     MakeButton("&Close", [this] { close(); })});
    mFix->setDefault(true);
}

void PXFormatAssistantDialog::FollowActiveScript() {
    const PWScript* script = GetActiveScript();
    mProofreader.SetText(script ? script->GetSharedText() : nullptr);
}

void PXFormatAssistantDialog::ShowNextViolation() {
    FollowActiveScript();
    PWTextDisplay* display = PWDisplayMgr::GetInstance()->GetActiveDocumentTextDisplay();
    if (mProofreader.FindNextProblem() && display)
        display->SetSelectionAndReveal(RevealMode::WithMargin, PWSelectionRangeSpec());
    ShowViolation();
}

void PXFormatAssistantDialog::ShowViolation() {
    mViolation->setText(ToQString(mProofreader.GetMessage()));
    mCorrection->setText(ToQString(mProofreader.GetFixDescription()));
    mFix->setEnabled(mProofreader.CanFix());
    mIgnore->setEnabled(mProofreader.HasReportableProblem());
    mNext->setEnabled(GetActiveScript() != nullptr);
}

void PXFormatAssistantDialog::Reset() {
    mProofreader.Reset();
    ShowViolation();
}

void PXFormatAssistantDialog::Notify(const PWNotification& /*notification*/) {
    FollowActiveScript();
    Reset();
}

void PXFormatAssistantDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    // While another window is in front, the script may change under the problem shown.
    if (!isActiveWindow())
        return Reset();
    FollowActiveScript();
    mProofreader.CheckCurrentParagraph();
    ShowViolation();
}

void PXFormatAssistantFactory::ShowFormatAssistant() {
    QWidget* mainWindow = PXApp::GetMainWnd();
    QTimer::singleShot(0, mainWindow, [this, mainWindow] {
        delete mWindow;
        mWindow = new PXFormatAssistantDialog(mainWindow);
        mWindow->ShowNextViolation();
        // The window is worked from the keys: it takes them as it shows, as a window that opens in front does.
        mWindow->show();
        mWindow->raise();
        mWindow->activateWindow();
    });
}

std::unique_ptr<PWFormatAssistantOptionsDialogImp> PXFormatAssistantFactory::CreateOptionsDialog() {
    return std::make_unique<PXFormatAssistantOptionsDialog>();
}

std::unique_ptr<PWPreScanDialogImp> PXFormatAssistantFactory::CreatePreScanDialog() {
    return std::make_unique<PXPreScanDialog>();
}

PXFormatAssistantOptionsDialog::PXFormatAssistantOptionsDialog()
    : PXDialog("Format Assistant Options"),
      mScanBox(GetForm().AddCheck("&Scan for format errors before printing", mScan)),
      mAskBox(GetForm().AddCheck("Always &ask me before printing", mAsk)) {}

int PXFormatAssistantOptionsDialog::RunModal() {
    return Run() ? 0 : 1;
}

void PXFormatAssistantOptionsDialog::SetScanBeforePrinting(bool scan) {
    mScanBox->setChecked(scan);
    mScan = scan;
}

void PXFormatAssistantOptionsDialog::SetAskBeforePrinting(bool ask) {
    mAskBox->setChecked(ask);
    mAsk = ask;
}

PXPreScanDialog::PXPreScanDialog() : PXDialog(kTitle) {
    PXForm& form = GetForm();
    form.AddText(
        "Format Assistant can scan your script for any format errors so you can correct them before printing.  "
        "What do you want to do?");
    connect(form.Add(new QCheckBox("&Do not ask me this again but always scan before printing.")), &QCheckBox::toggled,
            this, [this](bool checked) { OnAlwaysScanClicked(checked); });
    connect(form.Add(new QCheckBox("Turn Format Assistant &off")), &QCheckBox::toggled, this,
            [this](bool checked) { OnTurnOffClicked(checked); });
    GetOKButton()->setText("&Scan Now");
    QPushButton* printNow = findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
    printNow->setText("&Print Now");
    printNow->setIcon({});
}
