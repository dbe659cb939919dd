#include "xml/nodes/PWXMLAsyncNode.h"

#include "xml/tree/PWXML.h"
#include "xml/tree/PWXMLNodeAccess.h"

PWXMLAsyncNodeBase::~PWXMLAsyncNodeBase() {
    if (mPending.valid())
        mPending.wait();
}

void PWXMLAsyncNodeBase::WriteNode() {
    const PWXMLNewNode node(mXML, GetNodeName());
    WriteChildren();
}

void PWXMLAsyncNodeBase::BeginAsyncWrite() {
    // The worker has only what it is given here: it never calls into this node, which may be going while it runs.
    auto tree = std::make_unique<PWXML>();
    tree->CreateDocument(GetNodeName());
    std::unique_ptr<PWXMLAsyncNodeBase> copy = CopyTo(*tree);
    std::future<std::unique_ptr<PWXML>> replaced = std::exchange(
        mPending, std::async(std::launch::async, [tree = std::move(tree), copy = std::move(copy)]() mutable {
            copy->WriteChildren();
            copy.reset();
            return std::move(tree);
        }));
    if (replaced.valid())
        replaced.wait();
}

void PWXMLAsyncNodeBase::EndAsyncWrite() {
    if (!mPending.valid())
        return;
    const std::unique_ptr<PWXML> tree = mPending.get();
    mXML.ImportNode(*tree);
}
