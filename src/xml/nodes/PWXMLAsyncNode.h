#pragma once

#include "core/PWNoncopyable.h"

#include <future>
#include <memory>
#include <string_view>

class PWScript;
class PWXML;

/// A stored element that is written either in place or on a worker thread, into a tree of the worker's own that is
/// grafted into the document's when the write is joined. It is always read in place.
///
/// The worker never touches the document's tree, and reads the node's data without a lock: that data, the document
/// and its tree must stay as they are until `EndAsyncWrite` returns.
class PWXMLAsyncNodeBase : pw::noncopyable {
public:
    explicit PWXMLAsyncNodeBase(PWXML& xml) : mXML(xml) {}
    /// Waits for a worker that still runs, and drops what it wrote.
    virtual ~PWXMLAsyncNodeBase();

    [[nodiscard]] virtual std::string_view GetNodeName() const = 0;
    /// The element, as the last child of the current one.
    void WriteNode();
    /// The children, below the tree's current element. None by default.
    virtual void WriteChildren() {}
    virtual void ReadNode() = 0;

    /// Replaces a write begun before, whose result is dropped.
    void BeginAsyncWrite();
    /// The element lands where the cursor stands now, after whatever was written meanwhile. Without a write begun
    /// nothing happens. What the worker threw is thrown here, and then nothing is written.
    void EndAsyncWrite();

    [[nodiscard]] PWXML& GetXML() const { return mXML; }

protected:
    /// A node of the same data over another tree, which the worker writes with. It must need nothing of this one.
    [[nodiscard]] virtual std::unique_ptr<PWXMLAsyncNodeBase> CopyTo(PWXML& tree) const = 0;

private:
    PWXML& mXML;
    std::future<std::unique_ptr<PWXML>> mPending;
};

/// A node of a script's data. `Node` is made from a tree and the script.
template <typename Node>
class PWXMLScriptAsyncNode : public PWXMLAsyncNodeBase {
public:
    PWXMLScriptAsyncNode(PWXML& xml, PWScript& script) : PWXMLAsyncNodeBase(xml), mScript(script) {}

    [[nodiscard]] PWScript& GetScript() const { return mScript; }

protected:
    [[nodiscard]] std::unique_ptr<PWXMLAsyncNodeBase> CopyTo(PWXML& tree) const override {
        return std::make_unique<Node>(tree, mScript);
    }

private:
    PWScript& mScript;
};

/// A node of no script. `Node` is made from a tree and another node, whose data it takes over.
template <typename Node>
class PWXMLAsyncNode : public PWXMLAsyncNodeBase {
public:
    using PWXMLAsyncNodeBase::PWXMLAsyncNodeBase;

protected:
    [[nodiscard]] std::unique_ptr<PWXMLAsyncNodeBase> CopyTo(PWXML& tree) const override {
        return std::make_unique<Node>(tree, static_cast<const Node&>(*this));
    }
};
