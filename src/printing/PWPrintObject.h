#pragma once

#include "core/PWNoncopyable.h"
#include "core/errors/PWException.h"
#include "platform/graphics/GraphicsTypes.h"

#include <string>

class PWPrintContextImp;

/// The device did not start or finish a job or one of its pages.
class PWPrintException : public PWException {
public:
    PWPrintException() : PWException("An unknown printing error has occurred.") {}
};

/// Prints one kind of content into a print context, page by page, and shows its progress.
class PWPrintObject : pw::noncopyable {
public:
    static constexpr char kNoPageChosen[] = "No page matches the range and the options that were chosen.";

    virtual ~PWPrintObject() = default;

    /// The title is what the print queue, or the PDF, calls the job.
    /// False, with nothing sent to the device, when no page is chosen. A failure throws: a printer is then left to
    /// finish the pages that it has, and a file is left unfinished.
    bool PrintDocument(PWPrintContextImp& context, const std::string& title) const;

    /// How many pages the job has.
    [[nodiscard]] virtual int GetPageCount() const = 0;
    /// The paper that they are laid out for, in points.
    [[nodiscard]] virtual PWRect GetPaperRect() const = 0;
    /// The label that one of the pages shows.
    [[nodiscard]] virtual std::string GetPageLabel(int index) const = 0;
    /// Draws one of them, counted from 0 in the order of printing, on the page that the context has started.
    virtual void PrintPage(PWPrintContextImp& context, int index) const = 0;

protected:
    /// What the progress display calls this kind of content.
    [[nodiscard]] virtual std::string GetJobName() const = 0;

private:
    void Print(PWPrintContextImp& context) const;
};
