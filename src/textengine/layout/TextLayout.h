#pragma once

#include <memory>

namespace textengine {

class LayoutCache;

/// A text's lines, which are built when they are first asked for. The functions of Layout.h are the way to them.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    [[nodiscard]] LayoutCache& Cache() const { return *mCache; }

    /// Belongs to the owner; see SetDisplayValue.
    int displayValue = 0;

private:
    std::unique_ptr<LayoutCache> mCache;
};

} // namespace textengine
