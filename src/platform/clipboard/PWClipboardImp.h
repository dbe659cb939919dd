#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/PWDataID.h"
#include "core/streams/PWMemObject.h"

#include <string_view>

class PWStreamObject;

/// The formats that other programs understand. Any other id is a format of our own, told apart by its value.
namespace clipboard_formats {
/// UTF-16 in the machine's byte order, ended by a NUL unit.
inline PWDataID UnicodeText() {
    return PWDataID(13);
}
/// Paths, each as a string of the binary stream format.
inline PWDataID FileList() {
    return PWDataID(15);
}
inline PWDataID RichText() {
    return PWDataID("RTF");
}
} // namespace clipboard_formats

/// Moves bytes to and from the system's clipboard, where several formats stand side by side. UI thread only.
class PWClipboardImp : public PWAbstractSingleton<PWClipboardImp> {
public:
    virtual ~PWClipboardImp() = default;

    [[nodiscard]] virtual bool IsFormatAvailable(const PWDataID& format) const = 0;
    /// Positioned at its start; empty when the clipboard lacks the format.
    [[nodiscard]] virtual PWMemObject GetData(const PWDataID& format) const = 0;
    /// Adds the bytes from the block's position on. To replace what the clipboard holds, call Clear first.
    virtual void SetData(const PWDataID& format, const PWMemObject& data) = 0;
    virtual void Clear() = 0;

    /// Adds UTF-8 text as Unicode text.
    void SetText(std::string_view text);
    /// Adds the object as PWOStream::WriteObject writes it. Nothing is added when the object throws.
    void SetStreamObject(const PWDataID& format, const PWStreamObject& object);
};
