#pragma once

#include "xml/nodes/PWXMLAsyncNode.h"

/// "DisplayBoards": for each board of the script, its kind, list id, size, scroll origin and zoom, the lanes of a
/// Story Map, and where each card lies on it. The cards themselves are list items, which "ListItems" keeps.
///
/// Reading configures the script's own board of each kind and fills the board of each list id. Nothing in the file
/// is an error: numbers out of range are clamped, kinds and names that mean nothing are passed over, a board id that
/// the file gives twice is replaced by a new one, and no undo is recorded.
class PWXMLDisplayBoardsNode : public PWXMLScriptAsyncNode<PWXMLDisplayBoardsNode> {
public:
    using PWXMLScriptAsyncNode::PWXMLScriptAsyncNode;

    [[nodiscard]] std::string_view GetNodeName() const override { return "DisplayBoards"; }
    void WriteChildren() override;
    void ReadNode() override;
};
