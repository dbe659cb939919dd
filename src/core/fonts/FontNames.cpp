#include "core/fonts/FontNames.h"

#include "core/PWImmortal.h"

namespace fontnames {
namespace {

struct DefaultSource {
    std::function<std::string()> get;
};

} // namespace

std::string GetDefault() {
    const auto& source = pw::Immortal<DefaultSource>();
    return source.get ? source.get() : std::string();
}

void SetDefaultSource(std::function<std::string()> source) {
    pw::Immortal<DefaultSource>().get = std::move(source);
}

} // namespace fontnames
