#pragma once

#include "reports/PWReportDialog.h"
#include "reports/ReportPreferences.h"

#include <memory>
#include <string>
#include <vector>

// The toolkit-free halves of the eight report dialogs. Each owns its report's one preferences object, which reads
// the stored choices when the dialog is made and writes them back when the dialog and its report are done.

/// A named entry of a check list.
struct PWReportCheckEntry {
    std::string name;
    bool checked = false;
    bool operator==(const PWReportCheckEntry&) const = default;
};

class PWSceneReportDialog : public PWReportDialog, public PWReportDialogHasSortCombo {
public:
    PWSceneReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    [[nodiscard]] virtual bool GetIncludeTags() const = 0;
    virtual void SetIncludeTags(bool include) = 0;
    /// Script order, heading, shortest, longest, interior and exterior.
    [[nodiscard]] static std::vector<std::string> GetSortTexts();

private:
    std::shared_ptr<PWSceneReportPrefs> mPrefs = std::make_shared<PWSceneReportPrefs>();
};

class PWLocationReportDialog : public PWReportDialog, public PWReportDialogHasSortCombo {
public:
    PWLocationReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    [[nodiscard]] static std::vector<std::string> GetSortTexts();

private:
    std::shared_ptr<PWLocationReportPrefs> mPrefs = std::make_shared<PWLocationReportPrefs>();
};

class PWCastReportDialog : public PWReportDialog, public PWReportDialogHasSortCombo {
public:
    PWCastReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    virtual void SetSpeakingScenes(bool on) = 0;
    virtual void SetNonSpeakingScenes(bool on) = 0;
    virtual void SetTotalAppearances(bool on) = 0;
    virtual void SetTotalDialogues(bool on) = 0;
    [[nodiscard]] virtual bool GetSpeakingScenes() const = 0;
    [[nodiscard]] virtual bool GetNonSpeakingScenes() const = 0;
    [[nodiscard]] virtual bool GetTotalAppearances() const = 0;
    [[nodiscard]] virtual bool GetTotalDialogues() const = 0;
    [[nodiscard]] static std::vector<std::string> GetSortTexts();

private:
    std::shared_ptr<PWCastReportPrefs> mPrefs = std::make_shared<PWCastReportPrefs>();
};

class PWCharacterReportDialog : public PWReportDialog {
public:
    PWCharacterReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    virtual void SetCharacterList(const std::vector<std::string>& names) = 0;
    /// -1 selects nothing.
    virtual void SelectCharacterAt(int index) = 0;
    /// Empty when none is selected.
    [[nodiscard]] virtual std::string GetSelectedCharacter() const = 0;
    virtual void SetSceneHeadings(bool on) = 0;
    [[nodiscard]] virtual bool GetSceneHeadings() const = 0;
    virtual void SetDialogue(bool on) = 0;
    [[nodiscard]] virtual bool GetDialogue() const = 0;
    virtual void SetArcBeats(bool on) = 0;
    [[nodiscard]] virtual bool GetArcBeats() const = 0;

    /// The script's characters in byte order.
    [[nodiscard]] std::vector<std::string> GetCharacterNames() const;
    /// The stored name itself, in any case; else the first, from the second on and round, that starts with it in
    /// any case; else -1.
    [[nodiscard]] static int FindCharacterToSelect(const std::vector<std::string>& names, const std::string& stored);

private:
    std::shared_ptr<PWCharacterReportPrefs> mPrefs = std::make_shared<PWCharacterReportPrefs>();
};

class PWScriptNoteReportDialog : public PWReportDialog {
public:
    PWScriptNoteReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    virtual void SetNoteTypeEntries(const std::vector<PWReportCheckEntry>& entries) = 0;
    [[nodiscard]] virtual std::vector<PWReportCheckEntry> GetNoteTypeEntries() const = 0;
    virtual void SetDisplayOptionEntries(const std::vector<PWReportCheckEntry>& entries) = 0;
    [[nodiscard]] virtual std::vector<PWReportCheckEntry> GetDisplayOptionEntries() const = 0;
    /// The first sort when none has the name.
    virtual void SelectSortName(const std::string& name) = 0;
    [[nodiscard]] virtual std::string GetSortName() const = 0;

    /// Title, Type, Scene #, Page, Date Created, Date Modified, Body, Writer.
    [[nodiscard]] static const std::vector<std::string>& GetDisplayOptionNames();
    /// Script Order first.
    [[nodiscard]] static const std::vector<std::string>& GetSortNames();

private:
    std::shared_ptr<PWScriptNoteReportPrefs> mPrefs = std::make_shared<PWScriptNoteReportPrefs>();
    bool mFontsListed = false;
};

class PWScriptReportDialog : public PWReportDialog {
public:
    PWScriptReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    virtual void FillElementList(const std::vector<PWReportCheckEntry>& items) = 0;
    virtual void SetOutputKind(int kind) = 0;
    [[nodiscard]] virtual std::vector<std::string> GetCheckedElementNames() const = 0;
    [[nodiscard]] virtual bool IsScriptDocumentChosen() const = 0;
    [[nodiscard]] virtual bool IsAlternatesEnabled() const = 0;
    [[nodiscard]] virtual bool IsAlternatesChecked() const = 0;
    virtual void SetAlternatesChecked(bool checked) = 0;

    /// The alternates can be listed only while the element of that name is kept.
    static constexpr char kDialogueName[] = "Dialogue";

private:
    std::shared_ptr<PWScriptReportPrefs> mPrefs = std::make_shared<PWScriptReportPrefs>();
};

class PWStatReportSheet : public PWReportDialog {
public:
    PWStatReportSheet(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    virtual void SetCharacterStatistics(bool on) = 0;
    virtual void SetSceneStatistics(bool on) = 0;
    virtual void SetProfanityStatistics(bool on) = 0;
    [[nodiscard]] virtual bool GetCharacterStatistics() const = 0;
    [[nodiscard]] virtual bool GetSceneStatistics() const = 0;
    [[nodiscard]] virtual bool GetProfanityStatistics() const = 0;

private:
    std::shared_ptr<PWStatisticsReportPrefs> mPrefs = std::make_shared<PWStatisticsReportPrefs>();
};

/// It has no font list: the report by tag writes in the script's own elements.
class PWTagsReportDialog : public PWReportDialog {
public:
    PWTagsReportDialog(int commandId, PWSPDocument& document);

    void LoadChoices() override;
    void SaveChoices() override;
    [[nodiscard]] std::shared_ptr<PWReportPrefs> GetPrefs() override { return mPrefs; }
    void AddFontName(const std::string&) override {}
    void SelectFontName(const std::string&) override {}
    [[nodiscard]] std::string GetSelectedFontName() const override { return {}; }
    /// 1 by scene, 2 by tag.
    [[nodiscard]] virtual int GetReportKind() const = 0;
    virtual void SetReportKind(int kind) = 0;
    [[nodiscard]] virtual bool GetIncludeChoice() const = 0;
    virtual void SetIncludeChoice(bool include) = 0;

private:
    std::shared_ptr<PWTagsReportPrefs> mPrefs = std::make_shared<PWTagsReportPrefs>();
};
