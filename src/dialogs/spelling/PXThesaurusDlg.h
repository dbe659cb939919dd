#pragma once

#include "views/text/PXStyledTextEdit.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class PWStyledText;
class QComboBox;

/// Tells its owner of a word that was clicked, twice for a double click.
class PXThesaurusViewOwner {
public:
    virtual ~PXThesaurusViewOwner() = default;
    virtual void OnWordChosen(const std::string& word, int clicks) = 0;
};

/// The meanings of a word, each numbered, with its definition and its synonyms under headings. It is read only; a
/// click on a synonym hands it to the owner.
class PXThesaurusEntryView final : public PXStyledTextEdit {
public:
    explicit PXThesaurusEntryView(QWidget* parent = nullptr);

    void SetOwner(PXThesaurusViewOwner* owner) { mOwner = owner; }
    void ShowEntries(const std::string& word);
    /// The text of the view, as the writer reads it.
    [[nodiscard]] std::string GetPlainText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// Nothing is typed here, so Tab goes on to the dialog's next control rather than into the text.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    /// The term at the caret, between commas, colons and line ends, without what is not a letter or digit at its ends.
    [[nodiscard]] std::string TermAtSelection();

    PXThesaurusViewOwner* mOwner = nullptr;
    bool mDoubleClicked = false;
};

/// Looks words up in the thesaurus and puts the one chosen in place of the word at the selection.
class PXThesaurusDlg final : public QDialog, public PXThesaurusViewOwner {
public:
    explicit PXThesaurusDlg(PWStyledText& text, QWidget* parent = nullptr);

    void LookUp();
    void OnWordChosen(const std::string& word, int clicks) override;
    /// Replace: puts the word in place and closes. An empty word leaves the dialog open.
    void accept() override;

    [[nodiscard]] PXThesaurusEntryView& GetEntryView() const { return *mView; }
    [[nodiscard]] QComboBox& GetWordField() const { return *mWord; }
    /// The words looked up in this session, the latest first.
    [[nodiscard]] static std::vector<std::string>& History();

private:
    void AddToHistory(const std::string& word);
    void FillHistory();
    void FillLanguages();
    void TakeSelectedWord();

    PWStyledText& mText;
    QComboBox* mWord;
    QComboBox* mLanguage;
    PXThesaurusEntryView* mView;
};
