#pragma once

#include "core/PWNoncopyable.h"

class PWMultiPageText;
class PWSPText;
class PWXML;

/// "PageLayout": the paper, the margins, the leading and the colours. What is missing takes its default.
class PWXMLPageLayoutNode : pw::noncopyable {
public:
    explicit PWXMLPageLayoutNode(PWXML& xml) : mXML(xml) {}
    virtual ~PWXMLPageLayoutNode() = default;

    void ReadPageLayout();
    void WritePageLayout() const;

protected:
    /// Both with the tree on the element.
    virtual void ReadLayout();
    virtual void WriteLayout() const;
    [[nodiscard]] virtual PWMultiPageText& GetText() const = 0;

    [[nodiscard]] PWXML& GetXML() const { return mXML; }

private:
    PWXML& mXML;
};

/// A script's also says whether pages break at sentences, and which element serves for cast lists.
class PWXMLSPPageLayoutNode : public PWXMLPageLayoutNode {
public:
    PWXMLSPPageLayoutNode(PWXML& xml, PWSPText& text) : PWXMLPageLayoutNode(xml), mText(text) {}

protected:
    void ReadLayout() override;
    void WriteLayout() const override;
    [[nodiscard]] PWMultiPageText& GetText() const override;

private:
    PWSPText& mText;
};

/// That of a document which is one styled text.
class PWXMLTextPageLayoutNode : public PWXMLPageLayoutNode {
public:
    PWXMLTextPageLayoutNode(PWXML& xml, PWMultiPageText& text) : PWXMLPageLayoutNode(xml), mText(text) {}

protected:
    [[nodiscard]] PWMultiPageText& GetText() const override { return mText; }

private:
    PWMultiPageText& mText;
};
