#pragma once

#include "formats/import/pdf/PWPDFPages.h"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class PWProgressDialog;

/// The writer stopped the reading of a PDF.
class PWPDFCancelledException : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "PDF import cancelled."; }
};

/// An open PDF and the words of the page, or page rectangle, whose words were loaded last. Coordinates are points
/// from the page's top left corner, y growing downwards; pages are counted from 1. Every operation that the library
/// cannot carry out answers its empty value. UI thread only.
class PWPDFDocument {
public:
    /// What opening answers besides the document.
    enum OpenCode : int { NoLibrary = -1, Opened = 0, Encrypted = 4 };

    using Word = PWPDFWord;

    struct OpenResult {
        std::unique_ptr<PWPDFDocument> document;
        int code = Opened; ///< Any other than these two is a failure of its own.
    };

    [[nodiscard]] static OpenResult OpenFile(const std::string& path);
    /// The bytes must outlive the document.
    [[nodiscard]] static OpenResult OpenMemory(std::span<const char> bytes);

    PWPDFDocument(const PWPDFDocument&) = delete;
    PWPDFDocument& operator=(const PWPDFDocument&) = delete;
    ~PWPDFDocument();

    /// Whether the permissions let the text be copied; no password is ever given.
    [[nodiscard]] bool IsCopyPermitted() const;
    [[nodiscard]] int GetPageCount() const;
    /// The media box's right and lower edges: its width and height when it starts at the origin.
    [[nodiscard]] double GetMediaBoxRight(int page) const;
    [[nodiscard]] double GetMediaBoxBottom(int page) const;
    [[nodiscard]] double GetCropWidth(int page) const;

    /// From now on the dialog's bar follows the pages read, and its Cancel stops the reading: every operation that
    /// reads a page then throws PWPDFCancelledException. The dialog must outlive the document, or be followed no more
    /// (null) before it goes.
    void FollowWith(PWProgressDialog* dialog);
    /// What the reading of each page read so far has left out, by page.
    [[nodiscard]] const std::map<int, PWPDFLeftOut>& GetLeftOut() const { return mLeftOut; }

    /// The words of the page, sorted by their top edges and then by their left ones, become the current list.
    void LoadPageWords(int page);
    /// The same, of the words whose middle lies inside the rectangle; the corners may come in any order.
    void LoadPageWords(int page, double x1, double y1, double x2, double y2);
    [[nodiscard]] int GetWordCount() const { return static_cast<int>(mWords.size()); }
    [[nodiscard]] const Word* GetWordAt(int index) const;

    /// The text inside the rectangle laid out as lines, each ended by "\n", with the indentation of the page.
    [[nodiscard]] std::string GetTextInRect(int page, double x1, double y1, double x2, double y2);
    [[nodiscard]] std::string GetTextOfPages(int first, int last);

private:
    explicit PWPDFDocument(std::unique_ptr<PWPDFPages> pages);
    [[nodiscard]] static OpenResult Take(PWPDFLibrary::Opened opened);
    /// Before a page is read.
    void Reading(int page) const;
    /// After it: notes what was left out, and stops if the writer said so.
    void Read(int page) const;
    [[nodiscard]] bool IsCancelled() const;

    std::unique_ptr<PWPDFPages> mPages;
    std::vector<Word> mWords;
    PWProgressDialog* mProgress = nullptr;
    mutable int mFurthestPage = 0;
    mutable std::int64_t mLastLook = 0;
    mutable int mQuestions = 0;
    mutable bool mCancelled = false;
    mutable std::map<int, PWPDFLeftOut> mLeftOut;
};
