#include "formats/import/PWTextImportObject.h"

#include "core/strings/PWStringUtils.h"
#include "script/elements/PWElement.h"
#include "script/text/PWSPText.h"
#include "script/typewise/PWTypewiseMgr.h"

#include <utility>

namespace {

/// A tenth of an inch: a column of the page's text, in Courier.
constexpr double kColumnWidth = 7.2;

/// Whether the page broke a word at the end of this line: a word longer than the element's lines fills them to the
/// last column without a blank, and goes on at the start of the next. Lines break at blanks otherwise.
bool BreaksAWord(std::string_view words, const PWElement* element) {
    if (!element || words.find_first_of(" \t") != std::string_view::npos)
        return false;
    const PWParagraphSpec& format = element->GetParagraphSpec();
    const int columns = static_cast<int>((format.GetRightIndent() - format.GetLeftIndent()) / kColumnWidth);
    return columns > 0 && PWStringUtils::GetUTF16Length(words) == columns;
}

} // namespace

PWTextImportObject::PWTextImportObject(PWSPText& text, PWIStream& stream, std::string name, ImportMode mode)
    : PWImportObject(text, stream, std::move(name)), mText(text), mLines(SplitIntoLines(GetInput())),
      mContext{mode, [&text](std::string_view cue) { return PWTypewiseMgr::IsKnownCharacter(text, std::string(cue)); }} {}

bool PWTextImportObject::DoStep(int& progress) {
    if (mPass == Pass::Survey) {
        if (mLinesRead < mLines.size())
            mContext.habits.Survey(mLines[mLinesRead++]);
        else
            BeginPass(Pass::Learning);
    } else if (!mCurrent.text.empty()) {
        mNext = ReadLine();
        HandleLine();
        mPrevious = std::exchange(mCurrent, std::move(mNext));
    } else if (mPass == Pass::Learning) {
        mContext.habits.FinishLearning();
        BeginPass(Pass::Insertion);
    } else {
        FlushDualDialogue();
        AppendImportedParagraphs(mText, mParagraphs);
        mPass = Pass::Done;
    }
    progress = GetProgress();
    return mPass != Pass::Done;
}

void PWTextImportObject::BeginPass(Pass pass) {
    mPass = pass;
    mLinesRead = 0;
    mBareNumber.clear();
    mIndentAbove.reset();
    mPrevious = {};
    mCurrent = ReadLine();
}

/// The last pass counts for as much as the other two together.
int PWTextImportObject::GetProgress() const {
    const int size = GetInputSize();
    const int position =
        mLinesRead < mLines.size() ? static_cast<int>(mLines[mLinesRead].text.data() - GetInput().data()) : size;
    if (mPass == Pass::Survey)
        return position / 2;
    return mPass == Pass::Learning ? (size + position) / 2 : size + position;
}

/// The next line that says something; no line at the end. A heading between two like numbers gets that number.
ImportLine PWTextImportObject::ReadLine() {
    bool followsBlanks = false;
    while (mLinesRead < mLines.size()) {
        const SourceLine& source = mLines[mLinesRead++];
        ImportLine line(source, mContext.mode);
        // Taken from a page, a line of digits right under a paragraph and at its indent is the paragraph's end:
        // a scene number stands in the margin.
        if (!line.sceneNumber.empty() && line.text.empty() && mContext.mode == ImportMode::Layout &&
            source.breaksBefore == 0 && mIndentAbove == line.indent)
            line = ImportLine(source, mContext.mode, true);
        mIndentAbove.reset();
        if (!line.text.empty()) {
            mIndentAbove = line.indent;
            line.followsEmptyLine |= followsBlanks;
            line.breaksBefore = std::max<int>(line.breaksBefore, followsBlanks && mContext.mode == ImportMode::Plain);
            return line;
        }
        if (line.sceneNumber.empty())
            followsBlanks = true;
        else if (mPass == Pass::Insertion && std::exchange(mBareNumber, line.sceneNumber) == line.sceneNumber)
            mCurrent.sceneNumber = line.sceneNumber;
    }
    return {};
}

void PWTextImportObject::HandleLine() {
    // Right under a cue, "42." is what somebody says.
    const bool isSpoken = mPrevious.element == ElementType::Character && !mCurrent.followsEmptyLine;
    if (mCurrent.IsPageFurniture() && !isSpoken)
        return;
    LineClassifier classifier(mContext, mPrevious, mCurrent, mNext);
    const auto [element, isFirm] = classifier.ClassifyLine();
    mCurrent.element = element;
    if (mPass == Pass::Learning)
        mContext.habits.Learn(mCurrent, mPrevious, isFirm);
    else
        Place(classifier.OpensParagraph(mLinesRead == mLines.size()));
}

void PWTextImportObject::Place(bool opensParagraph) {
    if (GatherDualDialogue())
        return;
    mCurrent.continuation = !opensParagraph;
    Insert(mCurrent, opensParagraph);
}

/// True when the line waits in a column until its block is complete.
bool PWTextImportObject::GatherDualDialogue() {
    DualColumns& dual = mContext.dual;
    if (!mCurrent.IsDual() || mCurrent.dualBlockStart)
        FlushDualDialogue();
    if (!mCurrent.IsDual())
        return false;

    // Only the second cue may have shown that the first, which has been inserted, belongs to a block.
    const bool isRight = mCurrent.column == ImportLine::Column::Right;
    if (isRight && dual.left.empty() && mPrevious.IsDual() && !mPrevious.continuation && !mParagraphs.empty()) {
        mParagraphs.pop_back();
        dual.left.push_back(mPrevious);
    }
    (isRight ? dual.right : dual.left).push_back(mCurrent);
    return true;
}

/// A column that has stayed alone is an ordinary speech.
void PWTextImportObject::FlushDualDialogue() {
    constexpr std::size_t kFirstLineOfSpeech = 1;
    DualColumns& dual = mContext.dual;
    const std::size_t first = mParagraphs.size();
    for (const std::vector<ImportLine>* column : {&dual.left, &dual.right}) {
        for (std::size_t index = 0; index < column->size(); ++index) {
            const ImportLine& line = (*column)[index];
            Insert(line, index <= kFirstLineOfSpeech || line.element == ElementType::Parenthetical ||
                             (*column)[index - 1].element == ElementType::Parenthetical);
        }
    }
    if (!dual.left.empty() && !dual.right.empty())
        mParagraphs[first].opensDualDialogue = true;
    dual.left.clear();
    dual.right.clear();
}

void PWTextImportObject::Insert(const ImportLine& line, bool opensParagraph) {
    if (opensParagraph || mParagraphs.empty())
        mParagraphs.push_back({FindElementForImport(mText, ElementType::Dialogue)});
    else if (!mWordGoesOn)
        mParagraphs.back().runs.back().text += ' ';

    ImportedParagraph& paragraph = mParagraphs.back();
    AddRuns(line.words, paragraph);
    // Only a line in a column can be undecided, and that goes on with the speech.
    if (line.element != ElementType::Invalid)
        paragraph.element = FindElementForImport(mText, line.element);
    if (line.element == ElementType::SceneHeading && !line.sceneNumber.empty())
        paragraph.sceneNumber = line.sceneNumber;
    mWordGoesOn = BreaksAWord(line.words, paragraph.element);
    PWTypewiseMgr::LearnParagraph(std::string(line.words), mText, line.element);
}

void PWTextImportObject::AddRuns(std::string_view words, ImportedParagraph& paragraph) const {
    while (!words.empty()) {
        const std::size_t offset = words.data() - GetInput().data();
        const auto format = mFormats.upper_bound(offset);
        const bool isStyled = format != mFormats.end();
        const std::string_view piece = isStyled ? words.substr(0, format->first - offset) : words;
        paragraph.runs.push_back({std::string(piece), isStyled ? format->second : PWFontDesc()});
        words.remove_prefix(piece.size());
    }
}
