#include "dialogs/voices/VoicePageControls.h"

#include "dialogs/controls/PXForm.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/qt/PXConversions.h"
#include "speech/PWSpeechEditNarratorPanel.h"
#include "speech/PWSpeechOutput.h"
#include "speech/PWTextToSpeechEngine.h"

namespace pw::voices {

QListWidget* AddListUnderLabel(PXForm& form, const QString& label) {
    auto* list = new QListWidget;
    auto* caption = new QLabel(label);
    caption->setBuddy(list);
    NameControl(*list, label);
    form.Add(caption);
    form.Add(list);
    return list;
}

void FillActorList(QListWidget& list, const std::vector<PWActor>& actors) {
    list.clear();
    for (const PWActor& actor : actors)
        list.addItem(ToQString(actor.GetName()));
}

int FindEntry(const QListWidget& list, const std::string& name) {
    const QString wanted = ToQString(name);
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void SpeakPreview(const std::string& actorName, const PWVoiceSpec& voice) {
    PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine();
    if (!engine)
        return;
    // As Play does: a voice that nobody could hear is not tried in silence.
    if (const std::string silence = engine->GetSilenceReason(); !silence.empty()) {
        PWDialogFactory::Message(kPreviewCannotBeHeard, silence, DialogChoices::OK, kWarningDialogType);
        return;
    }
    engine->SpeakText(pw::speech::MakePreviewGreeting(actorName), voice, nullptr);
}

} // namespace pw::voices
