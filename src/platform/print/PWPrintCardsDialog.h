#pragma once

enum class CardLayout { IndexCards = 0, IndexCardPaper = 1, Custom = 2 };

/// The dialog that collects the layout of printed index cards.
class PWPrintCardsDialog {
public:
    virtual ~PWPrintCardsDialog() = default;

    // What each choice of layout enables

    /// Card stock, three by five, a grid of three by five when it is chosen.
    void OnInit();
    /// One card to a sheet of card stock, of the size in the list.
    void OnIndexCards();
    /// Three cards to the page.
    void OnIndexCardPaper();
    /// Cards across and down, framed or on grey.
    void OnCustom();

    // What the user chose

    [[nodiscard]] virtual CardLayout GetLayout() const = 0;
    /// Card stock of four by six inches rather than three by five.
    [[nodiscard]] virtual bool UsesLargeCards() const = 0;
    [[nodiscard]] virtual bool FramesCards() const = 0;
    [[nodiscard]] virtual bool HasGrayBackground() const = 0;
    [[nodiscard]] virtual bool IsSelectedCardsOnly() const = 0;
    /// In hundredths of an inch.
    [[nodiscard]] virtual double GetHorizontalAdjustment() const = 0;
    [[nodiscard]] virtual double GetVerticalAdjustment() const = 0;
    [[nodiscard]] virtual int GetAcross() const = 0;
    [[nodiscard]] virtual int GetDown() const = 0;

    // The controls

    virtual void SetLayout(CardLayout layout) = 0;
    virtual void SetAcrossIndex(int index) = 0;
    /// Both select the list entry that shows the number.
    virtual void ChooseAcross(int number) = 0;
    virtual void ChooseDown(int number) = 0;
    virtual void EnableCardSizeList(bool enable) = 0;
    virtual void EnableAcrossList(bool enable) = 0;
    virtual void EnableDownList(bool enable) = 0;
    virtual void EnableFrameCards(bool enable) = 0;
    virtual void EnableGrayBackground(bool enable) = 0;
};
