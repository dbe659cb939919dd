#include "dialogs/printing/PrintColorControls.h"

#include "dialogs/controls/PXForm.h"
#include "platform/prefs/PWPrintSettings.h"

namespace {

void AddNote(PXForm& form, const QString& text) {
    constexpr int kCharactersPerLine = 48;
    constexpr double kNoteScale = 0.9;
    // A size smaller than the boxes it explains, in the text's own colour: a placeholder's grey is for hints in
    // empty fields, and barely reads on a group's ground.
    QLabel* note = form.AddText(text);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * kNoteScale);
    note->setFont(small);
    note->setMinimumWidth(note->fontMetrics().averageCharWidth() * kCharactersPerLine);
}

void TieToKeepColors(QCheckBox* keep, QCheckBox* text, QCheckBox* background) {
    // What the two were before "Keep colors" checked them: at first, what the settings say.
    const auto former = std::make_shared<std::pair<bool, bool>>();
    const auto remember = [=] {
        const bool both = text->isChecked() && background->isChecked();
        *former = {text->isChecked() && !both, background->isChecked() && !both};
    };
    const auto follow = [=](bool kept) {
        if (kept)
            remember();
        text->setChecked(kept || former->first);
        background->setChecked(kept || former->second);
    };
    remember();
    if (keep->isChecked())
        follow(true);
    QObject::connect(keep, &QCheckBox::clicked, follow);
    for (QCheckBox* part : {text, background})
        QObject::connect(part, &QCheckBox::clicked,
                         [=] { keep->setChecked(text->isChecked() && background->isChecked()); });
}

} // namespace

void AddPrintColorControls(PXForm& form, PWPrintSettings& settings) {
    PXForm& display = form.AddGroup("Colors");
    QCheckBox* keep = display.AddCheck("Keep colors", settings.preserveColors);
    AddNote(display, "Preserve background and text display colors, including Night/Midnight Modes.");
    QCheckBox* text = MakeCheck("Text", settings.coloredText);
    QCheckBox* background = MakeCheck("Background", settings.coloredBackground);
    display.AddRow({}, {text, background});
    TieToKeepColors(keep, text, background);

    PXForm& revisions = form.AddGroup("Revisions");
    revisions.AddCheck("Text color", settings.coloredTextRevisions);
    AddNote(revisions, "Revised text color will supersede appearance and styled text colors.");
    revisions.AddCheck("Page color", settings.coloredRevisions);
    AddNote(revisions, "Revision set page color will supersede appearance and page background colors.");
}
