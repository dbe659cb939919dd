#pragma once

#include "script/scenes/PWSceneCopyScrap.h"

#include <QMimeData>

#include <memory>

class PWSPText;

/// Scenes dragged between the scene panes of this program: they never leave the process, so the data is the scrap
/// itself, with the text of the script that they come from.
class PXSceneMimeData : public QMimeData {
public:
    /// The name under which the panes offer and accept them.
    static constexpr char kFormat[] = "application/x-penwick-selections";

    PXSceneMimeData(std::shared_ptr<PWSceneCopyScrap> scrap, const PWSPText* source)
        : mScrap(std::move(scrap)), mSource(source) {
        setData(kFormat, {});
    }

    [[nodiscard]] const std::shared_ptr<PWSceneCopyScrap>& GetScrap() const { return mScrap; }
    [[nodiscard]] const PWSPText* GetSourceText() const { return mSource; }

private:
    std::shared_ptr<PWSceneCopyScrap> mScrap;
    const PWSPText* mSource;
};
