#include "script/scenes/PWSPParagraphRef.h"

#include "script/PWScript.h"

PWSPParagraphRef::PWSPParagraphRef(const PWScript& script, int offset) : mParagraph(std::make_shared<PWSPParagraph>(offset, script.GetText())) {}
