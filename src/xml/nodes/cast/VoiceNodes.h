#pragma once

#include <vector>

class PWActor;
class PWSPText;
class PWXML;

/// "Actors": the named voices of a table read.
void ReadActors(PWXML& xml, std::vector<PWActor>& actors);
void WriteActors(PWXML& xml, const std::vector<PWActor>& actors);

/// "Cast": who reads the narration and each character. The actors and the Typewise lists are read first.
void ReadCast(PWXML& xml, PWSPText& text);
void WriteCast(PWXML& xml, const PWSPText& text);
