#pragma once

class PWSpellCheckDocData;
class PWXML;
struct PWTypewiseLists;

/// "Typewise": the six completion lists, and the separators of a scene heading. A list that it lacks becomes empty.
void ReadTypewise(PWXML& xml, PWTypewiseLists& lists);
void WriteTypewise(PWXML& xml, const PWTypewiseLists& lists);

/// "SpellCheckIgnoreLists": the words and the stretches that are not to be checked. Ranges are cut to the text.
void ReadSpellCheckIgnoreLists(PWXML& xml, PWSpellCheckDocData& spelling, int textLength);
void WriteSpellCheckIgnoreLists(PWXML& xml, const PWSpellCheckDocData& spelling);
