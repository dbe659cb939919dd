#pragma once

#include "core/messaging/PWObserver.h"
#include "text/processors/PWTextProcessor.h"

#include <string>

class PWScript;
class PWSPText;

/// Keeps every Cast List paragraph in step with the characters of its scene, while the program is idle.
/// A rewrite joins the newest undo step, so that one Undo takes back an edit and what it brought about.
class PWAutoCastListProcessor : public PWTextProcessor, public PWObserver {
public:
    /// The script must have its text.
    explicit PWAutoCastListProcessor(PWScript& script);

    [[nodiscard]] bool WantsIdleTime() const override;
    void ProcessStep(int budget) override;
    void Notify(const PWNotification& notification) override;

    /// Rewrites every cast list at once, for a script that is printed without ever having been idle in a window.
    void UpdateAllCastLists();
    /// "(ANN, BOB)" for the scene that holds the offset, in the script's order; empty when nobody is in it.
    [[nodiscard]] std::string BuildCastListText(int offset) const;

protected:
    void ProcessRange(const Range& range, std::vector<Range>& requeue) override;

private:
    [[nodiscard]] bool CanWork() const;
    /// The start of the first one, or -1.
    [[nodiscard]] int FindCastListParagraph(const Range& range) const;
    void ReplaceCastListParagraph(int offset, const std::string& castList);

    PWScript& mScript;
    PWSPText& mScriptText;
};
