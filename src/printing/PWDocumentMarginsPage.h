#pragma once

#include <string>
#include <string_view>

class PWMultiPageText;
class PWPrintContextImp;

/// Offers to move a header or a footer that lies where the context's device cannot print.
void CheckHeaderFooterMargins(PWMultiPageText& text, const PWPrintContextImp& context);

/// The page of a dialog on which a text's margins, in points, and its paper are chosen.
class PWDocumentMarginsPage {
public:
    explicit PWDocumentMarginsPage(PWMultiPageText& text) : mText(text) {}
    virtual ~PWDocumentMarginsPage() = default;

    /// Lays the text out as chosen, and checks that against the default printer if there is one.
    void Apply();

protected:
    [[nodiscard]] virtual int GetTopMargin() const = 0;
    [[nodiscard]] virtual int GetBottomMargin() const = 0;
    [[nodiscard]] virtual int GetHeaderMargin() const = 0;
    [[nodiscard]] virtual int GetFooterMargin() const = 0;
    [[nodiscard]] virtual std::string GetPageSizeName() const = 0;

private:
    PWMultiPageText& mText;
};
