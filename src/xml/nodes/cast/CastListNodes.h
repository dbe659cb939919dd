#pragma once

class PWCharacterHighlightList;
class PWScript;
class PWXML;

/// "CastList": the order in which the cast of a scene is listed. Without the element it is alphabetical.
class PWXMLCastListNode {
public:
    static void Read(PWXML& xml, PWScript& script);
    static void Write(PWXML& xml, const PWScript& script);
};

/// "CharacterHighlighting": whose speeches are highlighted. Only the characters of the cast are written.
class PWXMLCharacterHighlightingNode {
public:
    static void Read(PWXML& xml, PWCharacterHighlightList& highlights);
    static void Write(PWXML& xml, PWScript& script);
};
