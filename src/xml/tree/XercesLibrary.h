#pragma once

#include "core/PWImmortal.h"

#include <xercesc/util/PlatformUtils.hpp>

namespace pw::xml {

/// Started on first use, and left running: a document may be saved while the program goes down.
struct XercesLibrary {
    XercesLibrary() { xercesc::XMLPlatformUtils::Initialize(); }
};

inline void StartXerces() {
    static_cast<void>(pw::Immortal<XercesLibrary>());
}

} // namespace pw::xml
