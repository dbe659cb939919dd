#pragma once

#include "document/PWDocumentRef.h"

#include <vector>

class PWXML;

/// "DocumentRef": the document's newest online copy, with the earlier ones as its children. None is written for none.
void ReadDocumentRef(PWXML& xml, std::vector<PWDocumentRef>& refs);
void WriteDocumentRef(PWXML& xml, const std::vector<PWDocumentRef>& refs);
