#pragma once

#include "core/values/PWMeasurement.h"
#include "dialogs/controls/PXDialog.h"
#include "dialogs/production/PWRevDlgAnalytics.h"
#include "dialogs/production/PWRevisionsDialog.h"

class PXOrderedList;
class QLabel;

/// The script's revision sets, the active one among them, and how revisions show. The script changes on OK.
class PXRevisionsDialog : public PXDialog {
public:
    explicit PXRevisionsDialog(PWSPText& text);

private:
    void AddSetControls();
    void AddDisplayControls(const PWSPText& text);
    void ShowSets(int selected);
    void ShowActiveSet();
    void AddSet();
    void EditSet();
    void DeleteSet();
    /// The event, unless negative, is logged when the set is made active.
    void Activate(int index, int event);
    bool OnOK() override;

    PWRevisionsDialog mModel;
    PWRevDlgAnalytics mAnalytics;
    bool mRevisionMode;
    bool mShowPageColor;
    int mShown;
    PWMeasurement mMarkPosition;

    PXOrderedList* mSets;
    QLabel* mActiveName;
    QPushButton* mPrevious = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mAdd = nullptr;
};
