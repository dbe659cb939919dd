#include "script/scenes/PWSceneRangeSpec.h"

#include "core/strings/PWStringUtils.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

PWGenericRange<int> PWSceneRangeSpec::Resolve(const PWRangeSpecAccessor& text) const {
    const auto* screenplay = dynamic_cast<const PWSPText*>(&text);
    const PWRange inner = ResolveInner(text);
    if (!screenplay || !screenplay->GetScript() || inner.IsNull())
        return kNoRange;

    // A mirror of the script's text has the same characters, and so the same scenes.
    const PWScript& script = *screenplay->GetScript();
    PWRange scene = script.GetSceneRange(script.GetSceneIndexAt(inner.start));
    const auto isBlank = [&](int offset) { return PWStringUtils::kWideWhitespace.find(text.GetCharAt(offset)) != std::u16string_view::npos; };
    while (mMode == SceneMode::Trimmed && !scene.IsEmpty() && isBlank(scene.end - 1))
        --scene.end;
    return scene;
}
