#pragma once

#include <memory>
#include <string>
#include <vector>

class PWReportPrefs;
class PWSPDocument;

/// What every report dialog does whatever its toolkit: it owns the report's choices, moves them between the
/// choices and its controls, and on OK makes the report. The toolkit's half supplies the controls.
class PWReportDialog {
public:
    PWReportDialog(int commandId, PWSPDocument& document) : mCommandId(commandId), mDocument(document) {}
    virtual ~PWReportDialog() = default;
    PWReportDialog(const PWReportDialog&) = delete;
    PWReportDialog& operator=(const PWReportDialog&) = delete;

    /// Saves the choices and makes the report. A failure of the report is thrown; the choices stay saved.
    virtual void CreateReport();
    virtual void LoadChoices() = 0;
    virtual void AddFontName(const std::string& name) = 0;
    virtual void SelectFontName(const std::string& name) = 0;
    /// Empty when none is selected.
    [[nodiscard]] virtual std::string GetSelectedFontName() const = 0;
    virtual void SaveChoices() = 0;
    [[nodiscard]] virtual std::shared_ptr<PWReportPrefs> GetPrefs() = 0;

    [[nodiscard]] int GetCommandId() const { return mCommandId; }
    [[nodiscard]] PWSPDocument& GetDocument() const { return mDocument; }

protected:
    /// Lists the installed fonts and selects the name; a font that is not installed gives the report font.
    void FillFontList(const std::string& name);

private:
    int mCommandId;
    PWSPDocument& mDocument;
};

/// The sort list of the dialogs that have one. A sort is stored as its text.
class PWReportDialogHasSortCombo {
public:
    virtual ~PWReportDialogHasSortCombo() = default;

    virtual void AddSortText(const std::string& text) = 0;
    /// Selects nothing when no item has the text.
    virtual void SelectSortText(const std::string& text) = 0;
    /// Empty when none is selected.
    [[nodiscard]] virtual std::string GetSelectedSortText() const = 0;

    void FillSortList(const std::vector<std::string>& texts, const std::string& selected);
};
