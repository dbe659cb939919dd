#pragma once

#include "formats/export/PWLayoutTextExportObject.h"

/// One web page, with the laid-out text in it as preformatted text.
class PWHTMLTextExportObject : public PWLayoutTextExportObject {
public:
    explicit PWHTMLTextExportObject(const PWExportJob& job)
        : PWLayoutTextExportObject(job, Margins::HeadersAndNumbers) {}

protected:
    bool DoStep(int& position) override;
    void WriteText(std::string_view text) override;
};
