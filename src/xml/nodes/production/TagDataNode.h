#pragma once

class PWTagManager;
class PWXML;

/// "TagData": the categories, their tags, and the tags that each number in the text stands for.
/// An entry that is damaged costs only itself. Reading ends with `PWTagManager::FinishReading`, element or not.
void ReadTagData(PWXML& xml, PWTagManager& tags);
void WriteTagData(PWXML& xml, const PWTagManager& tags);
