#include "text/pages/PWMultiPageData.h"

#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"

void PWMultiPageData::Read(PWIStream& stream) {
    bool pageView = viewMode == PageViewMode::Page;
    stream >> pageView >> headers >> margins.top >> margins.bottom >> margins.header >> margins.footer;
    viewMode = pageView ? PageViewMode::Page : PageViewMode::Normal;
}

void PWMultiPageData::Write(PWOStream& stream) const {
    stream << (viewMode == PageViewMode::Page) << headers << margins.top << margins.bottom << margins.header
           << margins.footer;
}
