#pragma once

#include "text/pages/PWHeaderMgr.h"

enum class PageViewMode { Normal = 0, Page = 1, Speed = 2 };

/// In points, from the edge of the paper.
struct PWPageMargins {
    int top = 72;
    int bottom = 72;
    int header = 36;
    int footer = 36;
};

/// What a paginated text stores after its characters. Speed view is stored as normal view.
struct PWMultiPageData : PWStreamObject {
    explicit PWMultiPageData(const PWRect& paper) : headers(paper) {}

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

    PWHeaderMgr headers;
    PWPageMargins margins;
    PageViewMode viewMode = PageViewMode::Page;
};
