#include "tables/strings/PWStringResource.h"

#include "tables/strings/PWStringResourceMgr.h"

std::string PWStringResource::GetString() const {
    return PWStringResourceMgr::GetInstance().FindNumberedString(mNumber);
}
