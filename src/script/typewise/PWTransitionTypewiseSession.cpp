#include "script/typewise/PWTransitionTypewiseSession.h"

#include "script/elements/PWTransition.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"

std::vector<std::string> PWTransitionTypewiseSession::GetListForPart(TextPart /*part*/) const {
    return GetText()->GetData().GetNames(TypewiseKind::Transitions);
}

std::unique_ptr<PWTextElement> PWTransitionTypewiseSession::CreateElementParser() const {
    return std::make_unique<PWTransition>(GetWideParagraphText());
}
