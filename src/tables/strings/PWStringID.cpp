#include "tables/strings/PWStringID.h"

#include "tables/strings/PWStringResourceMgr.h"

std::string PWStringID::GetString() const {
    return PWStringResourceMgr::GetString(*this);
}
