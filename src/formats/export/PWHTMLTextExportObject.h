#pragma once

#include "formats/export/PWLayoutTextExportObject.h"

/// One web page, with the laid-out text in it as preformatted text.
/// The page credits the program, with a link to its web site once that site's host is set, and names in comments how
/// to reach its makers.
class PWHTMLTextExportObject : public PWLayoutTextExportObject {
public:
    /// The setting with the makers' telephone numbers, for the page's comments; none is built in.
    static constexpr char kTelephoneKey[] = "web.contact.telephone";

    explicit PWHTMLTextExportObject(const PWExportJob& job)
        : PWLayoutTextExportObject(job, Margins::HeadersAndNumbers) {}

protected:
    bool DoStep(int& position) override;
    void WriteText(std::string_view text) override;
};
