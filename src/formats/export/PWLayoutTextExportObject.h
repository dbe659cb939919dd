#pragma once

#include "formats/export/PWExportObject.h"

#include <string_view>

namespace textengine {
struct Line;
}

/// The pages as text of fixed pitch, a laid-out line to a step, with ten columns to the inch.
class PWLayoutTextExportObject : public PWExportObject {
public:
    /// Systems for script-based editing want the page headers, with form feeds, and the scene numbers too.
    enum class Margins { Empty, HeadersAndNumbers };

    PWLayoutTextExportObject(const PWExportJob& job, Margins margins) : PWExportObject(job), mMargins(margins) {}

protected:
    bool DoStep(int& position) override;
    /// Everything of the document's passes through here.
    virtual void WriteText(std::string_view text);

private:
    [[nodiscard]] std::string ExpandTabs(const textengine::Line& line, int start, std::string words) const;
    [[nodiscard]] std::string MakeHeader(int page) const;
    [[nodiscard]] std::string MakeSpaceAbove(const textengine::Line& line) const;
    [[nodiscard]] std::string MakeLine(const textengine::Line& line, const std::string& words) const;

    Margins mMargins;
    int mLastPage = -1;
};
