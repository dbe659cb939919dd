#include "formats/export/PWTextExportObject.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "text/pages/PWMultiPageText.h"

/// A paragraph to a step, so that no character and no object is cut in two.
bool PWTextExportObject::DoStep(int& position) {
    const int end = GetText().GetParagraphRange(position).end;
    GetOutputStream().WriteBytes(PWStringUtils::ToCRLF(GetCharacters(position, end)));
    position = end;
    return position < GetText().GetLength();
}
