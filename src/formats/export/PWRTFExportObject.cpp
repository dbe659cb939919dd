#include "formats/export/PWRTFExportObject.h"

#include "core/streams/PWOStream.h"
#include "formats/rtf/RTFTexts.h"
#include "script/text/PWSPText.h"

bool PWRTFExportObject::DoStep(int& position) {
    const PWSPText* script = GetScriptText();
    pw::rtf::Document document = pw::rtf::FromText(GetText(), script ? script->GetElementList() : nullptr);
    const PWRect page = GetText().GetPageAreaRectOfLinked();
    document.paper = {page.GetWidth(), page.GetHeight()};
    GetOutputStream().WriteBytes(pw::rtf::Write(document));
    position = 1;
    return false;
}
