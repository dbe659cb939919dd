#include "dialogs/production/PXSceneNumbersDialog.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/options/DocumentPages.h"
#include "dialogs/production/PWSceneNumbersDialog.h"
#include "document/PWSPDocument.h"
#include "platform/qt/PXConversions.h"
#include "tables/keys/PageStrings.h"

namespace {

/// What to number, how, and from where.
class PXNumbersNumbersPage : public PXSheetPage {
public:
    explicit PXNumbersNumbersPage(PWSPDocument& document)
        : PXSheetPage("Numbers"), mChoices(document), mScheme(static_cast<int>(mChoices.scheme)) {
        QStringList elements;
        for (const std::string& name : mChoices.GetElementNames())
            elements.append(ToQString(name));
        QComboBox* element = GetForm().AddChoice("&Element:", elements, mChoices.elementIndex);
        connect(element, &QComboBox::currentIndexChanged, this, [this] { FillRestartElements(); });
        QRadioButton* numbers = GetForm().AddRadios({"N&umber/Renumber", "&Remove Numbers"}, mAction).front();
        EnableWhileChecked(numbers, {GetForm().Add(MakeNumberingControls())});
    }

    void Apply() override {
        mChoices.removes = mAction != 0;
        mChoices.scheme = static_cast<SceneNumberScheme>(mScheme);
        mChoices.restartElementName = mRestartElement->currentText().toStdString();
        mChoices.Apply();
    }

private:
    QWidget* MakeNumberingControls() {
        auto* controls = new QWidget;
        auto* form = new PXForm(controls);
        form->setContentsMargins({});
        form->AddEdit("&Starting number:", mChoices.startingNumber);
        form->AddCheck("&Number from current scene", mChoices.fromCurrentScene);
        form->AddCheck("&Keep existing numbers", mChoices.keepExisting);

        QCheckBox* restart = MakeCheck("Restart numbering every:", mChoices.restart);
        form->addRow(restart, mRestartElement);
        NameControl(*mRestartElement, restart->text());
        EnableWhileChecked(restart, {mRestartElement});
        connect(restart, &QCheckBox::toggled, this, [this] { FillRestartElements(); });

        form->AddGroup("Numbering Scheme:").AddRadios({"1A: 1, 1A, 2, 3", "A2: 1, A2, 2, 3"}, mScheme);
        return controls;
    }

    void FillRestartElements() {
        mRestartElement->clear();
        FillComboBox(*mRestartElement, mChoices.GetRestartElementNames());
    }

    PWSceneNumbersDialog mChoices;
    int mAction = 0;
    int mScheme;
    QComboBox* mRestartElement = new QComboBox;
};

} // namespace

PXSceneNumbersDialog::PXSceneNumbersDialog(PWSPDocument& document)
    : PXPropertySheet(ToQString(strings::kSceneNumbersTitle.GetString())) {
    AddPage(new PXNumbersNumbersPage(document));
    AddPage(new PXNumbersOptionsPage(*document.GetScriptText()));
}
