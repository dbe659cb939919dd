#pragma once

#include "dialogs/controls/PXSheetPage.h"
#include "dialogs/options/OptionRecords.h"

class PWMultiPageText;
class PWSPText;

// The pages of a document's settings, which the Options dialog shares with the dialogs of their own topics.
// Applying one that the user has not changed does nothing; otherwise the document counts as modified.

/// Line spacing, smart quotes and breaking at sentences.
class PXDocumentOptionsPage : public PXSheetPage {
public:
    explicit PXDocumentOptionsPage(PWMultiPageText& text);
    void Apply() override;

private:
    PWDocumentOptions mOptions;
};

/// Where the header and the footer show. A title page has no starting page number.
class PXHeaderFooterOptionsPage : public PXSheetPage {
public:
    explicit PXHeaderFooterOptionsPage(PWMultiPageText& text, bool offerStartingPage = true);
    void Apply() override;

private:
    PWMultiPageText& mText;
    PWHeaderFooterOptions mOptions;
};

/// Where the scene numbers show, and in which font.
class PXNumbersOptionsPage : public PXSheetPage {
public:
    explicit PXNumbersOptionsPage(PWSPText& text);
    void Apply() override;

private:
    void AddSide(const QString& label, bool& shown, const QString& locationLabel, const QString& locationName,
                 PWMeasurement& location);

    PWSPText& mText;
    PWSceneNumberOptions mOptions;
};

/// Lays a text out and shows it after a change of its settings, and has its document count as modified.
void ShowChangedSettings(PWStyledText& text);
