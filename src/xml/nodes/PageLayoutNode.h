#pragma once

class PWMultiPageText;
class PWSPText;
class PWXML;

/// "PageLayout": the paper, the margins, the leading and the colours. What is missing takes its default.
void ReadPageLayout(PWXML& xml, PWMultiPageText& text);
void WritePageLayout(PWXML& xml, const PWMultiPageText& text);

/// A script's also says whether pages break at sentences, and which element serves for cast lists.
void ReadScriptPageLayout(PWXML& xml, PWSPText& text);
void WriteScriptPageLayout(PWXML& xml, const PWSPText& text);
