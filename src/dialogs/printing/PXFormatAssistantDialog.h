#pragma once

#include "core/messaging/PWObserver.h"
#include "printing/assistant/FormatAssistant.h"
#include "printing/assistant/PWProofreader.h"
#include "script/tags/PWTagModeStackToggle.h"

#include <QDialog>
#include <QPointer>

class PXForm;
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

class PXFormatAssistantFactory : public PWFormatAssistantFactory {
public:
    void ShowFormatAssistant() override;
    [[nodiscard]] PWPreScanAnswer RunPreScanDialog() override;

private:
    QPointer<PXFormatAssistantDialog> mWindow;
};
