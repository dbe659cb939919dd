#pragma once

#include "core/streams/PWStructuredStream.h"
#include "core/styles/PWFontDesc.h"
#include "core/values/PWUUID.h"

#include <string>

/// A heading of a script's breakdown, such as "Props", and the look of the text that has its tags.
class PWTagCategory : public PWStructuredStream {
public:
    PWTagCategory() = default;
    PWTagCategory(std::string name, const PWUUID& id, PWFontDesc format, int sortOrder);

    [[nodiscard]] const std::string& Name() const { return mName; }
    [[nodiscard]] const PWUUID& Id() const { return mId; }
    [[nodiscard]] const PWFontDesc& AccessFontDesc() const { return mFormat; }
    /// The lowest comes first in lists, and decides the look of text with tags of several categories. Not streamed.
    [[nodiscard]] int GetSortOrder() const { return mSortOrder; }

    [[nodiscard]] FieldReaders GetFieldReaders() override;
    [[nodiscard]] FieldWriters GetFieldWriters() const override;

private:
    std::string mName;
    PWUUID mId;
    PWFontDesc mFormat;
    int mSortOrder = 0;
};
