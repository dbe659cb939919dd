#include "dialogs/spelling/PXSpellCheckOptPage.h"

#include "core/ranges/RangeSpecs.h"
#include "dialogs/controls/PXForm.h"
#include "panes/text/PWTextDisplay.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "text/PWStyledText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>

namespace {

/// As "English (United States)", whatever the user's own language.
std::string EnglishNameOf(const std::string& tag) {
    const QLocale locale(QString::fromStdString(tag));
    if (locale.language() == QLocale::C)
        return tag;
    const QString language = QLocale::languageToString(locale.language());
    return (locale.territory() == QLocale::AnyTerritory
                ? language
                : QString("%1 (%2)").arg(language, QLocale::territoryToString(locale.territory())))
        .toStdString();
}

QCheckBox* AddBox(PXForm& form, const QString& label) {
    auto* box = new QCheckBox(label);
    form.Add(box);
    return box;
}

} // namespace

PXSpellCheckOptPage::PXSpellCheckOptPage(bool applyAtOnce, QWidget* parent)
    : QWidget(parent), mApplyAtOnce(applyAtOnce), mLanguage(new QComboBox) {
    setObjectName("SpellingOptions");
    auto* form = new PXForm(this);
    form->Add("&Language:", mLanguage);
    mCapitalization = AddBox(*form, "&Check capitalization");
    mRepeatedWords = AddBox(*form, "Check &repeated words");
    mAutomatic = AddBox(*form, "&Automatic spell checking");
    Load();
    for (QCheckBox* box : {mCapitalization, mRepeatedWords, mAutomatic})
        connect(box, &QCheckBox::clicked, this, [this] { OnChanged(); });
    connect(mLanguage, &QComboBox::activated, this, [this] { OnChanged(); });
}

void PXSpellCheckOptPage::Load() {
    const QSignalBlocker quiet(mLanguage);
    mCapitalization->setChecked(PWSpellCheckEngine::GetCheckCapitalization());
    mRepeatedWords->setChecked(PWSpellCheckEngine::GetCheckRepeatedWords());
    mAutomatic->setChecked(PWSpellCheckEngine::IsAutoSpellCheckEnabled());
    FillLanguages();
}

void PXSpellCheckOptPage::FillLanguages() {
    mLanguage->clear();
    mLanguageByName.clear();
    for (const std::string& tag : PWSpellCheckEngine::GetSpellingLanguages()) {
        const std::string name = EnglishNameOf(tag);
        mLanguageByName[name] = tag;
        mLanguage->addItem(QString::fromStdString(name));
    }
    mLanguage->setCurrentIndex(0);
    const int chosen =
        mLanguage->findText(QString::fromStdString(EnglishNameOf(PWSpellCheckEngine::GetSpellingLanguage())));
    if (chosen >= 0)
        mLanguage->setCurrentIndex(chosen);
    mLanguage->setEnabled(mLanguage->count() > 0);
}

void PXSpellCheckOptPage::Save() {
    PWSpellCheckEngine::SetCheckCapitalization(mCapitalization->isChecked());
    PWSpellCheckEngine::SetCheckRepeatedWords(mRepeatedWords->isChecked());
    PWSpellCheckEngine::SetAutoSpellCheckEnabled(mAutomatic->isChecked());
    if (const auto found = mLanguageByName.find(mLanguage->currentText().toStdString()); found != mLanguageByName.end())
        PWSpellCheckEngine::SetSpellingLanguage(found->second);
}

void PXSpellCheckOptPage::OnChanged() {
    if (!mApplyAtOnce)
        return;
    Save();
    if (PWTextDisplay* display = PWDisplayMgr::GetInstance()->GetActiveTextDisplay()) {
        if (PWStyledText* text = display->GetStyledText())
            text->RelayoutRange(PWSelectionRangeSpec());
    }
}
