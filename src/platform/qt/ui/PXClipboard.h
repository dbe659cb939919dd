#pragma once

#include "platform/clipboard/PWClipboardImp.h"

class QMimeData;

/// The desktop's clipboard. Text, rich text and file lists travel under their usual MIME types, and our own formats
/// under private ones.
class PXClipboard : public PWClipboardImp {
public:
    bool IsFormatAvailable(const PWDataID& format) const override;
    PWMemObject GetData(const PWDataID& format) const override;
    void SetData(const PWDataID& format, const PWMemObject& data) override;
    void Clear() override;

    /// The same conversions, for drag and drop.
    [[nodiscard]] static bool Holds(const QMimeData& content, const PWDataID& format);
    [[nodiscard]] static PWMemObject Read(const QMimeData& content, const PWDataID& format);
    static void Write(QMimeData& content, const PWDataID& format, const PWMemObject& data);
};
