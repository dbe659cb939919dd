#include "script/scenes/OmittedScenes.h"

#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "script/text/EmbeddedLooks.h"
#include "text/PWStyledText.h"

void ForEachOmittedScene(const PWStyledText& text, const PWRange& range,
                         const std::function<void(const PWEmbeddedOmittedScene&)>& visit) {
    if (range.IsEmpty())
        return;
    text.ForEachEmbeddedRef(WalkDirection::Forward, range, [&](const PWEmbeddedRef& object, int) {
        if (object.GetKind() == EmbedKind::OmittedScene)
            visit(PWEmbeddedOmittedScene(object.GetEngineRecord()));
    });
}

void ChangeOmittedScenes(PWStyledText& text, const PWRange& range,
                         const std::function<void(const PWEmbeddedOmittedScene&)>& change) {
    ForEachOmittedScene(text, range, [&](const PWEmbeddedOmittedScene& scene) {
        change(scene);
        StoreAndKeepLook(text, scene);
    });
}
