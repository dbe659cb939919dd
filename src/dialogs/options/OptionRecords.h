#pragma once

#include "core/styles/PWFontSpec.h"
#include "core/values/PWMeasurement.h"

class PWHeaderMgr;
class PWSceneNumberMgr;
class PWStyledText;

// The copies of settings that option pages edit. Nothing reaches the live objects before Apply.

struct PWDocumentOptions {
    explicit PWDocumentOptions(PWStyledText& source);
    void Apply() const;
    /// Only what the user can choose takes part.
    bool operator==(const PWDocumentOptions& other) const;

    bool smartQuotes;
    /// From 0, very tight, to 3, loose.
    int lineSpacing;
    /// Only a script can break at sentences.
    bool isScript = false;
    bool breakAtSentences = false;
    PWStyledText* text;
};

struct PWHeaderFooterOptions {
    [[nodiscard]] static PWHeaderFooterOptions Load(const PWHeaderMgr& manager);
    void Apply(PWHeaderMgr& manager) const;
    bool operator==(const PWHeaderFooterOptions&) const = default;

    bool showHeader = false;
    bool headerOnFirstPage = false;
    bool showFooter = false;
    bool footerOnFirstPage = false;
    /// As the first page shows it.
    int startingPageNumber = 1;
};

struct PWSceneNumberOptions {
    [[nodiscard]] static PWSceneNumberOptions Load(const PWSceneNumberMgr& manager);
    void Apply(PWSceneNumberMgr& manager) const;
    bool operator==(const PWSceneNumberOptions& other) const;

    bool showOnLeft = false;
    bool showOnRight = false;
    PWMeasurement leftLocation;
    PWMeasurement rightLocation;
    PWFontSpec font;
};

/// The preferences of the Typewise manager, which Apply also stores.
struct PWTypewiseOptions {
    [[nodiscard]] static PWTypewiseOptions Load();
    void Apply() const;

    bool character = false;
    bool sceneHeading = false;
    bool transition = false;
    bool guessCharacters = false;
    bool tabToCharacterExtension = false;
    bool useWindow = false;
    bool sortCharactersByDialogues = false;
    int listSortOrder = 0;
    PWColor color;
};
