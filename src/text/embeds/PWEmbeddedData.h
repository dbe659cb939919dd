#pragma once

#include "core/values/PWUUID.h"
#include "text/embeds/PWEmbeddedRef.h"

/// An embedded object whose bulk lies in the `PWEmbeddedDataStore`; the text holds only its identifier.
class PWEmbeddedData : public PWEmbeddedRef {
public:
    [[nodiscard]] const PWUUID& GetID() const { return mID; }

    /// The identifier of the data behind an engine record; nil when its object has none or is damaged.
    [[nodiscard]] static PWUUID GetIDOf(const textengine::EmbedRef& record);

protected:
    PWEmbeddedData(EmbedKind kind, const PWUUID& id) : PWEmbeddedRef(kind), mID(id) {}
    explicit PWEmbeddedData(textengine::EmbedRef record) : PWEmbeddedRef(std::move(record)) {}

    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;
    /// For an object whose data are damaged: it refers to no data.
    void ForgetID() { mID = PWUUID(); }

private:
    PWUUID mID;
};
