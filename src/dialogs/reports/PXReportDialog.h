#pragma once

#include "dialogs/controls/PXDialog.h"
#include "platform/qt/PXConversions.h"
#include "reports/PWReportDialog.h"

#include <QComboBox>
#include <QLabel>

class PWSPDocument;

/// The window of a report dialog: a bold heading over the report's own controls. OK makes the report while the
/// dialog is still open, and a report that fails is shown to the user; the choices stay saved either way.
class PXReportDialog : public PXDialog {
public:
    PXReportDialog(const QString& title, const QString& heading);

protected:
    /// The heading's mnemonic goes to the control, which takes the heading's words as its name.
    void SetHeadingBuddy(QWidget& control);
    /// A drop-down list that cannot be typed into.
    QComboBox* AddList(const QString& label);
    /// Runs the report of the dialog; false when it threw, which has then been told.
    static bool MakeReport(PWReportDialog& dialog);

    static void AddListText(QComboBox& list, const std::string& text);
    /// Selects nothing when no item reads exactly so.
    static void SelectListText(QComboBox& list, const std::string& text);
    [[nodiscard]] static std::string GetSelectedListText(const QComboBox& list);

private:
    QLabel* mHeading;
};

/// The layer of the dialogs with a font list, over the report's own half T.
template <class T>
class PXReportDialogWithFontCombo : public PXReportDialog, public T {
public:
    PXReportDialogWithFontCombo(const QString& title, const QString& heading, int commandId, PWSPDocument& document)
        : PXReportDialog(title, heading), T(commandId, document) {}

    void AddFontName(const std::string& name) override { AddListText(*FontList(), name); }
    void SelectFontName(const std::string& name) override { SelectListText(*FontList(), name); }
    [[nodiscard]] std::string GetSelectedFontName() const override { return GetSelectedListText(*mFonts); }

protected:
    /// Where the font list stands among the dialog's controls. Made on first use, so that loading finds it.
    void AddFontList() { FontList(); }
    bool OnOK() override { return MakeReport(*this) || true; }

private:
    QComboBox* FontList() {
        if (!mFonts)
            mFonts = AddList("&Font:");
        return mFonts;
    }

    QComboBox* mFonts = nullptr;
};

/// The layer of the dialogs that also have a sort list.
template <class T>
class PXReportDialogWithSortCombo : public PXReportDialogWithFontCombo<T> {
public:
    using PXReportDialogWithFontCombo<T>::PXReportDialogWithFontCombo;

    void AddSortText(const std::string& text) override { PXReportDialog::AddListText(*SortList(), text); }
    void SelectSortText(const std::string& text) override { PXReportDialog::SelectListText(*SortList(), text); }
    [[nodiscard]] std::string GetSelectedSortText() const override {
        return PXReportDialog::GetSelectedListText(*mSort);
    }

protected:
    void AddSortList(const QString& label) {
        mSortLabel = label;
        SortList();
    }

private:
    QComboBox* SortList() {
        if (!mSort)
            mSort = this->AddList(mSortLabel);
        return mSort;
    }

    QString mSortLabel = "&Sort report by:";
    QComboBox* mSort = nullptr;
};
