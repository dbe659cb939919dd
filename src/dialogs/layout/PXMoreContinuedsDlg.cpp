#include "dialogs/layout/PXMoreContinuedsDlg.h"

#include "dialogs/controls/PXFontButton.h"
#include "dialogs/controls/PXForm.h"

namespace {
constexpr int kMaxMarkLength = 16;
}

PXMoreContinuedsDlg::PXMoreContinuedsDlg(PWScript& script)
    : PXDialog("Mores and Continueds"), PWMoreContinuedDialog(script) {
    PXForm& dialogue = GetForm().AddGroup("Dialogue breaks");
    AddMark(dialogue, "Botto&m of page:", "Words below a broken speech", ContinuedMark::DialogueBottom);
    AddMark(dialogue, "&Top of next page:", "Words above a continued speech", ContinuedMark::DialogueTop);
    AddSwitch(dialogue, "A&utomatic Character Continueds", GetSettings().GetAutomaticCharacterContinueds(),
              &PWMoreContinued::SetAutomaticCharacterContinueds);

    PXForm& scenes = GetForm().AddGroup("Scene breaks");
    AddMark(scenes, "B&ottom of page:", "Words below a broken scene", ContinuedMark::SceneBottom);
    AddMark(scenes, "To&p of next page:", "Words above a continued scene", ContinuedMark::SceneTop);
    AddSwitch(scenes, "&CONTINUED (#)", GetSettings().GetContinuedNumber(), &PWMoreContinued::SetContinuedNumber);

    GetForm().AddGroup("Font").Add(new PXFontButton(GetSettings().GetFontSpec()));
}

void PXMoreContinuedsDlg::AddMark(PXForm& form, const QString& label, const QString& name, ContinuedMark mark) {
    auto* used = new QCheckBox(label);
    auto* words = new QLineEdit(QString::fromStdString(GetSettings().GetText(mark)));
    used->setChecked(GetSettings().GetFlag(mark));
    words->setMaxLength(kMaxMarkLength);
    words->setAccessibleName(name);
    form.addRow(used, words);
    connect(used, &QCheckBox::toggled, this, [this, mark](bool on) { GetSettings().SetFlag(mark, on); });
    connect(words, &QLineEdit::textChanged, this,
            [this, mark](const QString& text) { GetSettings().SetText(mark, text.toStdString()); });
}

void PXMoreContinuedsDlg::AddSwitch(PXForm& form, const QString& label, bool on, void (PWMoreContinued::*set)(bool)) {
    QCheckBox* box = form.Add(new QCheckBox(label));
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, [this, set](bool checked) { (GetSettings().*set)(checked); });
}
