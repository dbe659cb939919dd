#pragma once

/// How the cast of a scene is listed. The values are stored.
enum class CastListSortOrder {
    Alphabetical = 0,
    /// Those who speak as they come, then the others alphabetically.
    Appearance = 1,
    /// The list stays as it is.
    Custom = 2,
};
