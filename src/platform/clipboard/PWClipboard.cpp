#include "platform/clipboard/PWClipboard.h"

#include "core/strings/PWStringUtils.h"
#include "platform/clipboard/ClipboardText.h"

bool PWClipboard::IsFormatAvailable(const PWDataID& format) {
    const auto* clipboard = PWClipboardImp::GetInstance();
    return clipboard && clipboard->IsFormatAvailable(format);
}

PWMemObject PWClipboard::GetData(const PWDataID& format) {
    const auto* clipboard = PWClipboardImp::GetInstance();
    return clipboard ? clipboard->GetData(format) : PWMemObject();
}

std::string PWClipboard::GetText() {
    return PWStringUtils::GetUTF8FromWideChars(
        DecodeClipboardText(GetData(clipboard_formats::UnicodeText()).GetBytes()));
}

void PWClipboard::SetData(const PWDataID& format, const PWMemObject& data) {
    if (auto* clipboard = PWClipboardImp::GetInstance())
        clipboard->SetData(format, data);
}

void PWClipboard::SetText(std::string_view text) {
    if (auto* clipboard = PWClipboardImp::GetInstance())
        clipboard->SetText(text);
}

void PWClipboard::SetObject(const PWDataID& format, const PWStreamObject& object) {
    if (auto* clipboard = PWClipboardImp::GetInstance())
        clipboard->SetStreamObject(format, object);
}

void PWClipboard::Clear() {
    if (auto* clipboard = PWClipboardImp::GetInstance())
        clipboard->Clear();
}
