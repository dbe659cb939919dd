#pragma once

#include "platform/clipboard/PWClipboardImp.h"

#include <map>

/// A clipboard that no other program sees.
class MemoryClipboard : public PWClipboardImp {
public:
    bool IsFormatAvailable(const PWDataID& format) const override { return mFormats.contains(format.GetValue()); }
    PWMemObject GetData(const PWDataID& format) const override {
        return IsFormatAvailable(format) ? PWMemObject(mFormats.at(format.GetValue())) : PWMemObject();
    }
    void SetData(const PWDataID& format, const PWMemObject& data) override {
        mFormats[format.GetValue()] = data.GetBytes().substr(data.GetPosition());
    }
    void Clear() override { mFormats.clear(); }

private:
    std::map<std::int32_t, std::string> mFormats;
};
