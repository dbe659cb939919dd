#pragma once

#include "xml/nodes/PWXMLAsyncNode.h"

class PWListMgr;
class PWScript;
class PWSPParagraphRun;
class PWXML;

/// "ListItems": the script's beats, and the connectors between them.
class PWXMLListItemsNode : public PWXMLScriptAsyncNode<PWXMLListItemsNode> {
public:
    using PWXMLScriptAsyncNode::PWXMLScriptAsyncNode;

    [[nodiscard]] std::string_view GetNodeName() const override { return "ListItems"; }
    void WriteChildren() override;
    void ReadNode() override;
};

/// "Links", in a paragraph: the list items that it is linked to. The reader takes the current element.
class PWXMLLinksNodeReader {
public:
    static void Read(PWXML& xml, PWSPParagraphRun& paragraph);
};

/// Writes "Links", leaving out the items that are gone.
class PWXMLLinksNodeWriter {
public:
    static void Write(PWXML& xml, const PWSPParagraphRun& paragraph, const PWListMgr& items);
};
