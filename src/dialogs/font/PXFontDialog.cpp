#include "dialogs/font/PXFontDialog.h"

#include "core/fonts/PWFontTable.h"
#include "dialogs/controls/PXColorButton.h"
#include "dialogs/controls/PXForm.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXInterfaceUtils.h"

#include <QFontDatabase>

namespace {

constexpr int kPreviewLines = 4;
constexpr int kFontNameWidth = 20;
/// The rows of the style list count through these two bits.
constexpr int kItalicRow = 1;
constexpr int kBoldRow = 2;

QColor ShownColor(const PWColor& color, Qt::GlobalColor otherwise) {
    const QColor shown = ToQColor(color);
    return shown.isValid() ? shown : otherwise;
}

} // namespace

PXFontDialog::PXFontDialog(const PWFontDesc& format, bool showHighlight)
    : PXDialog("Font"), PWFontDialog(format),
      mTextColor(format.IsTextColorValid() ? format.GetTextColor() : PWColor::kInvalid),
      mHighlight(format.IsBackColorValid() ? format.GetBackColor() : PWColor::kInvalid), mPreview(new QLabel) {
    const std::vector<PXForm*> columns = GetForm().AddColumns(2);
    AddFontList(*columns[0]);
    AddStyleList(*columns[0]);
    AddSizeList(*columns[0]);
    AddColors(*columns[0], showHighlight);

    PXForm& styles = columns[1]->AddGroup("Style");
    AddStyleBox(styles, "Stri&keout", PWStyleBits::Strikeout);
    AddStyleBox(styles, "&Underline", PWStyleBits::Underline);
    AddStyleBox(styles, "&All uppercase", PWStyleBits::AllCaps);

    GetForm().AddGroup("Preview").Add(mPreview);
    mPreview->setAccessibleName("Preview");
    mPreview->setAlignment(Qt::AlignCenter);
    mPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    mPreview->setFixedHeight(kPreviewLines * fontMetrics().height());
    mPreview->setAutoFillBackground(true);
    ShowPreview();
}

bool PXFontDialog::Choose(PWFontDesc& format, bool showHighlight) {
    PXFontDialog dialog(format, showHighlight);
    if (!dialog.Run())
        return false;
    format = dialog.GetFontDesc();
    return true;
}

void PXFontDialog::AddFontList(PXForm& form) {
    QComboBox* list = form.Add("&Font:", new QComboBox);
    list->setMinimumContentsLength(kFontNameWidth);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FillComboBox(*list, PWFontTable::GetInstance().GetEntries(), &PWFontTable::Entry::name);
    const QString current = GetFontDesc().IsFontValid() ? ToQString(GetFontDesc().GetName()) : QString();
    if (!current.isEmpty() && list->findText(current) < 0)
        list->insertItem(0, current);
    list->setCurrentIndex(list->findText(current));
    connect(list, &QComboBox::textActivated, this, [this](const QString& name) {
        SetFontName(name.toStdString());
        ShowPreview();
    });
}

void PXFontDialog::AddStyleList(PXForm& form) {
    QComboBox* list = form.Add("Font st&yle:", new QComboBox);
    list->addItems({"Regular", "Italic", "Bold", "Bold Italic"});
    const std::optional<bool> bold = GetStyle(PWStyleBits::Bold);
    const std::optional<bool> italic = GetStyle(PWStyleBits::Italic);
    list->setCurrentIndex(bold && italic ? (*bold ? kBoldRow : 0) | (*italic ? kItalicRow : 0) : -1);
    connect(list, &QComboBox::activated, this, [this](int row) {
        SetStyle(PWStyleBits::Bold, (row & kBoldRow) != 0);
        SetStyle(PWStyleBits::Italic, (row & kItalicRow) != 0);
        ShowPreview();
    });
}

void PXFontDialog::AddSizeList(PXForm& form) {
    auto* list = new QComboBox;
    // Typed in before it is labelled, so that its field takes the label's name too.
    list->setEditable(true);
    form.Add("&Size:", list);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    for (const int size : QFontDatabase::standardSizes())
        list->addItem(QString::number(size));
    const QString current = GetFontDesc().IsSizeValid() ? QString::number(GetFontDesc().GetSize()) : QString();
    list->setCurrentIndex(list->findText(current));
    list->setEditText(current);
    connect(list, &QComboBox::editTextChanged, this, [this](const QString& text) {
        SetSizeText(text.trimmed().toStdString());
        ShowPreview();
    });
}

void PXFontDialog::AddColors(PXForm& form, bool showHighlight) {
    form.Add("&Color:", new PXColorButton(mTextColor, PWColor::kBlack))->SetChangeHandler([this] {
        SetTextColor(mTextColor);
        ShowPreview();
    });
    if (!showHighlight)
        return;
    form.Add("High&light:", new PXColorButton(mHighlight, PWColor::kWhite))->SetChangeHandler([this] {
        SetHighlight(mHighlight);
        ShowPreview();
    });
}

void PXFontDialog::AddStyleBox(PXForm& form, const QString& label, std::int64_t bit) {
    QCheckBox* box = form.Add(new QCheckBox(label));
    if (const std::optional<bool> on = GetStyle(bit))
        box->setChecked(*on);
    else
        box->setCheckState(Qt::PartiallyChecked);
    connect(box, &QCheckBox::stateChanged, this, [this, bit](int state) {
        SetStyle(bit, state == Qt::PartiallyChecked ? std::nullopt : std::optional(state == Qt::Checked));
        ShowPreview();
    });
}

void PXFontDialog::ShowPreview() {
    const PWFontDesc& format = GetFontDesc();
    const QString sample = "This is some sample text";
    mPreview->setText(format.HasStyle(PWStyleBits::AllCaps) ? sample.toUpper() : sample);
    mPreview->setFont(ToQFont(format));
    QPalette colors = mPreview->palette();
    colors.setColor(QPalette::Window, ShownColor(format.GetBackColor(), Qt::white));
    colors.setColor(QPalette::WindowText, ShownColor(format.GetTextColor(), Qt::black));
    mPreview->setPalette(colors);
}
