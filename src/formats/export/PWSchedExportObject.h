#pragma once

#include "core/values/PWUUID.h"
#include "formats/export/PWExportObject.h"

#include <cstdint>
#include <initializer_list>
#include <map>

class PWScene;
class PWScript;

/// A script's breakdown for scheduling software: the tag categories, then each scene with its length and its tags.
/// A step's position is the index of a scene.
class PWSchedExportObject : public PWExportObject {
public:
    explicit PWSchedExportObject(const PWExportJob& job) : PWExportObject(job, DualDialogue::Folded) {}

    [[nodiscard]] int GetStepCount() override;

protected:
    bool DoStep(int& position) override;

private:
    enum class Chunk : std::uint16_t { Categories = 0, Scene = 1, SceneTag = 2, SceneLength = 3 };

    void WriteCategories(const PWScript& script);
    void WriteScene(const PWScene& scene, int ordinal);
    void WriteTags(const PWScript& script, const PWScene& scene, int ordinal);
    void WriteChunk(Chunk kind, std::initializer_list<int> numbers, std::string text = {});

    std::map<PWUUID, int> mCategoryIndexes;
};
