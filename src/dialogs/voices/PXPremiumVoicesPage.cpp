#include "dialogs/voices/PXPremiumVoicesPage.h"

#include "dialogs/controls/PXForm.h"
#include "dialogs/voices/VoicePageControls.h"
#include "platform/qt/PXConversions.h"
#include "script/cast/PWVoicePrefs.h"
#include "speech/PWTextToSpeechEngine.h"
#include "speech/premium/PWPremiumConsts.h"
#include "speech/premium/PWPremiumVoices.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace pw::voices;

namespace {

constexpr int kNarratorRow = 0;

} // namespace

PXPremiumVoicesPage::PXPremiumVoicesPage(std::vector<PWCharacter>& characters, PWVoicePrefs& prefs)
    : PXSheetPage("Premium Voices"), mCharacters(characters), mPrefs(prefs) {
    PXForm& form = GetForm();
    const std::vector<PXForm*> columns = form.AddColumns(2);
    mCharacterList = AddListUnderLabel(*columns[0], "&Voice for:");
    mCharacterList->addItem("Narrator");
    for (const PWCharacter& character : mCharacters)
        mCharacterList->addItem(ToQString(character.GetName()).toUpper());

    PXForm& voices = *columns[1];
    mSearch = voices.Add("Sea&rch:", new QLineEdit);
    mSearch->setPlaceholderText(ToQString(PWPremiumConsts::kSearchPlaceholder));
    mSearch->setClearButtonEnabled(true);
    mVoiceTable = new QTableWidget(0, 1);
    mVoiceTable->setHorizontalHeaderLabels({"Voice"});
    mVoiceTable->horizontalHeader()->setStretchLastSection(true);
    mVoiceTable->verticalHeader()->hide();
    mVoiceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mVoiceTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mVoiceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NameControl(*mVoiceTable, "Premium voices");
    InitPremiumVoicesTab();
    voices.Add(mVoiceTable);
    mDescription = voices.AddText({});
    mDescription->setAccessibleName("Voice description");
    mPlayPreview = MakeButton("Play Pre&view", [this] { PlayPremiumSample(); });
    mClear = MakeButton("C&lear", [this] { OnClearPremiumClicked(); });
    voices.AddRow({}, {mPlayPreview, mClear});
    mSampleText = voices.Add("Sa&mple:", new QLineEdit);
    mSpeakSample = MakeButton("S&peak Sample", [this] { OnPremiumPreviewClicked(); });
    voices.Add(mSpeakSample);

    connect(mSearch, &QLineEdit::textChanged, this, [this] { RefreshData(); });
    connect(mSampleText, &QLineEdit::textChanged, this, [this] { UpdatePremiumPreviewButton(); });
    connect(mVoiceTable, &QTableWidget::itemSelectionChanged, this, [this] { OnPremiumTableSelectionChanged(); });
    connect(mCharacterList, &QListWidget::currentRowChanged, this, [this] { SelectRowForPremiumTable(); });
    mCharacterList->setCurrentRow(kNarratorRow);
    RefreshData();
    UpdatePremiumPreviewButton();
}

void PXPremiumVoicesPage::InitPremiumVoicesTab() {
    PWPremiumVoices* catalogue = PWPremiumVoices::GetInstance();
    if (!catalogue)
        return;
    // A first load that failed is tried again each time the page is made.
    if (catalogue->GetActorMap().empty())
        catalogue->InitAvailableServices();
    PXForm& form = GetForm().AddGroup("&Filters");
    for (const auto& [label, values] : catalogue->GetVoiceLabels()) {
        auto* filter = new QComboBox;
        filter->addItem(ToQString(PWPremiumConsts::kAny));
        for (const std::string& value : values)
            filter->addItem(ToQString(value));
        // The label's name is the server's: shown as it is, never read as markup or a mnemonic.
        auto* caption = new QLabel(ToQString(label) + ":");
        caption->setTextFormat(Qt::PlainText);
        caption->setBuddy(filter);
        form.addRow(caption, filter);
        filter->setAccessibleName(ToQString(label));
        connect(filter, &QComboBox::currentIndexChanged, this, [this] { RefreshData(); });
        mFilters.emplace(label, filter);
    }
}

PWCharacter* PXPremiumVoicesPage::GetCurrentCharacter() {
    const int row = mCharacterList->currentRow();
    if (row == kNarratorRow)
        return &mPrefs.GetNarratorCharacter();
    const int index = row - 1;
    return index >= 0 && index < static_cast<int>(mCharacters.size()) ? &mCharacters[index] : nullptr;
}

const PWPremiumActor* PXPremiumVoicesPage::GetSelectedPremiumActor() const {
    const QList<QTableWidgetItem*> selected = mVoiceTable->selectedItems();
    const PWPremiumVoices* catalogue = PWPremiumVoices::GetInstance();
    return selected.isEmpty() || !catalogue ? nullptr : catalogue->GetActor(selected.front()->text().toStdString());
}

void PXPremiumVoicesPage::RefreshData() {
    PWPremiumVoices::Filters filters;
    for (const auto& [label, filter] : mFilters) {
        if (filter->currentIndex() > 0)
            filters.emplace(label, filter->currentText().toStdString());
    }
    QStringList rows;
    if (const PWPremiumVoices* catalogue = PWPremiumVoices::GetInstance()) {
        catalogue->VisitActors(mSearch->text().toStdString(), filters, [&](const PWPremiumActor& actor) {
            rows.push_back(ToQString(actor.GetName()));
            return PWVisitorStatus::Continue;
        });
    }
    {
        const QSignalBlocker quiet(mVoiceTable);
        mVoiceTable->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            mVoiceTable->setItem(row, 0, new QTableWidgetItem(rows[row]));
    }
    SelectRowForPremiumTable();
}

void PXPremiumVoicesPage::SelectRowForPremiumTable() {
    const QSignalBlocker quiet(mVoiceTable);
    mVoiceTable->clearSelection();
    if (const PWCharacter* character = GetCurrentCharacter()) {
        const auto voice = character->GetServiceMap().find(character->GetCurrentVoiceService());
        if (voice != character->GetServiceMap().end()) {
            const QList<QTableWidgetItem*> found =
                mVoiceTable->findItems(ToQString(voice->second), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty()) {
                mVoiceTable->selectRow(found.front()->row());
                mVoiceTable->scrollToItem(found.front());
            }
        }
    }
    mClear->setEnabled(!mVoiceTable->selectedItems().isEmpty());
    UpdatePopover();
}

void PXPremiumVoicesPage::OnPremiumTableSelectionChanged() {
    PWCharacter* character = GetCurrentCharacter();
    if (!character)
        return;
    if (const PWPremiumActor* actor = GetSelectedPremiumActor()) {
        character->SetVoiceService(actor->GetService());
        character->UpdateNameForService(actor->GetService(), actor->GetName());
    }
    SelectRowForPremiumTable();
}

void PXPremiumVoicesPage::OnClearPremiumClicked() {
    if (PWCharacter* character = GetCurrentCharacter())
        character->SetVoiceService(std::string(PWPremiumConsts::Service::kNoService));
    SelectRowForPremiumTable();
}

void PXPremiumVoicesPage::UpdatePopover() {
    const PWPremiumActor* actor = GetSelectedPremiumActor();
    mPlayPreview->setEnabled(actor && !actor->GetSamplePath().empty());
    if (!actor) {
        mDescription->clear();
        return;
    }
    QString text = ToQString(actor->GetDescription());
    for (const auto& [name, value] : actor->GetLabels())
        text += "\n" + ToQString(name) + ": " + ToQString(value);
    // Why Play Preview is not offered, when its download failed.
    if (const std::string failure = actor->GetPreviewFailure(); !failure.empty() && actor->GetSamplePath().empty())
        text += "\n" + ToQString(failure);
    mDescription->setText(text);
}

QString PXPremiumVoicesPage::GetSampleCostText() const {
    return QString::number(mSampleText->text().size()) + " credits";
}

void PXPremiumVoicesPage::UpdatePremiumPreviewButton() {
    mSpeakSample->setToolTip(GetSampleCostText());
}

void PXPremiumVoicesPage::OnPremiumPreviewClicked() {
    const PWPremiumActor* actor = GetSelectedPremiumActor();
    const std::string text = mSampleText->text().toStdString();
    if (text.empty() || !actor)
        return;
    // The engine reads the file whole before it returns, so it may go at once. A sample that does not come is
    // explained to the writer, who asked to hear it.
    const pw::fs::TemporaryFileSpec audio = PWPremiumVoices::RequestSample(text, *actor);
    if (PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine(); engine && audio)
        engine->SpeakPremiumText(audio->GetFullPath(), nullptr);
}

void PXPremiumVoicesPage::PlayPremiumSample() {
    const PWPremiumActor* actor = GetSelectedPremiumActor();
    const std::string path = actor ? actor->GetSamplePath() : std::string();
    if (PWTextToSpeechEngine* engine = PWTextToSpeechEngine::GetTextToSpeechEngine(); engine && !path.empty())
        engine->SpeakPremiumText(path, nullptr);
}
