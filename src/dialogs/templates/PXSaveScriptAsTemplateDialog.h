#pragma once

#include "dialogs/controls/PXDialog.h"

/// Asks where a new template is to go.
class PXSaveScriptAsTemplateDialog : public PXDialog {
public:
    enum class Answer { AddToMyTemplates, Save, Cancel };

    PXSaveScriptAsTemplateDialog(const QString& message, const QString& caption);

    [[nodiscard]] Answer Ask() { return Run() ? mAnswer : Answer::Cancel; }

private:
    QPushButton* AddAnswer(const QString& label, Answer answer);

    Answer mAnswer = Answer::Cancel;
};
