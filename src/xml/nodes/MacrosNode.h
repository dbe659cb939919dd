#pragma once

#include <vector>

class PWElementList;
class PWMacroObject;
class PWXML;

/// "Macros". Without the element, the macros stay as they were.
void ReadMacros(PWXML& xml, std::vector<PWMacroObject>& macros, const PWElementList& elements);
void WriteMacros(PWXML& xml, const std::vector<PWMacroObject>& macros, const PWElementList& elements);
