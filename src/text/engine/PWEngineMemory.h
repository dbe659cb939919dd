#pragma once

#include "core/PWNoncopyable.h"
#include "textengine/Failure.h"
#include "textengine/Types.h"
#include "textengine/memory/MemRef.h"

class PWStreamObject;

// Texts and objects that are kept in the engine's blocks of bytes.

/// Says, for the length of a scope, whether the document being read is of the old binary format.
class [[nodiscard]] PWLegacyReadScope : pw::noncopyable {
public:
    explicit PWLegacyReadScope(bool legacy);
    ~PWLegacyReadScope();

private:
    bool mPrevious;
};

/// Whether an old binary document is being read on this thread.
[[nodiscard]] bool PWIsReadingLegacyDocument();

[[nodiscard]] textengine::ErrorCode PWReadStyledTextFromMemory(textengine::TextRecord& text,
                                                               const textengine::ByteRef& memory);
[[nodiscard]] textengine::ErrorCode PWWriteStyledTextToMemory(textengine::TextRecord& text,
                                                              const textengine::ByteRef& memory);

/// Reads in the stream version and character set that the object names, unless an old document is being read.
void PWReadEmbeddedData(PWStreamObject& object, const textengine::ByteRef& data);
[[nodiscard]] textengine::ByteRef PWWriteEmbeddedData(const PWStreamObject& object);
