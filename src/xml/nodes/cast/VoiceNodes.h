#pragma once

#include <vector>

class PWActor;
class PWSPText;
class PWXML;

/// "Actors": the named voices of a table read.
class PWXMLActorsNode {
public:
    static void Read(PWXML& xml, std::vector<PWActor>& actors);
    static void Write(PWXML& xml, const std::vector<PWActor>& actors);
};

/// "Cast": who reads the narration and each character. The actors and the Typewise lists are read first.
class PWXMLCastNode {
public:
    static void Read(PWXML& xml, PWSPText& text);
    static void Write(PWXML& xml, const PWSPText& text);
};
