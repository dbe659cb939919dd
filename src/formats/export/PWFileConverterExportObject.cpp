#include "formats/export/PWFileConverterExportObject.h"

#include "core/streams/PWOStream.h"
#include "formats/FileConverterLayout.h"
#include "script/text/PWSPText.h"

#include <algorithm>

using namespace fileconverter;

bool PWFileConverterExportObject::DoStep(int& position) {
    PWOStream& stream = GetOutputStream();
    if (position == 0) {
        stream.WriteBytes(kSignature);
        for (const std::int32_t number : kHeaderNumbers)
            stream << number;
    }

    const PWSPText* script = GetScriptText();
    const auto element = std::ranges::find(kElements, script ? script->GetElementType(position) : ElementType::General);
    const int end = GetText().GetParagraphRange(position).end;
    stream.WriteBytes(kParagraphTag);
    stream.WriteWithLength([&] {
        stream.WriteCount(element == kElements.end() ? 0 : element - kElements.begin());
        stream.WriteBytes(GetCharacters(position, end));
    });
    position = end;
    return position < GetText().GetLength();
}
