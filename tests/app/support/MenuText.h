#pragma once

#include <algorithm>
#include <string>

/// A menu text as the writer reads it: no mnemonic, no ellipsis, no shortcut.
inline std::string PlainMenuText(std::string text) {
    text = text.substr(0, text.find('\t'));
    std::erase(text, '&');
    if (text.ends_with("..."))
        text.resize(text.size() - 3);
    return text;
}
