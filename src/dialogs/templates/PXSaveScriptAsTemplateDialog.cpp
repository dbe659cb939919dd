#include "dialogs/templates/PXSaveScriptAsTemplateDialog.h"

#include "dialogs/controls/PXForm.h"

PXSaveScriptAsTemplateDialog::PXSaveScriptAsTemplateDialog(const QString& message, const QString& caption)
    : PXDialog("Penwick", Buttons::Cancel) {
    QFont bold = font();
    bold.setBold(true);
    GetForm().AddText(message)->setFont(bold);
    GetForm().AddText(caption);
    QPushButton* add = AddAnswer("Add to My Templates...", Answer::AddToMyTemplates);
    AddAnswer("Save...", Answer::Save);
    add->setDefault(true);
    add->setFocus();
}

QPushButton* PXSaveScriptAsTemplateDialog::AddAnswer(const QString& label, Answer answer) {
    QPushButton* button = AddButton(label, [this, answer] {
        mAnswer = answer;
        accept();
    });
    button->setAutoDefault(true);
    return button;
}
