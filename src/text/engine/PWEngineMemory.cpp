#include "text/engine/PWEngineMemory.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWMemObject.h"
#include "core/streams/PWOStream.h"
#include "textengine/file/TextFile.h"

#include <utility>

namespace {

/// The stream version of everything inside an old binary document.
constexpr int kLegacyVersion = 9;

thread_local bool gReadingLegacyDocument = false;

} // namespace

bool PWIsReadingLegacyDocument() {
    return gReadingLegacyDocument;
}

PWLegacyReadScope::PWLegacyReadScope(bool legacy) : mPrevious(std::exchange(gReadingLegacyDocument, legacy)) {}

PWLegacyReadScope::~PWLegacyReadScope() {
    gReadingLegacyDocument = mPrevious;
}

textengine::ErrorCode PWReadStyledTextFromMemory(textengine::TextRecord& text, const textengine::ByteRef& memory) {
    textengine::MemoryFile file(memory);
    textengine::FilePosition position = 0;
    return textengine::LoadTextKeys(text, file, position);
}

textengine::ErrorCode PWWriteStyledTextToMemory(textengine::TextRecord& text, const textengine::ByteRef& memory) {
    textengine::MemoryFile file(memory);
    textengine::FilePosition position = 0;
    return textengine::SaveText(text, file, position);
}

void PWReadEmbeddedData(PWStreamObject& object, const textengine::ByteRef& data) {
    PWMemObject memory;
    memory.Write(data.Records().data(), static_cast<int>(GetMemoryCount(data)));
    PWIStream stream(memory);
    stream.SetVersion(gReadingLegacyDocument ? kLegacyVersion : object.GetVersion());
    stream.SetCharacterSet(object.GetCharacterSet());
    stream.ReadObject(object);
}

textengine::ByteRef PWWriteEmbeddedData(const PWStreamObject& object) {
    PWMemObject memory;
    PWOStream{memory}.WriteObject(object);
    return textengine::ByteRef(
        textengine::ByteSpan(reinterpret_cast<const std::uint8_t*>(memory.GetData()), memory.GetSize()));
}
