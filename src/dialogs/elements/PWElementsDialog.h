#pragma once

#include "script/elements/PWElementList.h"

#include <string>

class PWFileSpec;
class PWSPDocument;

/// The rules of the Elements dialog, over its own copy of a script's elements. Edits act on the selected element.
class PWElementsDialog {
public:
    /// So many elements at the head of the list are the standard ones, which keep their names and classes.
    static constexpr int kLockedCount = 9;
    static constexpr int kMaxSpaceBefore = 30;
    static constexpr double kMaxIndent = 8;
    static constexpr std::string_view kShiftPrefix = "Shift+";

    /// Fonts that are not installed give way to their substitutes. The first element is selected.
    explicit PWElementsDialog(const PWElementList& elements);
    virtual ~PWElementsDialog() = default;

    [[nodiscard]] PWElementList& GetElementList() { return mElements; }
    [[nodiscard]] PWElement& GetSelectedElement() { return mElements.At(mSelection); }
    [[nodiscard]] int GetSelection() const { return mSelection; }
    void SetSelection(int position);
    [[nodiscard]] bool IsLocked() const { return mSelection < kLockedCount; }

    // ---- The list

    /// Appends a copy and selects it.
    void AddElement(PWElement element);
    void NewElement();
    void DeleteElement();
    /// Takes a template's elements instead. Paragraphs keep an element whose name both lists have.
    void ApplyTemplate(const PWFileSpec& file);
    void ReplaceElements(PWElementList elements);

    // ---- Name and behaviour

    /// False, with a message, for another element's name. An empty name changes nothing.
    bool CommitName(const std::string& name);
    [[nodiscard]] std::string GetPaginateAs();
    void SetPaginateAs(const std::string& className);
    void SetNextElement(const std::string& name) { GetSelectedElement().SetReturnKey(name); }
    void SetStartsNewPage(bool starts) { GetParagraph().SetNewPage(starts); }
    /// The key that goes with Ctrl, perhaps after kShiftPrefix; empty for none. One that is in use changes nothing.
    void SetShortcut(const std::string& text);
    [[nodiscard]] bool IsShortcutFree(const std::string& text) const;

    // ---- Font and paragraph

    void ChooseFont();
    void ApplyFontToAllElements();
    void SetAlignment(int index) { GetParagraph().SetAlignment(static_cast<PWAlignment>(index)); }
    /// Single, one and a half, double.
    [[nodiscard]] int GetSpacingIndex();
    void SetSpacingIndex(int index);
    /// False, with a message, outside the range.
    bool SetSpaceBefore(int lines);
    /// Both answer true when they refuse, because the text would become too narrow.
    bool StepLeftIndent(double inches);
    bool StepRightIndent(double inches);
    /// False, with a message, when the indents cannot stand.
    [[nodiscard]] bool ValidateIndents();

    /// Makes the list the script's, and lays the script out by it.
    void ApplyTo(PWSPDocument& document) const;

protected:
    /// Elements have come or gone.
    virtual void RefreshElementList() {}
    /// Another element has been selected.
    virtual void UpdateControls() {}

    [[nodiscard]] PWParagraphSpec& GetParagraph() { return GetSelectedElement().GetParagraphSpec(); }

private:
    [[nodiscard]] bool IsNameUnique(const std::string& name) const;
    void RedirectSuccessors(const std::string& from, const std::string& to);
    void ShowList(int selection);

    PWElementList mElements;
    int mSelection = 0;
};
