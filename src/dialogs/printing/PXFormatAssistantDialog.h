#pragma once

#include "core/messaging/PWObserver.h"
#include "dialogs/controls/PXDialog.h"
#include "printing/assistant/FormatAssistant.h"
#include "printing/assistant/PWProofreader.h"
#include "script/tags/PWTagModeStackToggle.h"

#include <QDialog>
#include <QPointer>

class PXForm;
class QCheckBox;
class QLineEdit;

/// The window that stays beside the script in front and shows its format problems, one after the other.
class PXFormatAssistantDialog : public QDialog, public PWObserver {
public:
    /// It deletes itself when it closes.
    explicit PXFormatAssistantDialog(QWidget* parent);

    void ShowNextViolation();
    void Notify(const PWNotification& notification) override;

private:
    void AddRules(PXForm& form);
    void AddButtons(PXForm& form);
    void FollowActiveScript();
    void Reset();
    void ShowViolation();
    void changeEvent(QEvent* event) override;

    PWProofreader mProofreader;
    PWTagModeStackToggle mTagModeOff;
    QLineEdit* mViolation;
    QLineEdit* mCorrection;
    QPushButton* mFix = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mIgnore = nullptr;
};

/// The assistant's two print switches, kept as the boxes are clicked.
class PXFormatAssistantOptionsDialog : public PXDialog, public PWFormatAssistantOptionsDialogImp {
public:
    PXFormatAssistantOptionsDialog();

    [[nodiscard]] int RunModal() override;
    void SetScanBeforePrinting(bool scan) override;
    void SetAskBeforePrinting(bool ask) override;
    [[nodiscard]] bool GetScanBeforePrinting() const override { return mScan; }
    [[nodiscard]] bool GetAskBeforePrinting() const override { return mAsk; }

private:
    bool mScan = false;
    bool mAsk = false;
    QCheckBox* mScanBox;
    QCheckBox* mAskBox;
};

/// Asked before printing. Its boxes count whichever button closes it.
class PXPreScanDialog : public PXDialog, public PWPreScanDialogImp {
public:
    PXPreScanDialog();

    [[nodiscard]] int RunModal() override { return Run() ? 0 : 1; }
    [[nodiscard]] bool GetAlwaysScan() const override { return mAlwaysScan; }
    [[nodiscard]] bool GetTurnOffFormatAssistant() const override { return mTurnOff; }

private:
    void OnAlwaysScanClicked(bool checked) { mAlwaysScan = checked; }
    void OnTurnOffClicked(bool checked) { mTurnOff = checked; }

    bool mAlwaysScan = false;
    bool mTurnOff = false;
};

class PXFormatAssistantFactory : public PWFormatAssistantFactory {
public:
    void ShowFormatAssistant() override;
    [[nodiscard]] std::unique_ptr<PWFormatAssistantOptionsDialogImp> CreateOptionsDialog() override;
    [[nodiscard]] std::unique_ptr<PWPreScanDialogImp> CreatePreScanDialog() override;

private:
    QPointer<PXFormatAssistantDialog> mWindow;
};
