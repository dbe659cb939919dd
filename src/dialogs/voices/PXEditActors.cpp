#include "dialogs/voices/PXEditActors.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/voices/VoicePageControls.h"
#include "platform/qt/PXConversions.h"
#include "speech/PWSpeechEditNarratorPanel.h"
#include "speech/PWTextToSpeechEngine.h"
#include "tables/keys/SpeechStrings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

using namespace pw::voices;

namespace {

constexpr int kScaleTop = 4;

/// A track of the five steps of a scale, its ends labelled, in a group that names it.
QSlider* AddScale(PXForm& form, const QString& title, const QString& low, const QString& high) {
    PXForm& group = form.AddGroup(title);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, kScaleTop);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    NameControl(*slider, title);
    group.AddRow({}, {new QLabel(low), slider, new QLabel(high)});
    return slider;
}

} // namespace

PXEditActors::PXEditActors(std::vector<PWActor>& actors)
    : PXSheetPage("Actors"), mActors(actors), mCurrent(actors.empty() ? -1 : 0) {
    PXForm& form = GetForm();
    mName = form.Add("N&ame:", new QLineEdit);
    mName->setMaxLength(kMaxNameLength);
    const std::vector<PXForm*> columns = form.AddColumns(2);
    mActorList = AddListUnderLabel(*columns[0], "A&ctors:");
    mNew = MakeButton("&New", [this] { OnNew(); });
    mDelete = MakeButton("&Delete", [this] { OnDelete(); });
    columns[0]->AddRow({}, {mNew, mDelete});
    mVoice = columns[1]->Add("&Voice:", new QComboBox);
    mPitch = AddScale(*columns[1], "Pi&tch", "Low", "High");
    mSpeed = AddScale(*columns[1], "&Speed", "Slow", "Fast");
    mPreview = columns[1]->Add(MakeButton("&Preview", [this] { Preview(); }));

    if (const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine()) {
        for (const std::string& id : engine->GetVoices(PWVoiceSpec::Gender::All, PWVoiceSpec::Age::All))
            mVoice->addItem(ToQString(engine->GetVoiceName(id)));
    }
    FillActorList(*mActorList, mActors);
    if (!mActors.empty())
        mActorList->setCurrentRow(0);
    UpdateControls();

    connect(mActorList, &QListWidget::currentRowChanged, this, &PXEditActors::OnActorChanged);
    connect(mName, &QLineEdit::textEdited, this, [this] { Save(); });
}

bool PXEditActors::DoDataExchange(Direction direction) {
    if (direction == Direction::ToControls)
        Load();
    else
        Save();
    return true;
}

void PXEditActors::UpdateControls() {
    mCurrent = mActorList->currentRow();
    const bool current = HasCurrent();
    for (QWidget* control : std::initializer_list<QWidget*>{mPitch, mSpeed, mName, mVoice, mPreview, mDelete})
        control->setEnabled(current);
    // A scale's title and the words at its ends grey with it.
    for (QSlider* scale : {mPitch, mSpeed})
        scale->parentWidget()->setEnabled(current);
    if (!current)
        mName->clear();
    else
        mName->setFocus();
    Load();
}

void PXEditActors::Load() {
    if (!HasCurrent())
        return;
    const PWActor& actor = mActors[mCurrent];
    const QSignalBlocker quietVoice(mVoice);
    const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine();
    const QString voiceName = engine ? ToQString(engine->GetVoiceName(actor.GetVoiceSpec().GetID())) : QString();
    // The first voice that begins with the name; an unknown voice gives no name, and so the first voice.
    const int voice = mVoice->findText(voiceName, Qt::MatchStartsWith);
    mVoice->setCurrentIndex(voice >= 0 ? voice : (mVoice->count() > 0 ? 0 : -1));
    mSpeed->setValue(static_cast<int>(actor.GetVoiceSpec().GetSpeed()));
    mPitch->setValue(static_cast<int>(actor.GetVoiceSpec().GetPitch()));
    // The limit is on typing: a longer name that another program wrote is shown and kept whole, not cut short.
    const QString name = ToQString(actor.GetName());
    mName->setMaxLength(std::max(kMaxNameLength, static_cast<int>(name.size())));
    mName->setText(name);
    mName->selectAll();
}

PWVoiceSpec PXEditActors::GetVoiceSpecFromControls() const {
    PWVoiceSpec spec;
    if (const PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine()) {
        const std::string id = engine->GetVoiceIDFromName(mVoice->currentText().toStdString());
        spec.SetID(id);
        spec.SetGender(engine->GetVoiceGender(id));
        spec.SetAge(engine->GetVoiceAge(id));
    }
    spec.SetSpeed(static_cast<PWVoiceSpec::Speed>(mSpeed->value()));
    spec.SetPitch(static_cast<PWVoiceSpec::Pitch>(mPitch->value()));
    return spec;
}

void PXEditActors::Save() {
    if (!HasCurrent())
        return;
    PWActor& actor = mActors[mCurrent];
    const QString name = mName->text();
    if (!name.isEmpty())
        actor.SetName(name.toStdString());
    actor.SetVoiceSpec(GetVoiceSpecFromControls());
    // The list follows the edit at once, even while the edit is empty.
    if (QListWidgetItem* entry = mActorList->item(mCurrent); entry && entry->text() != name) {
        const QSignalBlocker quiet(mActorList);
        entry->setText(name);
        mActorList->setCurrentRow(mCurrent);
    }
}

void PXEditActors::OnActorChanged(int /*row*/) {
    Save();
    UpdateControls();
}

void PXEditActors::OnNew() {
    const std::string name = pw::speech::MakeNewActorName(mActors, strings::kNewActorName.GetString());
    mActors.emplace_back(name);
    Save();
    {
        const QSignalBlocker quiet(mActorList);
        mActorList->addItem(ToQString(name));
        mActorList->setCurrentRow(mActorList->count() - 1);
    }
    UpdateControls();
}

void PXEditActors::OnDelete() {
    if (!HasCurrent())
        return;
    mActors.erase(mActors.begin() + mCurrent);
    {
        const QSignalBlocker quiet(mActorList);
        delete mActorList->takeItem(mCurrent);
        if (mCurrent >= static_cast<int>(mActors.size()))
            --mCurrent;
        mActorList->setCurrentRow(mCurrent);
    }
    UpdateControls();
}

void PXEditActors::Preview() {
    if (HasCurrent())
        SpeakPreview(mActors[mCurrent].GetName(), GetVoiceSpecFromControls());
}
