#pragma once

#include "text/TextTypes.h"

/// What keeps something of its own about a script's paragraphs up to date, as the script's scene index does: it is
/// told of each edit when it happens, and looks again only where an edit was.
class PWScriptEditListener {
public:
    /// An insertion of `delta` units at the offset, or with a negative `delta` a deletion, that the text holds.
    virtual void TextChanged(int offset, int delta) = 0;
    /// The paragraphs of the range may have other elements or formats now.
    virtual void FormatsChanged(const PWRange& range) = 0;
    /// Anything may have changed.
    virtual void AllChanged() = 0;

protected:
    ~PWScriptEditListener() = default;
};
