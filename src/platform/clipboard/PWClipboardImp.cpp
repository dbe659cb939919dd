#include "platform/clipboard/PWClipboardImp.h"

#include "core/streams/PWOStream.h"
#include "core/strings/PWStringUtils.h"
#include "platform/clipboard/ClipboardText.h"

void PWClipboardImp::SetText(std::string_view text) {
    SetData(clipboard_formats::UnicodeText(),
            PWMemObject(EncodeClipboardText(PWStringUtils::GetWStringFromUTF8(text))));
}

void PWClipboardImp::SetStreamObject(const PWDataID& format, const PWStreamObject& object) {
    PWMemObject data;
    PWOStream stream(data);
    stream.WriteObject(object);
    data.SetPosition(0);
    SetData(format, data);
}
