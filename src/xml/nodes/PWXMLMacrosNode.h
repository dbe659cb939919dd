#pragma once

#include <vector>

class PWElementList;
class PWMacroObject;
class PWXML;

/// "Macros". Without the element, the macros stay as they were.
class PWXMLMacrosNode {
public:
    static void ReadMacros(PWXML& xml, std::vector<PWMacroObject>& macros, const PWElementList& elements);
    static void WriteMacros(PWXML& xml, const std::vector<PWMacroObject>& macros, const PWElementList& elements);
};
