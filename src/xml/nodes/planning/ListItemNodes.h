#pragma once

class PWListMgr;
class PWScript;
class PWSPParagraphRun;
class PWXML;

/// "ListItems": the script's beats, and the connectors between them.
void ReadListItems(PWXML& xml, PWScript& script);
void WriteListItems(PWXML& xml, const PWScript& script);

/// "Links", in a paragraph: the list items that it is linked to. The reader takes the current element.
void ReadLinks(PWXML& xml, PWSPParagraphRun& paragraph);
/// Leaves out the items that are gone.
void WriteLinks(PWXML& xml, const PWSPParagraphRun& paragraph, const PWListMgr& items);
