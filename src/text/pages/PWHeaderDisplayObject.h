#pragma once

#include "text/embeds/PWEmbeddedHeaderObject.h"

#include <string>

class PWMultiPageText;

/// Gives one kind of header field its value on each page. The base knows the page number, the date and the file name.
class PWHeaderDisplayObject {
public:
    PWHeaderDisplayObject(HeaderField field, PWMultiPageText& text) : mField(field), mText(text) {}
    virtual ~PWHeaderDisplayObject() = default;

    /// Empty for a field that has no value.
    [[nodiscard]] virtual std::string GetText(int pageIndex) const;

protected:
    [[nodiscard]] HeaderField GetField() const { return mField; }
    [[nodiscard]] PWMultiPageText& GetPagedText() const { return mText; }

private:
    HeaderField mField;
    PWMultiPageText& mText;
};
