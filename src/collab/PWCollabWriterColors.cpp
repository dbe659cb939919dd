#include "collab/PWCollabWriterColors.h"

#include "collab/PWCollabController.h"
#include "collab/PWCollabFactory.h"
#include "document/PWDocument.h"

PWColor PWCollabWriterColors::GetWriterColor(const PWChangeTracker& tracker, const std::string& writerId) const {
    const PWCollabFactory* factory = PWCollabFactory::GetInstance();
    const auto* document = dynamic_cast<const PWDocument*>(&tracker);
    if (factory == nullptr || document == nullptr || !factory->IsSessionDocument(const_cast<PWDocument*>(document)))
        return PWColor::kUnset;
    return factory->FindController()->GetWriterColor(writerId);
}
