#pragma once

#include "platform/clipboard/PWClipboardImp.h"

#include <string>

/// The installed clipboard; PWClipboardImp documents the operations. Without one it is empty and stays so.
class PWClipboard {
public:
    PWClipboard() = delete;

    [[nodiscard]] static bool IsFormatAvailable(const PWDataID& format);
    [[nodiscard]] static PWMemObject GetData(const PWDataID& format);
    /// The Unicode text as UTF-8, with its line ends as they came.
    [[nodiscard]] static std::string GetText();
    static void SetData(const PWDataID& format, const PWMemObject& data);
    static void SetText(std::string_view text);
    static void SetObject(const PWDataID& format, const PWStreamObject& object);
    static void Clear();
};
