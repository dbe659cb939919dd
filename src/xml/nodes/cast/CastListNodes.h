#pragma once

class PWCharacterHighlightList;
class PWScript;
class PWXML;

/// "CastList": the order in which the cast of a scene is listed. Without the element it is alphabetical.
void ReadCastList(PWXML& xml, PWScript& script);
void WriteCastList(PWXML& xml, const PWScript& script);

/// "CharacterHighlighting": whose speeches are highlighted. Only the characters of the cast are written.
void ReadCharacterHighlighting(PWXML& xml, PWCharacterHighlightList& highlights);
void WriteCharacterHighlighting(PWXML& xml, PWScript& script);
