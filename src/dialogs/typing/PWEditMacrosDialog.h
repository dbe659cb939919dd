#pragma once

#include "script/macros/PWMacroObject.h"

#include <vector>

class PWElementList;
class PWFileSpec;

/// The rules of the Macros dialog, over its own copy of a script's macros.
class PWEditMacrosDialog {
public:
    /// So many macros at the head of a list stand for the standard keys, and cannot be deleted.
    static constexpr int kStandardCount = 20;

    PWEditMacrosDialog(std::vector<PWMacroObject> macros, const PWElementList& elements);

    [[nodiscard]] std::vector<PWMacroObject>& GetMacros() { return mMacros; }
    [[nodiscard]] const PWElementList& GetElements() const { return mElements; }

    /// Appends a macro with a name of its own, and returns its index.
    int AddMacro();
    /// A list that is too short to hold the standard macros has none.
    [[nodiscard]] bool CanDelete(int index) const;
    void DeleteMacro(int index);
    /// Takes the macros of another script instead; false, with nothing changed, for a file that has none.
    bool ReadMacrosFrom(const PWFileSpec& file);

    /// In the choices of an element, 0 is none and the elements follow in order.
    [[nodiscard]] int GetElementChoice(const std::string& name) const;
    [[nodiscard]] std::string GetElementName(int choice) const;
    /// Between a macro's activate-in list and one flag for each element.
    [[nodiscard]] std::vector<bool> DecodeActivateIn(const PWMacroObject& macro) const;
    [[nodiscard]] std::string EncodeActivateIn(const std::vector<bool>& active) const;

private:
    void SetMacros(std::vector<PWMacroObject> macros);
    [[nodiscard]] std::string MakeNewMacroName() const;

    std::vector<PWMacroObject> mMacros;
    const PWElementList& mElements;
    int mFirstDeletable = 0;
};
