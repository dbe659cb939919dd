#pragma once

#include "document/PWEngineDocument.h"

/// A document of formatted text without screenplay elements: a report, notes, the window of a title page.
class PWRTDocument : public PWEngineDocument {
public:
    explicit PWRTDocument(PWPlatformDocument* platform = nullptr);
    /// Over a text that may belong to another document, which gets it back when this one goes.
    PWRTDocument(PWPlatformDocument* platform, std::shared_ptr<PWMultiPageText> text);
    ~PWRTDocument() override;

    [[nodiscard]] std::shared_ptr<PWMultiPageText> GetSharedText() const override { return mText; }

protected:
    void NoteChange() override;
    /// Its file keeps the markup state but no marks, so typing here is never marked.
    [[nodiscard]] bool KeepsWriterMarkup() const override { return false; }

private:
    std::shared_ptr<PWMultiPageText> mText;
    bool mBorrowed;
    /// The document that saves a borrowed text.
    std::weak_ptr<PWEngineDocument> mLender;
};
