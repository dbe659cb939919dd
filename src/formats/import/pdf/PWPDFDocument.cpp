#include "formats/import/pdf/PWPDFDocument.h"

#include "core/files/PWModules.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"

#include <algorithm>

namespace {

/// Wider than any page, for the text of a whole page.
constexpr double kEverywhere = 1e6;
/// What opening answers when the PDF library cannot be had: the file cannot be opened.
constexpr int kNoLibrary = 1;

/// Null, once the reason is in the log, when the module cannot be loaded.
const PWPDFLibrary* FindLibrary() {
    static const PWPDFLibrary* const library = [] {
        std::string failure;
        auto* const entry =
            reinterpret_cast<PWGetPDFLibraryEntry*>(pw::modules::FindEntry(kPDFModule, kPDFLibraryEntry, failure));
        if (!entry) {
            pw::Notifications().PostNotification(PWLogErrorMessage("PDF import is not available: " + failure, {}));
            return static_cast<const PWPDFLibrary*>(nullptr);
        }
        return entry();
    }();
    return library;
}

} // namespace

PWPDFDocument::PWPDFDocument(std::unique_ptr<PWPDFPages> pages) : mPages(std::move(pages)) {}

PWPDFDocument::~PWPDFDocument() = default;

PWPDFDocument::OpenResult PWPDFDocument::Take(PWPDFLibrary::Opened opened) {
    if (!opened.pages)
        return {nullptr, opened.code == Opened ? kNoLibrary : opened.code};
    return {std::unique_ptr<PWPDFDocument>(new PWPDFDocument(std::move(opened.pages))), Opened};
}

PWPDFDocument::OpenResult PWPDFDocument::OpenFile(const std::string& path) {
    const PWPDFLibrary* library = FindLibrary();
    return library ? Take(library->OpenFile(path)) : OpenResult{nullptr, kNoLibrary};
}

PWPDFDocument::OpenResult PWPDFDocument::OpenMemory(std::span<const char> bytes) {
    const PWPDFLibrary* library = FindLibrary();
    return library ? Take(library->OpenMemory(bytes)) : OpenResult{nullptr, kNoLibrary};
}

bool PWPDFDocument::IsCopyPermitted() const {
    return mPages->IsCopyPermitted();
}

int PWPDFDocument::GetPageCount() const {
    return mPages->GetPageCount();
}

double PWPDFDocument::GetMediaBoxRight(int page) const {
    return mPages->GetMediaBoxRight(page);
}

double PWPDFDocument::GetMediaBoxBottom(int page) const {
    return mPages->GetMediaBoxBottom(page);
}

double PWPDFDocument::GetCropWidth(int page) const {
    return mPages->GetCropWidth(page);
}

void PWPDFDocument::LoadPageWords(int page) {
    LoadPageWords(page, -kEverywhere, -kEverywhere, kEverywhere, kEverywhere);
}

void PWPDFDocument::LoadPageWords(int page, double x1, double y1, double x2, double y2) {
    mWords = mPages->GetPageWords(page, x1, y1, x2, y2);
}

const PWPDFDocument::Word* PWPDFDocument::GetWordAt(int index) const {
    return index >= 0 && index < GetWordCount() ? &mWords[index] : nullptr;
}

std::string PWPDFDocument::GetTextInRect(int page, double x1, double y1, double x2, double y2) {
    return mPages->GetTextInRect(page, x1, y1, x2, y2);
}

std::string PWPDFDocument::GetTextOfPages(int first, int last) {
    std::string text;
    for (int page = std::max(first, 1); page <= std::min(last, GetPageCount()); ++page)
        text += GetTextInRect(page, -kEverywhere, -kEverywhere, kEverywhere, kEverywhere);
    return text;
}
