#include "formats/import/pdf/PWPDFDocument.h"

#include "core/files/PWModules.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWLogErrorMessage.h"
#include "core/scheduling/PWClock.h"
#include "platform/progress/PWProgressDialog.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

/// Wider than any page, for the text of a whole page.
constexpr double kEverywhere = 1e6;
/// How often a page that takes long to read lets the progress dialog breathe, in time or in the library's questions,
/// which come every few of its operators: at some hundred thousand a second, each question cannot pump.
constexpr PWTicks kLookInterval = 50;
constexpr int kQuestionsBetweenLooks = 4096;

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
        return {nullptr, opened.code == Opened ? NoLibrary : opened.code};
    return {std::unique_ptr<PWPDFDocument>(new PWPDFDocument(std::move(opened.pages))), Opened};
}

PWPDFDocument::OpenResult PWPDFDocument::OpenFile(const std::string& path) {
    const PWPDFLibrary* library = FindLibrary();
    return library ? Take(library->OpenFile(path)) : OpenResult{nullptr, NoLibrary};
}

PWPDFDocument::OpenResult PWPDFDocument::OpenMemory(std::span<const char> bytes) {
    const PWPDFLibrary* library = FindLibrary();
    return library ? Take(library->OpenMemory(bytes)) : OpenResult{nullptr, NoLibrary};
}

bool PWPDFDocument::IsCopyPermitted() const {
    return mPages->IsCopyPermitted();
}

int PWPDFDocument::GetPageCount() const {
    return mPages->GetPageCount();
}

// A page's boxes are those of the page turned as it is read, which takes reading it.
double PWPDFDocument::GetMediaBoxRight(int page) const {
    Reading(page);
    const double right = mPages->GetMediaBoxRight(page);
    Read(page);
    return right;
}

double PWPDFDocument::GetMediaBoxBottom(int page) const {
    Reading(page);
    const double bottom = mPages->GetMediaBoxBottom(page);
    Read(page);
    return bottom;
}

double PWPDFDocument::GetCropWidth(int page) const {
    Reading(page);
    const double width = mPages->GetCropWidth(page);
    Read(page);
    return width;
}

void PWPDFDocument::FollowWith(PWProgressDialog* dialog) {
    mProgress = dialog;
    mFurthestPage = 0;
    if (mProgress) {
        mProgress->SetRange(0, GetPageCount());
        mPages->SetAbortCheck([this] { return IsCancelled(); });
    } else {
        mPages->SetAbortCheck({});
    }
}

void PWPDFDocument::Reading(int page) const {
    // The pages are read about in order, after a look at the first few.
    if (mProgress && page > mFurthestPage) {
        mProgress->SetText(fmt::format("Reading page {} of {}", page, GetPageCount()));
        mProgress->SetPosition(mFurthestPage);
        mFurthestPage = page;
    }
}

void PWPDFDocument::Read(int page) const {
    if (!mLeftOut.contains(page) && page >= 1 && page <= GetPageCount())
        mLeftOut.emplace(page, mPages->GetLeftOut(page));
    if (mCancelled || (mProgress && mProgress->CheckCancel()))
        throw PWPDFCancelledException();
}

bool PWPDFDocument::IsCancelled() const {
    const PWTicks now = PWClock::Now();
    if (!mCancelled && (++mQuestions >= kQuestionsBetweenLooks || now - mLastLook >= kLookInterval)) {
        mQuestions = 0;
        mLastLook = now;
        mCancelled = mProgress && mProgress->CheckCancel();
    }
    return mCancelled;
}

void PWPDFDocument::LoadPageWords(int page) {
    LoadPageWords(page, -kEverywhere, -kEverywhere, kEverywhere, kEverywhere);
}

void PWPDFDocument::LoadPageWords(int page, double x1, double y1, double x2, double y2) {
    Reading(page);
    mWords = mPages->GetPageWords(page, x1, y1, x2, y2);
    Read(page);
}

const PWPDFDocument::Word* PWPDFDocument::GetWordAt(int index) const {
    return index >= 0 && index < GetWordCount() ? &mWords[index] : nullptr;
}

std::string PWPDFDocument::GetTextInRect(int page, double x1, double y1, double x2, double y2) {
    Reading(page);
    std::string text = mPages->GetTextInRect(page, x1, y1, x2, y2);
    Read(page);
    return text;
}

std::string PWPDFDocument::GetTextOfPages(int first, int last) {
    std::string text;
    for (int page = std::max(first, 1); page <= std::min(last, GetPageCount()); ++page)
        text += GetTextInRect(page, -kEverywhere, -kEverywhere, kEverywhere, kEverywhere);
    return text;
}
