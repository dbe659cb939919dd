#pragma once

#include "text/embeds/PWEmbeddedRef.h"

/// An embedded object that holds a text of its own, and the place of the window that shows it.
class PWEmbeddedTextRef : public PWEmbeddedRef {
public:
    /// Never null. Copies of the object share it.
    [[nodiscard]] const std::shared_ptr<PWStyledText>& GetText() const { return mText; }
    /// Copies the source's content into the held text.
    void LoadText(const PWStyledText& source);

    [[nodiscard]] const PWRect& GetWindowRect() const { return mWindowRect; }
    void SetWindowRect(const PWRect& rect) { mWindowRect = rect; }

    /// The held text.
    [[nodiscard]] std::string GetExportText(EmbedExportMode mode) const override;

protected:
    /// Without a text of the subclass's choosing, both hold a plain styled text.
    PWEmbeddedTextRef(EmbedKind kind, std::int64_t ownerValue, std::int32_t refCon,
                      std::shared_ptr<PWStyledText> text = nullptr);
    /// The subclass goes on with `ReadFromRecord`.
    explicit PWEmbeddedTextRef(textengine::EmbedRef record, std::shared_ptr<PWStyledText> text = nullptr);

    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;
    /// For an object whose data are damaged: it holds a new text, of the subclass's choosing or plain, and no window.
    void ForgetText(std::shared_ptr<PWStyledText> text = nullptr);

private:
    std::shared_ptr<PWStyledText> mText;
    PWRect mWindowRect;
};
