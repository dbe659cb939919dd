#include "dialogs/printing/PXPrintScriptDlg.h"

#include "dialogs/controls/PXDialog.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/printing/PXPrinterGroup.h"
#include "dialogs/printing/PrintColorControls.h"
#include "dialogs/printing/SaveAsPDF.h"
#include "document/PWSPDocument.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/prefs/PWPrintSettings.h"
#include "platform/qt/print/PXPrintSpec.h"
#include "platform/qt/ui/PXApp.h"
#include "printing/pdf/PWPDFExportObject.h"
#include "printing/script/PageSelection.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/revisions/PWRevisionMgr.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class ScriptPrintWindow : public PXDialog {
public:
    ScriptPrintWindow(PWSPDocument& document, PXPrintSpec& spec);

private:
    void AddRange(PXForm& form);
    QLineEdit* AddRangeChoice(PXForm& form, QRadioButton* radio);
    void AddRevisionChoice(PXForm& form);
    void AddSides(PXForm& form);
    void AddOptions(PXForm& form);

    void ScrollIfTallerThanMainWindow();
    bool OnOK() override;
    void PrintToPDF();
    [[nodiscard]] bool CheckRange();
    void StoreSettings();

    PWSPDocument& mDocument;
    PXPrintSpec& mSpec;
    PWPrintSettings mSettings;
    int mWhichPages = 0;
    int mRevisionMode = 0;
    bool mScans = PWPrintSettings::GetRunFormatAssistant();
    PXPrinterGroup mPrinter;
    QRadioButton* mAll = new QRadioButton("&All");
    QRadioButton* mByPage = new QRadioButton("Pa&ge:");
    QRadioButton* mByScene = new QRadioButton("S&cene:");
    QLineEdit* mPages = nullptr;
    QLineEdit* mScenes = nullptr;
    QComboBox* mRevisionSets = new QComboBox;
    QComboBox* mCharacters = new QComboBox;
};

ScriptPrintWindow::ScriptPrintWindow(PWSPDocument& document, PXPrintSpec& spec)
    : PXDialog("Print Script"), mDocument(document), mSpec(spec), mPrinter(GetForm(), spec, true) {
    mSettings.LoadPreferences();
    mWhichPages = static_cast<int>(mSettings.whichPages);
    mRevisionMode = static_cast<int>(mSettings.revisionMode);

    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    AddRange(columns[0]->AddGroup("Print range"));
    AddRevisionChoice(columns[0]->AddGroup("Revised pages"));
    AddSides(columns[0]->AddGroup("Sides"));
    AddOptions(columns[1]->AddGroup("Options"));
    AddPrintColorControls(*columns[1], mSettings);

    AddButton("Print to P&DF...", [this] { PrintToPDF(); });
    GetOKButton()->setEnabled(mPrinter.HasPrinter());
    ScrollIfTallerThanMainWindow();
}

void ScriptPrintWindow::ScrollIfTallerThanMainWindow() {
    const QWidget* main = PXApp::GetMainWnd();
    if (!main || sizeHint().height() <= main->height())
        return;
    auto& rows = static_cast<QBoxLayout&>(*layout());
    rows.removeItem(&GetForm());
    GetForm().setParent(nullptr);
    auto* content = new QWidget;
    content->setLayout(&GetForm());
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    rows.insertWidget(0, scroller, 1);
    const int width = content->sizeHint().width() + scroller->verticalScrollBar()->sizeHint().width();
    resize(std::max(width, sizeHint().width()), main->height());
}

void ScriptPrintWindow::AddRange(PXForm& form) {
    form.Add(mAll)->setChecked(true);
    mPages = AddRangeChoice(form, mByPage);
    mScenes = AddRangeChoice(form, mByScene);
    form.AddChoice("Pr&int:", {"Odds & Evens", "Odd pages only", "Even pages only"}, mWhichPages);
}

QLineEdit* ScriptPrintWindow::AddRangeChoice(PXForm& form, QRadioButton* radio) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText("(e.g. 1, 3, 5-12)");
    NameControl(*edit, radio->text());
    form.addRow(radio, edit);
    connect(edit, &QLineEdit::textEdited, [radio] { radio->setChecked(true); });
    connect(radio, &QRadioButton::clicked, [edit] { edit->setFocus(); });
    connect(mAll, &QRadioButton::clicked, edit, &QLineEdit::clear);
    return edit;
}

void ScriptPrintWindow::AddRevisionChoice(PXForm& form) {
    PWRevisionMgr& revisions = mDocument.GetScriptText()->GetRevisionMgr();
    const std::string active = GetActiveRevisionSetName(revisions);
    FillComboBox(*mRevisionSets, *revisions.GetRevisions(), &PWRevisionObject::GetName);
    mRevisionSets->setCurrentText(QString::fromStdString(active));

    const std::vector<QRadioButton*> radios =
        form.AddRadios({"Entire range", "Revision set", "Revised pages only", "Unrevised pages only"}, mRevisionMode);
    form.Add("&Set:", mRevisionSets);
    EnableWhileChecked(radios[static_cast<int>(PWPrintSettings::RevisionMode::OneRevisionSet)], {mRevisionSets});
}

void ScriptPrintWindow::AddSides(PXForm& form) {
    const PWCastList cast = PWSceneCharacterUtils(*mDocument.GetScript()).GetAllCharacters();
    mCharacters->addItem({});
    FillComboBox(*mCharacters, PWSceneCharacterUtils::GetNames(cast), {}, true);
    mCharacters->model()->sort(0);
    form.Add("C&haracter Name:", mCharacters);
    form.AddCheck("Print character na&me on page", mSettings.characterNameOnPage);
}

void ScriptPrintWindow::AddOptions(PXForm& form) {
    form.AddCheck("Incl&ude title page", mSettings.titlePage);
    form.AddCheck("Bac&k to front", mSettings.backwards);
    form.AddCheck("Scan for &format errors", mScans);
}

bool ScriptPrintWindow::OnOK() {
    if (!CheckRange())
        return false;
    StoreSettings();
    mPrinter.Store();
    return true;
}

void ScriptPrintWindow::PrintToPDF() {
    if (!CheckRange())
        return;
    const std::optional<PWFileSpec> file = AskForPDFFile(mDocument);
    if (!file)
        return;
    StoreSettings();
    if (TryToExport(PWSPToPDFExportObject(mSettings.titlePage, mSettings.preserveColors), mDocument, *file))
        reject();
}

bool ScriptPrintWindow::CheckRange() {
    if (!mByPage->isChecked())
        return true;
    const PWSPText& text = *mDocument.GetScriptText();
    const PWPageNavigator pages(text.CountPages(), false, mPages->text().toStdString(), text);
    if (pages.GetErrorText().empty())
        return true;
    PWDialogFactory::Message(pages.GetErrorText());
    RevealControl(*mPages);
    return false;
}

void ScriptPrintWindow::StoreSettings() {
    PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    settings = mSettings;
    settings.SetCharacterSides(mCharacters->currentText().toStdString());
    settings.characterNameOnPage = mSettings.characterNameOnPage && !mCharacters->currentText().isEmpty();
    settings.revisionSetName = mRevisionSets->currentText().toStdString();
    settings.whichPages = PWPrintSettings::NormalizeWhichPages(mWhichPages);
    settings.revisionMode = static_cast<PWPrintSettings::RevisionMode>(mRevisionMode);
    settings.sceneRange = mByScene->isChecked();
    settings.SavePreferences();
    PWPrintSettings::SetRunFormatAssistant(mScans);
    mSpec.SetPageRange(mAll->isChecked() ? std::string()
                                         : (settings.sceneRange ? mScenes : mPages)->text().toStdString());
}

} // namespace

bool PXPrintScriptDlg::DoModalWithPageCount(const std::shared_ptr<PWPrintSpecImp>& spec, int /*pageCount*/) {
    return ScriptPrintWindow(mDocument, dynamic_cast<PXPrintSpec&>(*spec)).Run();
}
