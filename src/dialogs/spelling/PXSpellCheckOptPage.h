#pragma once

#include <QWidget>

#include <map>
#include <string>

class QCheckBox;
class QComboBox;

/// The spelling options: the dictionary's language and what is checked. In the spelling window a change applies at
/// once and the marks are drawn again; in the Options sheet it waits for the sheet's OK.
class PXSpellCheckOptPage final : public QWidget {
public:
    explicit PXSpellCheckOptPage(bool applyAtOnce, QWidget* parent = nullptr);

    /// Shows the options as they are.
    void Load();
    void Save();

private:
    void FillLanguages();
    void OnChanged();

    bool mApplyAtOnce;
    QComboBox* mLanguage;
    QCheckBox* mCapitalization;
    QCheckBox* mRepeatedWords;
    QCheckBox* mAutomatic;
    /// English names, as the list shows them, to language tags.
    std::map<std::string, std::string> mLanguageByName;
};
