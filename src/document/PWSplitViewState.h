#pragma once

#include <cstdint>

class PWIStream;
class PWOStream;

/// How a script's window was divided, and what each side showed. The values are stored.
struct PWSplitViewState {
    enum class Split { None = 0, Horizontal = 1, Vertical = 2 };
    enum class PaneType { None = 0, Script = 1, Scene = 2, IndexCard = 3, BeatBoard = 4 };

    struct Panel {
        PaneType type = PaneType::None;
        /// Its meaning depends on the type. For a script: 0 page, 1 speed, 2 normal view.
        int displayMode = 0;

        bool operator==(const Panel&) const = default;
    };

    std::int16_t splitterPosition = 0;
    Split split = Split::None;
    Panel first;
    Panel second;
    int activePanel = 0; ///< 1 or 2.
    /// Whether the arrangement may not be changed. It is never stored.
    bool commandsLocked = false;

    /// Whether a window can be arranged so; the default state cannot.
    [[nodiscard]] bool IsValid() const;
    /// A Beat Board comes back as a scene view.
    void Read(PWIStream& stream);
    /// False, with nothing written, for a state that is not valid.
    bool Write(PWOStream& stream) const;
    bool operator==(const PWSplitViewState&) const = default;
};
